// Interface pictures from signed distances: each pixel's coverage comes from how far it lies inside
// the shape, which gives clean edges at any size the picture is drawn.
#include "scenes/UiSprites.h"

#include "platform/render/Texture2D.h"
#include "platform/render/TextureRegistry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// A white picture whose alpha is the coverage of `inside`, a signed distance in pixels (negative inside).
std::shared_ptr<Texture2D> Shape(const char* name, int w, int h,
                                 const std::function<float(float, float)>& distance) {
    auto t = std::make_shared<Texture2D>(name, w, h);
    t->wrapMode = TextureWrap::Clamp;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            t->SetPixel(x, y, {1, 1, 1, a});
        }
    return t;
}

float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Light and shade inside `shape` (a signed distance): white fading out from the top towards the
// middle, then black along the lowest tenth. Row 0 is the picture's top.
std::shared_ptr<Texture2D> Relief(const char* name, int w, int h,
                                  const std::function<float(float, float)>& shape) {
    auto t = std::make_shared<Texture2D>(name, w, h);
    t->wrapMode = TextureWrap::Clamp;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float cover = std::clamp(0.5f - shape(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            float v = (y + 0.5f) / h;
            float sheen = std::clamp((0.5f - v) / 0.3f, 0.0f, 1.0f) * 0.22f;
            float lip = std::clamp((v - 0.84f) / 0.05f, 0.0f, 1.0f) * 0.28f;
            float grey = lip > 0 ? 0.0f : 1.0f;
            t->SetPixel(x, y, {grey, grey, grey, cover * std::max(sheen, lip)});
        }
    return t;
}

void Add(const char* name, const std::function<std::shared_ptr<Texture2D>()>& paint) {
    if (!TextureRegistry::Has(name)) TextureRegistry::Register(paint());
}

// A car in a bay from above, for the tutorial: grey asphalt, white lines, a red car nosing in.
std::shared_ptr<Texture2D> BayPicture(const char* name) {
    const int w = 160, h = 200;
    auto t = std::make_shared<Texture2D>(name, w, h);
    t->wrapMode = TextureWrap::Clamp;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            Color c{0.30f, 0.30f, 0.32f, 1};
            bool line = (std::fabs(fx - 30) < 4 || std::fabs(fx - 130) < 4) && fy > 20 && fy < 150;
            bool end = std::fabs(fy - 22) < 4 && fx > 26 && fx < 134;
            if (line || end) c = {0.95f, 0.95f, 0.92f, 1};
            if (RoundedBox(fx, fy, 80, 100, 30, 52, 12) < 0) c = {0.85f, 0.15f, 0.12f, 1};
            if (RoundedBox(fx, fy, 80, 92, 22, 20, 6) < 0) c = {0.12f, 0.14f, 0.2f, 1};
            // an arrow below the car: the way in
            bool shaft = std::fabs(fx - 80) < 5 && fy > 160 && fy < 192;
            bool head = fy > 150 && fy < 168 && std::fabs(fx - 80) < (168 - fy) * 0.9f;
            if (shaft || head) c = {1.0f, 0.8f, 0.15f, 1};
            float edge = std::clamp(std::min({fx, fy, w - fx, h - fy}) / 2.0f, 0.0f, 1.0f);
            t->SetPixel(x, y, {c.r, c.g, c.b, edge});
        }
    return t;
}

// The steering wheel seen face on, its top marked: a dark rubber rim shaded as a tube, three metal
// spokes (left, right, down) and a padded hub. Each part's edge is blended by its own coverage.
std::shared_ptr<Texture2D> SteeringWheelPicture(const char* name) {
    const int size = 256;
    const float c = size / 2.0f;
    auto t = std::make_shared<Texture2D>(name, size, size);
    t->wrapMode = TextureWrap::Clamp;
    auto cover = [](float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); };
    auto mix = [](Color a, Color b, float k) {
        return Color{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, 1};
    };
    const float rimRadius = 106, rimHalf = 18;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f; // row 0 is the picture's top
            float r = std::hypot(fx - c, fy - c);
            float rim = std::fabs(r - rimRadius) - rimHalf;
            float spokes = std::min({RoundedBox(fx, fy, c - 52, c + 6, 52, 12, 5),
                                     RoundedBox(fx, fy, c + 52, c + 6, 52, 12, 5),
                                     RoundedBox(fx, fy, c, c + 50, 14, 50, 5)});
            float hub = RoundedBox(fx, fy, c, c + 4, 40, 34, 16);
            float emblem = std::hypot(fx - c, fy - c - 4) - 13;
            float marker = std::max(rim, std::fabs(fx - c) - 7) + (fy < c ? 0.0f : 1e6f);
            float all = std::min({rim, spokes, hub});

            float tube = std::clamp(std::fabs(r - rimRadius) / rimHalf, 0.0f, 1.0f);
            float shade = 0.34f - 0.18f * tube * tube;
            // a light lip on both edges of the rim, so it stands out on asphalt
            float lip = std::fabs(tube - 0.92f) * rimHalf - 1.2f;
            Color col{0.60f, 0.63f, 0.68f, 1}; // spokes: brushed metal
            col = mix(col, {0.17f, 0.18f, 0.21f, 1}, cover(hub));
            col = mix(col, {0.80f, 0.82f, 0.86f, 1}, cover(emblem));
            col = mix(col, {shade, shade, shade + 0.02f, 1}, cover(rim));
            col = mix(col, {0.62f, 0.64f, 0.68f, 1}, cover(std::max(lip, rim)) * 0.8f);
            col = mix(col, {1.0f, 0.55f, 0.10f, 1}, cover(marker));
            t->SetPixel(x, y, {col.r, col.g, col.b, cover(all)});
        }
    return t;
}

} // namespace

void UiSprites::Register() {
    Add(kDisc, [] {
        return Shape(kDisc, 128, 128, [](float x, float y) { return std::hypot(x - 64, y - 64) - 62; });
    });
    Add(kRing, [] {
        return Shape(kRing, 128, 128,
                     [](float x, float y) { return std::fabs(std::hypot(x - 64, y - 64) - 56) - 6; });
    });
    Add(kRounded, [] {
        return Shape(kRounded, 256, 128,
                     [](float x, float y) { return RoundedBox(x, y, 128, 64, 126, 62, 30); });
    });
    Add(kCard, [] {
        return Shape(kCard, 256, 256,
                     [](float x, float y) { return RoundedBox(x, y, 128, 128, 126, 126, 22); });
    });
    Add(kPedal, [] {
        return Shape(kPedal, 128, 192, [](float x, float y) {
            float plate = RoundedBox(x, y, 64, 96, 60, 92, 22);
            // grooves across the plate, cut out as thin bands
            float band = std::fabs(std::fmod(y - 20.0f, 30.0f) - 15.0f) - 10.0f;
            bool inBands = y > 30 && y < 165 && std::fabs(x - 64) < 42;
            return inBands ? std::max(plate, -band) : plate;
        });
    });
    Add(kHeart, [] {
        return Shape(kHeart, 128, 128, [](float x, float y) {
            // two discs and a point below them; row 0 is the picture's top
            float u = (x - 64) / 56.0f, v = (y - 70) / 56.0f;
            float lobes = std::min(std::hypot(u + 0.45f, v + 0.25f), std::hypot(u - 0.45f, v + 0.25f)) - 0.5f;
            float point = std::fabs(u) * 0.95f + v * 0.75f - 0.6f;
            return std::min(lobes, std::max(point, -v - 0.3f)) * 56.0f;
        });
    });
    auto rounded = [](float x, float y) { return RoundedBox(x, y, 128, 64, 126, 62, 30); };
    auto disc = [](float x, float y) { return std::hypot(x - 64, y - 64) - 62; };
    Add(kRoundedRelief, [&] { return Relief(kRoundedRelief, 256, 128, rounded); });
    Add(kDiscRelief, [&] { return Relief(kDiscRelief, 128, 128, disc); });
    Add(kLock, [] {
        return Shape(kLock, 128, 128, [](float x, float y) {
            // a body with a keyhole, and the shackle's arch above it; row 0 is the picture's top
            float body = RoundedBox(x, y, 64, 84, 40, 32, 8);
            float keyhole = std::min(std::hypot(x - 64, y - 78) - 8, RoundedBox(x, y, 64, 92, 4, 12, 2));
            float arch = std::fabs(std::hypot(x - 64, y - 52) - 24) - 8;
            float shackle = y < 56 ? arch : std::max(std::fabs(std::fabs(x - 64) - 24) - 8, y - 60);
            return std::min(std::max(body, -keyhole), shackle);
        });
    });
    Add(kStar, [] {
        return Shape(kStar, 128, 128, [](float x, float y) {
            // the distance to a five-pointed star: fold the plane into one tenth of the star by its
            // mirror lines, then measure to the edge from an outer point to an inner corner
            const float k1x = 0.809017f, k1y = -0.587785f;
            float px = std::fabs(x - 64), py = 68 - y; // point up; row 0 is the picture's top
            float d = std::max(k1x * px + k1y * py, 0.0f);
            px -= 2 * d * k1x;
            py -= 2 * d * k1y;
            d = std::max(-k1x * px + k1y * py, 0.0f);
            px -= 2 * d * -k1x;
            py -= 2 * d * k1y;
            px = std::fabs(px);
            const float outer = 62, innerRatio = 0.45f;
            py -= outer;
            const float bax = innerRatio * -k1y, bay = innerRatio * k1x - 1;
            const float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, outer);
            const float ex = px - bax * h, ey = py - bay * h;
            return std::hypot(ex, ey) * (py * bax - px * bay > 0 ? 1.0f : -1.0f);
        });
    });
    Add(kBayPicture, [] { return BayPicture(kBayPicture); });
    Add(kSteeringWheel, [] { return SteeringWheelPicture(kSteeringWheel); });
}
