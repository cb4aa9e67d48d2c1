// Each flag is a function from a point to a colour, with x across 0..1.5 from the hoist and y down
// 0..1, sampled four times a pixel so edges stay smooth when shrunk.
#include "platform/render/FlagTextures.h"

#include "platform/engine/Log.h"
#include "platform/render/TextureRegistry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

struct Point {
    float x, y;
};

constexpr Color White{1, 1, 1, 1};
constexpr Color Black{0.05f, 0.05f, 0.05f, 1};
constexpr Color Red{0.80f, 0.07f, 0.14f, 1};
constexpr Color Navy{0.0f, 0.13f, 0.41f, 1};
constexpr Color Green{0.0f, 0.48f, 0.24f, 1};
constexpr Color Gold{1.0f, 0.78f, 0.0f, 1};

bool InCircle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Even-odd test: counts the edges crossed by a ray running from the point towards greater x; an
// odd count means inside. The first condition passes only edges whose ends lie on different sides
// of y, so the division never meets a level edge, and a shared corner is not counted twice.
bool InPolygon(const std::vector<Point>& pts, float x, float y) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        if ((pts[i].y > y) != (pts[j].y > y) &&
            x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            inside = !inside;
    }
    return inside;
}

// A star of `points` points, one pointing up, outer radius r.
bool InStar(float x, float y, float cx, float cy, float r, int points = 5) {
    // a star lies within its outer circle; most samples are outside it
    if (!InCircle(x, y, cx, cy, r)) return false;
    // Corners alternate between the outer and inner radius, so five points give ten corners 36
    // degrees apart. With y running down, subtracting the cosine puts corner 0 at the top.
    std::vector<Point> pts;
    float inner = points == 5 ? 0.38f : 0.45f;
    for (int k = 0; k < 2 * points; ++k) {
        float a = static_cast<float>(k) * 3.14159265f / static_cast<float>(points);
        float rr = k % 2 ? r * inner : r;
        pts.push_back({cx + rr * std::sin(a), cy - rr * std::cos(a)});
    }
    return InPolygon(pts, x, y);
}

// Projects the point onto the line and clamps to the segment, so beyond an end the distance is to
// that end. The two ends must differ, or the division is zero by zero.
float DistanceToSegment(float x, float y, Point a, Point b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

// Equal bands over t from 0 to 1. With three colours, t 0.5 gives 1.5, hence index 1; t 1 gives 3,
// which the clamp brings back to 2. The list must not be empty.
Color Bands(float t, std::initializer_list<Color> colours) {
    int n = static_cast<int>(colours.size());
    int i = std::clamp(static_cast<int>(t * static_cast<float>(n)), 0, n - 1);
    return colours.begin()[i];
}

// The union canton in the top-left quarter (0..0.75 by 0..0.5).
Color UnionCanton(float x, float y) {
    // First match wins, so the upright cross covers the diagonals, and each red stripe is tested
    // before its wider white edging. The limits are half-widths: the upright red is 0.09 wide and
    // 0.16 with its white.
    float w = 0.75f, h = 0.5f;
    float len = std::hypot(w, h);
    float d1 = std::fabs(h * x - w * y) / len;       // top-left to bottom-right
    float d2 = std::fabs(h * (w - x) - w * y) / len; // top-right to bottom-left
    float dc = std::min(std::fabs(x - w / 2), std::fabs(y - h / 2));
    if (dc < 0.045f) return Red;
    if (dc < 0.08f) return White;
    if (std::min(d1, d2) < 0.02f) return Red;
    if (std::min(d1, d2) < 0.055f) return White;
    return Navy;
}

// Outlined around the origin in a box of about one unit each way, then scaled by 0.36 and moved to
// the flag's centre. The tip (0, -1) lands at (0.75, 0.14). Built once, as Canada asks for it at
// every sample between the side bands.
const std::vector<Point>& MapleLeaf() {
    static const std::vector<Point> leaf = [] {
        const Point raw[] = {{0, -1},          {0.2f, -0.6f},    {0.45f, -0.7f},  {0.38f, -0.2f},
                             {0.75f, -0.45f},  {0.68f, -0.25f},  {0.95f, -0.2f},  {0.55f, 0.2f},
                             {0.62f, 0.35f},   {0.1f, 0.3f},     {0.08f, 0.75f},  {-0.08f, 0.75f},
                             {-0.1f, 0.3f},    {-0.62f, 0.35f},  {-0.55f, 0.2f},  {-0.95f, -0.2f},
                             {-0.68f, -0.25f}, {-0.75f, -0.45f}, {-0.38f, -0.2f}, {-0.45f, -0.7f},
                             {-0.2f, -0.6f}};
        std::vector<Point> pts;
        for (Point p : raw)
            pts.push_back({0.75f + 0.36f * p.x, 0.5f + 0.36f * p.y});
        return pts;
    }();
    return leaf;
}

Color Afghanistan(float x, float y) {
    float r = std::hypot(x - 0.75f, y - 0.5f);
    // The ring covers radii from 0.148 to 0.192; the upright block is joined to it in the same
    // white.
    if (std::fabs(r - 0.17f) < 0.022f || (std::fabs(x - 0.75f) < 0.06f && y > 0.42f && y < 0.6f))
        return White;
    return Bands(x / 1.5f, {Black, {0.75f, 0.0f, 0.0f, 1}, {0.0f, 0.48f, 0.2f, 1}});
}

Color Australia(float x, float y) {
    // The canton must return first, since the rest of the function would paint that quarter plain
    // navy.
    if (x < 0.75f && y < 0.5f) return UnionCanton(x, y);
    const Point cross[] = {{1.125f, 0.2f}, {0.92f, 0.48f}, {1.125f, 0.85f}, {1.32f, 0.42f}};
    for (Point p : cross)
        if (InStar(x, y, p.x, p.y, 0.065f, 7)) return White;
    if (InStar(x, y, 1.2f, 0.58f, 0.035f) || InStar(x, y, 0.375f, 0.75f, 0.14f, 7)) return White;
    return Navy;
}

Color Bangladesh(float x, float y) {
    // The disc's centre is 0.675, not the middle 0.75, so it sits nearer the hoist.
    return InCircle(x, y, 0.675f, 0.5f, 0.3f) ? Color{0.96f, 0.16f, 0.25f, 1} : Color{0.0f, 0.42f, 0.31f, 1};
}

Color Canada(float x, float y) {
    if (x < 0.375f || x > 1.125f) return Red;
    return InPolygon(MapleLeaf(), x, y) ? Red : White;
}

Color England(float x, float y) {
    return std::fabs(x - 0.75f) < 0.1f || std::fabs(y - 0.5f) < 0.1f ? Red : White;
}

Color India(float x, float y) {
    float r = std::hypot(x - 0.75f, y - 0.5f);
    Color chakra{0.0f, 0.0f, 0.5f, 1};
    if (r < 0.15f && r > 0.12f) return chakra;
    if (r < 0.04f) return chakra;
    if (r < 0.12f) {
        // Turns the angle into spoke units, 24 to the turn, so each whole number is a spoke 15
        // degrees from the next. A sample within 0.12 of one is on it, 1.8 degrees either side.
        // Negative angles round the same way.
        float a = std::atan2(y - 0.5f, x - 0.75f) * 24.0f / (2 * 3.14159265f);
        if (std::fabs(a - std::round(a)) < 0.12f) return chakra;
    }
    return Bands(y, {{1.0f, 0.6f, 0.2f, 1}, White, {0.07f, 0.53f, 0.03f, 1}});
}

Color Ireland(float x, float) {
    return Bands(x / 1.5f, {{0.09f, 0.61f, 0.38f, 1}, White, {1.0f, 0.53f, 0.24f, 1}});
}

Color Netherlands(float, float y) {
    return Bands(y, {{0.68f, 0.11f, 0.16f, 1}, White, {0.13f, 0.28f, 0.55f, 1}});
}

Color NewZealand(float x, float y) {
    if (x < 0.75f && y < 0.5f) return UnionCanton(x, y);
    const Point cross[] = {{1.125f, 0.2f}, {0.95f, 0.46f}, {1.3f, 0.4f}, {1.125f, 0.82f}};
    // The small red star is tested before the larger white one on the same centre, which leaves a
    // white rim; swapped, the red would never show.
    for (Point p : cross) {
        if (InStar(x, y, p.x, p.y, 0.055f)) return Red;
        if (InStar(x, y, p.x, p.y, 0.08f)) return White;
    }
    return Navy;
}

Color Pakistan(float x, float y) {
    if (x < 0.375f) return White;
    if (InStar(x, y, 1.12f, 0.36f, 0.09f)) return White;
    // The crescent is a disc with a smaller one cut out, shifted right and up, so its thick side
    // faces the lower hoist.
    if (InCircle(x, y, 0.95f, 0.52f, 0.28f) && !InCircle(x, y, 1.03f, 0.45f, 0.25f)) return White;
    return {0.0f, 0.4f, 0.2f, 1};
}

Color Scotland(float x, float y) {
    float len = std::hypot(1.5f, 1.0f);
    // Dividing by len gives the true distance to the nearer diagonal, and the factor 1.5 then
    // enlarges it. The limit of 0.1 is therefore a half-width of about 0.067.
    float d = std::min(std::fabs(x - 1.5f * y), std::fabs(1.5f - x - 1.5f * y)) / len * 1.5f;
    return d < 0.1f ? White : Color{0.0f, 0.37f, 0.72f, 1};
}

Color SouthAfrica(float x, float y) {
    Point joint{0.6f, 0.5f};
    // Distance to the nearest arm of a sideways Y whose three arms meet at the joint. One distance
    // for all arms gives a green band of even width and clean edgings where they join.
    float d = std::min({DistanceToSegment(x, y, {0, 0}, joint), DistanceToSegment(x, y, {0, 1}, joint),
                        DistanceToSegment(x, y, joint, {1.5f, 0.5f})});
    // True inside the triangle between the two slanting arms: at y 0.25 it reaches x 0.3, at y 0.5
    // the joint at 0.6. It picks gold over white for the edging outside the green.
    bool hoistSide = x < joint.x * std::min(y, 1 - y) / 0.5f;
    Color green{0.0f, 0.47f, 0.29f, 1};
    if (d < 0.1f) return green;
    if (hoistSide) return d < 0.16f ? Gold : Black;
    if (d < 0.167f) return White;
    return y < 0.5f ? Color{0.88f, 0.24f, 0.2f, 1} : Color{0.0f, 0.14f, 0.58f, 1};
}

Color Srilanka(float x, float y) {
    Color yellow{1.0f, 0.74f, 0.16f, 1};
    // The border goes first and so frames everything after it; the yellow strip from 0.36 to 0.4
    // then parts the stripes from the main panel.
    if (x < 0.04f || x > 1.46f || y < 0.06f || y > 0.94f) return yellow;
    if (x < 0.2f) return {0.0f, 0.53f, 0.38f, 1};
    if (x < 0.36f) return {1.0f, 0.45f, 0.0f, 1};
    if (x < 0.4f) return yellow;
    // The lion, as a body with a raised head and a sword arm.
    if (InCircle(x / 1.3f, y, 0.93f / 1.3f, 0.58f, 0.2f) || InCircle(x, y, 0.8f, 0.34f, 0.1f) ||
        (x > 0.95f && x < 1.25f && std::fabs(y - 0.32f) < 0.03f))
        return yellow;
    for (Point p : {Point{0.5f, 0.16f}, Point{1.36f, 0.16f}, Point{0.5f, 0.84f}, Point{1.36f, 0.84f}})
        if (InCircle(x, y, p.x, p.y, 0.05f)) return yellow;
    return {0.55f, 0.08f, 0.16f, 1};
}

Color UnitedArabEmirates(float x, float y) {
    if (x < 0.375f) return Red;
    return Bands(y, {{0.0f, 0.45f, 0.18f, 1}, White, Black});
}

Color WestIndies(float x, float y) {
    Color palm{0.0f, 0.5f, 0.2f, 1};
    // Shapes are tested front to back: ground, trunk, leaves, then the sun behind them. This
    // circle's centre lies below the flag, so only its cap, from y 0.7 down, is seen.
    if (InCircle(x, y, 0.75f, 1.15f, 0.45f)) return palm;
    if (std::fabs(x - 0.75f) < 0.03f && y > 0.3f && y < 0.8f) return {0.45f, 0.28f, 0.1f, 1};
    // Dividing x by 3 stretches each circle into a leaf 0.15 by 0.05 in half-size, one on each
    // side. The term in y grows away from the trunk, so the leaves droop outwards.
    for (float side : {-1.0f, 1.0f})
        if (InCircle((x - 0.75f - side * 0.17f) / 3.0f, y - 0.08f * std::fabs(x - 0.75f), 0.0f, 0.28f, 0.05f))
            return palm;
    if (InCircle(x, y, 0.75f, 0.4f, 0.26f)) return Gold;
    return {0.48f, 0.05f, 0.18f, 1};
}

Color Zimbabwe(float x, float y) {
    // The triangle's edge runs from x 0 at top and bottom to 0.55 at mid-height. At y 0.25 it is
    // 0.275: white up to 0.235, then black to 0.275, then the bands.
    float edge = 0.55f * std::min(y, 1 - y) / 0.5f;
    if (x < edge - 0.04f) return InStar(x, y, 0.2f, 0.5f, 0.11f) ? Red : White;
    if (x < edge) return Black;
    return Bands(y, {Green, Gold, Red, Black, Red, Gold, Green});
}

using FlagFunction = Color (*)(float, float);
struct Flag {
    const char* name;
    FlagFunction paint;
};
// A flag's index is its place in this table, so the order must match the one given in the header.
// kCount fixes the size: with fewer rows, the rest would hold null names and functions.
const Flag kFlags[FlagTextures::kCount] = {
    {"Afghanistan", Afghanistan}, {"Australia", Australia},
    {"Bangladesh", Bangladesh},   {"Canada", Canada},
    {"England", England},         {"India", India},
    {"Ireland", Ireland},         {"Netherlands", Netherlands},
    {"NewZealand", NewZealand},   {"Pakistan", Pakistan},
    {"Scotland", Scotland},       {"SouthAfrica", SouthAfrica},
    {"Srilanka", Srilanka},       {"UnitedArabEmirates", UnitedArabEmirates},
    {"WestIndies", WestIndies},   {"Zimbabwe", Zimbabwe},
};

bool Valid(int index) {
    return index >= 0 && index < FlagTextures::kCount;
}

} // namespace

const char* FlagTextures::CountryName(int index) {
    return Valid(index) ? kFlags[index].name : "";
}

std::string FlagTextures::TextureName(int index) {
    return Valid(index) ? std::string("Flag_") + kFlags[index].name : std::string();
}

std::shared_ptr<Texture2D> FlagTextures::Paint(int index, int height) {
    // At least 2 pixels, so the width is never zero and the scale below stays finite. The width
    // rounds down: 64 gives 96, 65 gives 97.
    height = std::max(height, 2);
    int width = height * 3 / 2;
    auto t = std::make_shared<Texture2D>(Valid(index) ? TextureName(index) : "Flag_Unknown", width, height);
    t->wrapMode = TextureWrap::Clamp;
    if (!Valid(index)) {
        Log::Warning("Flags: no flag " + std::to_string(index) + "; painted grey");
        t->Fill({0.5f, 0.5f, 0.5f, 1});
        return t;
    }
    FlagFunction paint = kFlags[index].paint;
    // One scale serves both axes, which lets x run to 1.5 while y runs to 1. At height 64, the
    // last sample of column 95 is at 95.75 / 64, about 1.496.
    float scale = 1.0f / static_cast<float>(height);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            // Four samples at the quarter points of the pixel, each weighing a quarter; alpha is
            // set to 1 outright, not summed.
            Color sum{0, 0, 0, 0};
            for (float oy : {0.25f, 0.75f})
                for (float ox : {0.25f, 0.75f}) {
                    Color c =
                        paint((static_cast<float>(px) + ox) * scale, (static_cast<float>(py) + oy) * scale);
                    sum = {sum.r + c.r * 0.25f, sum.g + c.g * 0.25f, sum.b + c.b * 0.25f, 1};
                }
            t->SetPixel(px, py, sum);
        }
    return t;
}

void FlagTextures::RegisterAll() {
    for (int i = 0; i < kCount; ++i) {
        std::string name = TextureName(i);
        // Names already registered are skipped, so a repeat call changes nothing. The index is
        // captured by value because the painter runs after this loop has ended.
        if (!TextureRegistry::Has(name)) TextureRegistry::RegisterPainter(name, [i] { return Paint(i); });
    }
}
