// Painting helpers: periodic value noise (so large surfaces tile without seams) and anti-aliased
// strokes for road paint, plus one painter per texture.
#include "platform/render/ProceduralTextures.h"

#include "platform/render/TextureRegistry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Paints pictures pixel by pixel on the CPU. A hash of whole-number coordinates and a seed feeds
// smooth periodic noise, octaves of that noise tint a base colour, and strokes, digits and
// rectangles go on top. The painters keep no state between calls, so a picture depends on its
// arguments alone. Order matters where layers meet: a parking bay gets its ground first, then its
// border, stripes and number. RegisterYardTextures hands the painters to TextureRegistry as
// closures that run later, so whatever they capture has to be held by value.
float Hash(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps modulo 2^32, so negative coordinates and huge products are well
    // defined; the same sums in int would overflow, which is undefined.
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly, so dividing by 2^24 gives a value from 0 up to but not
    // including 1. More bits could round up to 1.
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0x1000000);
}

// Smooth noise in 0..1 that repeats every `period` lattice cells.
float ValueNoise(float x, float y, int period, uint32_t seed) {
    // floor, not a plain cast: -0.25 belongs to cell -1 with fraction 0.75, while truncation would
    // give cell 0 and a negative fraction.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // C++ keeps the dividend's sign in %, so -1 with period 4 goes -1, then 3, then 3. Cell 4
    // wraps to 0, which joins the last cell to the first. The period must be above zero.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    float a = Hash(wrap(x0), wrap(y0), seed), b = Hash(wrap(x0 + 1), wrap(y0), seed);
    float c = Hash(wrap(x0), wrap(y0 + 1), seed), d = Hash(wrap(x0 + 1), wrap(y0 + 1), seed);
    // The smoothing curve is flat at both ends of a cell, so slopes agree across lattice lines and
    // no creases show; a fraction of 0.25 becomes about 0.156.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, sx), Mathf::LerpUnclamped(c, d, sx), sy);
}

// Octaves of value noise over a picture of `size` pixels that tiles; u, v in 0..1.
float Fractal(float u, float v, int basePeriod, int octaves, uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        // Multiplying by the period puts u = 0 and u = 1 on the same wrapped lattice column. The
        // seed moves on per octave so that the finer layers don't reuse the coarse layer's values.
        sum += ValueNoise(u * period, v * period, period, seed + static_cast<uint32_t>(o) * 31u) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
        period *= 2;
    }
    // Dividing by the summed amplitudes brings the result back to 0..1; three octaves weigh 1 +
    // 0.5 + 0.25 = 1.75. At least one octave is needed, or this is 0 / 0.
    return sum / weight;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Alpha stays as it is. Nothing is clamped here, so a factor above 1 can lift a channel past 1.
Color Scale(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    // The share along the segment is held to 0..1, so points beyond an end measure to that end and
    // strokes get round caps. A segment of zero length takes t = 0 and acts as a dot instead of
    // dividing by zero.
    float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Paints strokes of `width` pixels along polylines (in pixels, y down), with worn edges from noise.
// Coverage is gathered per segment first, so joints are not painted twice.
void Stroke(Texture2D& t, const std::vector<std::vector<Vector2>>& lines, float width, Color paint,
            uint32_t seed) {
    const int w = t.width(), h = t.height();
    std::vector<float> cover(static_cast<size_t>(w) * h, 0.0f);
    // The bounds start inside out, so with no lines, or lines of a single point, the painting
    // loops below do not run.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (const auto& line : lines) {
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            Vector2 a = line[i], b = line[i + 1];
            // The box reaches a full width past the segment, more than the half width plus soft
            // edge that can be painted, and is cut to the picture. Lines may therefore run outside
            // it, as the bay's stripes do.
            int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - width));
            int x1 = std::min(w - 1, static_cast<int>(std::max(a.x, b.x) + width));
            int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - width));
            int y1 = std::min(h - 1, static_cast<int>(std::max(a.y, b.y) + width));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    float d = DistanceToSegment({x + 0.5f, y + 0.5f}, a, b);
                    // The edge fades over one pixel: at width 12, coverage is 1 at a distance of
                    // 5.5, one half at 6 and 0 at 6.5.
                    float c = std::clamp(width * 0.5f - d + 0.5f, 0.0f, 1.0f);
                    float& slot = cover[static_cast<size_t>(y) * w + x];
                    slot = std::max(slot, c);
                }
            }
            minX = std::min(minX, x0), maxX = std::max(maxX, x1);
            minY = std::min(minY, y0), maxY = std::max(maxY, y1);
        }
    }
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            float c = cover[static_cast<size_t>(y) * w + x];
            if (c <= 0) continue;
            float wear = Fractal(static_cast<float>(x) / w, static_cast<float>(y) / h, 16, 2, seed);
            Color p = paint;
            // Noise of 0.45 or more leaves the paint at full strength, and the lowest noise still
            // leaves 55 % of the coverage, so worn lines stay readable.
            p.a = c * std::clamp(0.55f + wear, 0.0f, 1.0f);
            t.BlendPixel(x, y, p);
        }
    }
}

// Digit strokes in a unit box, y up; a stencil look like the numbers painted on car parks.
std::vector<std::vector<Vector2>> DigitStrokes(int digit) {
    // Each inner list is one pen stroke, and a second list means the pen is lifted. The 0 and the
    // 8 end on their first point to close the loop.
    switch (digit) {
    case 0:
        return {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}};
    case 1:
        return {{{0.2f, 0.8f}, {0.55f, 1}, {0.55f, 0}}, {{0.2f, 0}, {0.9f, 0}}};
    case 2:
        return {{{0, 1}, {1, 1}, {1, 0.5f}, {0, 0.5f}, {0, 0}, {1, 0}}};
    case 3:
        return {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {{0.25f, 0.5f}, {1, 0.5f}}};
    case 4:
        return {{{0, 1}, {0, 0.45f}, {1, 0.45f}}, {{0.72f, 1}, {0.72f, 0}}};
    case 5:
        return {{{1, 1}, {0, 1}, {0, 0.52f}, {1, 0.52f}, {1, 0}, {0, 0}}};
    case 6:
        return {{{1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}};
    case 7:
        return {{{0, 1}, {1, 1}, {0.35f, 0}}};
    case 8:
        return {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, {{0, 0.5f}, {1, 0.5f}}};
    // Draws the 9, and so does any value outside 0..8.
    default:
        return {{{1, 0.5f}, {0, 0.5f}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}};
    }
}

// Paints a number centred on (cx, cy) with digits `height` pixels tall, upright in the picture.
void PaintNumber(Texture2D& t, int number, float cx, float cy, float height, Color paint, uint32_t seed) {
    // The number must not be negative: a minus sign would reach DigitStrokes as -3 and be drawn as
    // a 9.
    std::string digits = std::to_string(number);
    float w = height * 0.55f, gap = height * 0.28f, stroke = height * 0.16f;
    // There is one gap fewer than digits. At height 100, two digits take 2 * 55 + 28 = 138 pixels,
    // with left edges at cx - 69 and cx + 14. The text has at least one digit, so size() - 1
    // cannot wrap.
    float total = digits.size() * w + (digits.size() - 1) * gap;
    std::vector<std::vector<Vector2>> lines;
    for (size_t i = 0; i < digits.size(); ++i) {
        float left = cx - total * 0.5f + i * (w + gap);
        for (auto line : DigitStrokes(digits[i] - '0')) {
            // Works on a copy of the stroke and flips it, since digits have y up and pictures y
            // down: y = 1 lands at cy - height / 2, the top.
            for (Vector2& p : line)
                p = {left + p.x * w, cy + height * 0.5f - p.y * height};
            lines.push_back(std::move(line));
        }
    }
    // All digits go into one call, so they share one coverage buffer and one wear pattern.
    Stroke(t, lines, stroke, paint, seed);
}

// x1 and y1 are exclusive. The rectangle is cut to the picture, and an empty or reversed one
// paints nothing.
void FillRect(Texture2D& t, int x0, int y0, int x1, int y1, Color c) {
    for (int y = std::max(0, y0); y < std::min(t.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(t.width(), x1); ++x)
            t.SetPixel(x, y, c);
}

// Grey grain with broad patches; tiles when square (a taller picture repeats its noise downwards).
std::shared_ptr<Texture2D> AsphaltLike(const std::string& name, int width, int height, uint32_t seed,
                                       Color base, float grain) {
    auto t = std::make_shared<Texture2D>(name, width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Both axes divide by the width, which keeps the noise cells square; in a 256 by 512
            // bay, v runs to 2.
            float u = static_cast<float>(x) / width, v = static_cast<float>(y) / width;
            float broad = Fractal(u, v, 4, 3, seed);
            // A plain hash per pixel has no smooth gradient to join up, so it needs no period to
            // hide the seam.
            float fine = Hash(x, y, seed + 99);
            float medium = ValueNoise(u * 32, v * 32, 32, seed + 5);
            // With a grain of 0.22 the factor runs from 0.79 to about 1.19, before the stones
            // below add their share to roughly 15 pixels in a thousand.
            float f = 0.9f + 0.1f * broad + 0.08f * medium + grain * (fine - 0.5f);
            if (fine > 0.985f) f += 0.25f; // light stones in the mix
            t->SetPixel(x, y, Scale(base, f));
        }
    }
    return t;
}

} // namespace

// Registration and lookup must both build names here. The number is not checked: 7 gives a
// well-formed name that RegisterYardTextures does not register.
std::string ProceduralTextures::ParkingBaseName(bool yellow, int number) {
    return std::string("ParkingBase_") + (yellow ? "Yellow_" : "White_") + std::to_string(number);
}

std::shared_ptr<Texture2D> ProceduralTextures::Asphalt(const std::string& name, int size, uint32_t seed) {
    return AsphaltLike(name, size, size, seed, {0.27f, 0.27f, 0.29f, 1}, 0.22f);
}

// The lower grain swings brightness by 0.04 either way against asphalt's 0.11, so the surface
// looks smoother.
std::shared_ptr<Texture2D> ProceduralTextures::Concrete(const std::string& name, int size, uint32_t seed) {
    return AsphaltLike(name, size, size, seed, {0.66f, 0.65f, 0.62f, 1}, 0.08f);
}

std::shared_ptr<Texture2D> ProceduralTextures::Grass(const std::string& name, int size, uint32_t seed) {
    auto t = std::make_shared<Texture2D>(name, size, size);
    Color dark{0.20f, 0.38f, 0.13f, 1}, light{0.42f, 0.62f, 0.24f, 1};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            float patches = Fractal(u, v, 4, 3, seed);
            // Blades: noise stretched along v reads as short upright strokes.
            float blades = ValueNoise(u * size * 0.5f, v * size * 0.125f, size / 2, seed + 7);
            // Before clamping, the blend runs from 0.075 to 1.025, so the clamp trims just the
            // brightest blades.
            t->SetPixel(
                x, y,
                Mix(dark, light, std::clamp(0.25f + 0.6f * patches + 0.35f * (blades - 0.5f), 0.0f, 1.0f)));
        }
    }
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Kerb(const std::string& name, Color a, Color b) {
    // Two stones along u, each with a darker joint; a bevelled light top edge along v.
    auto t = std::make_shared<Texture2D>(name, 256, 64);
    for (int y = 0; y < t->height(); ++y) {
        for (int x = 0; x < t->width(); ++x) {
            // The width holds exactly two stones of 128 pixels, so a repeated tile keeps
            // alternating a and b.
            Color c = (x / 128) % 2 == 0 ? a : b;
            float grain = 0.92f + 0.1f * Hash(x, y, 3);
            // The joint sits on the left of a stone alone; the next stone's joint, or the next
            // tile's, closes the right side.
            if (x % 128 < 3) grain *= 0.55f;
            if (y < 6) grain *= 1.08f;
            t->SetPixel(x, y, Scale(c, grain));
        }
    }
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Hazard(const std::string& name) {
    auto t = std::make_shared<Texture2D>(name, 128, 128);
    Color yellow{0.96f, 0.78f, 0.10f, 1}, black{0.08f, 0.08f, 0.08f, 1};
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Diagonal bands, two per tile so the pattern repeats seamlessly.
            float d = std::fmod(static_cast<float>(x + y) + 0.5f, 64.0f);
            // The two pixels beside the change at 32 have d = 31.5 and 32.5. Both get an edge of
            // 0.5, halfway between their own colour and the average of the two, which softens the
            // step.
            float edge = std::clamp(std::min(std::fabs(d - 0.0f), std::fabs(d - 32.0f)), 0.0f, 1.0f);
            Color c = d < 32.0f ? yellow : black;
            t->SetPixel(x, y, Mix(Mix(yellow, black, 0.5f), c, edge));
        }
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::ParkingBase(const std::string& name,
                                                           const ParkingBaseLook& look) {
    const int w = 256, h = 512;
    // The bay number shifts the seed, so bays with different numbers differ in their ground as
    // well as their digits.
    auto t = AsphaltLike(name, w, h, 23u + static_cast<uint32_t>(look.number), look.ground, 0.2f);
    // A bay repeats nothing; clamping keeps the lines crisp at its edges.
    t->wrapMode = TextureWrap::Clamp;
    uint32_t seed = 41u + static_cast<uint32_t>(look.number);
    float line = 12.0f; // about 12 cm of paint at this scale
    float inset = line * 0.5f + 2.0f;
    // Side lines and the closed end (row 0 is the picture's top, the bay's far end).
    Stroke(*t, {{{inset, h - 2.0f}, {inset, inset}, {w - inset, inset}, {w - inset, h - 2.0f}}}, line,
           look.paint, seed);
    if (look.hatched) {
        std::vector<std::vector<Vector2>> stripes;
        // Stripes run at 45 degrees, 240 pixels across and 240 down. They start a picture's width
        // above the top because those entering from above are needed to fill the upper right
        // corner.
        for (float s = -static_cast<float>(w); s < h; s += 56.0f)
            stripes.push_back({{inset, s}, {w - inset, s + w - 2 * inset}});
        Stroke(*t, stripes, line * 0.8f, Scale(look.paint, 0.95f), seed + 1);
    }
    // The digits are 102 pixels tall around row 399, so they span about rows 348 to 451, near the
    // entry. Zero and negative numbers are skipped.
    if (look.number > 0) PaintNumber(*t, look.number, w * 0.5f, h * 0.78f, h * 0.2f, look.paint, seed + 2);
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::WheelRim(const std::string& name) {
    const int size = 128;
    auto t = std::make_shared<Texture2D>(name, size, size);
    t->wrapMode = TextureWrap::Clamp;
    Color metal{0.78f, 0.79f, 0.80f, 1}, hole{0.12f, 0.12f, 0.13f, 1}, hub{0.55f, 0.56f, 0.58f, 1};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Vector2 p((x + 0.5f) / size - 0.5f, (y + 0.5f) / size - 0.5f);
            // r is 1 at the middle of a side and about 1.41 in the corners, so the corners take
            // the darker outer ring's colour.
            float r = glm::length(p) * 2.0f, a = std::atan2(p.y, p.x);
            Color c = metal;
            // Five spokes: the gaps between them are dark holes in the outer ring.
            float spoke = std::cos(a * 5.0f);
            // The cosine peaks at angle 0 and then every 72 degrees; metal remains about 14
            // degrees to either side of a peak. The radius ranges of hole, hub and ring do not
            // overlap, so the order of these tests is free.
            if (r > 0.3f && r < 0.82f && spoke < 0.35f) c = hole;
            if (r < 0.22f) c = hub;
            if (r > 0.9f) c = Scale(metal, 0.8f);
            t->SetPixel(x, y, c);
        }
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::BackLight(const std::string& name, bool lit, bool brake,
                                                         bool reverse) {
    const int w = 128, h = 32;
    auto t = std::make_shared<Texture2D>(name, w, h);
    t->wrapMode = TextureWrap::Clamp;
    // Lit lamps are paler than the paint around them, so a red car's brake lights still stand out.
    Color red = lit ? Color{1.0f, 0.3f, 0.22f, 1} : Color{0.42f, 0.03f, 0.03f, 1};
    Color white = lit ? Color{1.0f, 0.98f, 0.92f, 1} : Color{0.62f, 0.62f, 0.66f, 1};
    // The lit picture serves as an emission map, which the shader adds to the surface colour, so
    // its housing is black and adds nothing.
    Color housing = lit ? Color::Black() : Color{0.05f, 0.05f, 0.06f, 1};
    t->Fill(housing);
    // Per side, from the outer edge: brake lamp to 22 %, reversing lamp to 32 %, then housing.
    for (int x = 0; x < w; ++x) {
        // Distance to the nearer end as a share of the width, which mirrors the lamps: columns 0
        // and 127 both give 0.0039.
        float side = std::min(x + 0.5f, w - x - 0.5f) / w;
        Color c = housing;
        // The unlit picture shows both lenses whatever brake and reverse say; the lit one shows
        // just the lamps asked for.
        if (side > 0.02f && side < 0.22f && (!lit || brake)) c = red;
        // Column 28 falls at 0.2227, between the two ranges, and keeps the housing colour as a
        // thin divider.
        if (side >= 0.23f && side < 0.32f && (!lit || reverse)) c = white;
        FillRect(*t, x, 5, x + 1, h - 5, c);
    }
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::HeadLight(const std::string& name) {
    auto t = std::make_shared<Texture2D>(name, 128, 32);
    t->wrapMode = TextureWrap::Clamp;
    t->Fill({0.15f, 0.15f, 0.16f, 1});
    for (int x = 0; x < 128; ++x) {
        // Mirrored as in BackLight: from either end, 33 columns are white and the next 5 amber.
        float side = std::min(x + 0.5f, 127.5f - x) / 128.0f;
        if (side < 0.26f)
            FillRect(*t, x, 4, x + 1, 28, {1.0f, 0.98f, 0.9f, 1});
        else if (side < 0.30f)
            FillRect(*t, x, 4, x + 1, 28, {1.0f, 0.6f, 0.1f, 1});
    }
    return t;
}

void ProceduralTextures::RegisterYardTextures() {
    // Painted on first use: a headless run that never draws them pays nothing.
    auto add = [](const std::string& name, auto paint) {
        // A name that is already taken is left alone, so an earlier registration wins and a second
        // call changes nothing.
        if (!TextureRegistry::Has(name))
            TextureRegistry::RegisterPainter(name, [name, paint] { return paint(name); });
    };
    // A lambda, not the function itself, because default arguments such as size and seed are lost
    // through a function pointer.
    add(kAsphalt, [](const std::string& n) { return Asphalt(n); });
    add(kGrass, [](const std::string& n) { return Grass(n); });
    add(kKerb, [](const std::string& n) {
        return Kerb(n, {0.78f, 0.12f, 0.10f, 1}, {0.93f, 0.93f, 0.90f, 1});
    });
    add(kConcrete, [](const std::string& n) { return Concrete(n); });
    add(kHazard, [](const std::string& n) { return Hazard(n); });
    add(kWheelRim, [](const std::string& n) { return WheelRim(n); });
    add(kBackLight, [](const std::string& n) { return BackLight(n, false, false, false); });
    add(kBrakeLightEmission, [](const std::string& n) { return BackLight(n, true, true, false); });
    add(kReverseLightEmission, [](const std::string& n) { return BackLight(n, true, false, true); });
    add(kBrakeAndReverseLightEmission, [](const std::string& n) { return BackLight(n, true, true, true); });
    add(kHeadLight, [](const std::string& n) { return HeadLight(n); });
    for (bool yellow : {false, true}) {
        for (int number = 1; number <= 6; ++number) {
            // Colour and number are captured by value because the painter runs after these loops
            // have ended. White needs no case, being the default paint of ParkingBaseLook.
            add(ParkingBaseName(yellow, number), [yellow, number](const std::string& n) {
                ParkingBaseLook look;
                look.number = number;
                if (yellow) look.paint = {0.97f, 0.80f, 0.16f, 1};
                return ParkingBase(n, look);
            });
        }
    }
}
