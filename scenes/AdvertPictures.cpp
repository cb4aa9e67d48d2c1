// Each picture is a sky-to-ground gradient in the advert's colour with one motif drawn from signed
// distances: a bay with a reversing arrow, a clock, two cars at a finish flag, a car, a price tag.
#include "scenes/AdvertPictures.h"

#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureRegistry.h"
#include "platform/services/HouseAdverts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {
float Box(float x, float y, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}
Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A side view of a car, in units of the picture (u across, v down, both 0..1).
float CarSide(float u, float v, float cu, float cv, float s) {
    float body = Box(u, v, cu, cv, 0.30f * s, 0.07f * s, 0.04f * s);
    float cabin = Box(u, v, cu - 0.02f * s, cv - 0.10f * s, 0.16f * s, 0.06f * s, 0.05f * s);
    return std::min(body, cabin);
}
float Wheels(float u, float v, float cu, float cv, float s) {
    return std::min(Circle(u, v, cu - 0.18f * s, cv + 0.07f * s, 0.06f * s),
                    Circle(u, v, cu + 0.18f * s, cv + 0.07f * s, 0.06f * s));
}

using Motif = std::function<Color(float u, float v, Color ground)>;

std::shared_ptr<Texture2D> Paint(const std::string& name, int w, int h, Color top, Color bottom,
                                 const Motif& motif) {
    auto t = std::make_shared<Texture2D>(name, w, h);
    t->wrapMode = TextureWrap::Clamp;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            Color c = motif(u * w / h, v, Mix(top, bottom, v)); // u in units of the height
            float edge =
                std::clamp(std::min({x + 0.5f, y + 0.5f, w - x - 0.5f, h - y - 0.5f}) / 1.5f, 0.0f, 1.0f);
            t->SetPixel(x, y, {c.r, c.g, c.b, edge});
        }
    return t;
}

const Color kWhite{0.96f, 0.96f, 0.94f, 1}, kGold{1.0f, 0.80f, 0.20f, 1}, kDark{0.08f, 0.09f, 0.12f, 1},
    kRed{0.85f, 0.18f, 0.14f, 1}, kBlue{0.20f, 0.50f, 0.92f, 1}, kAsphalt{0.28f, 0.29f, 0.31f, 1};

// The motifs, centred on (c, 0.5) where c is half the picture's width in units of its height.
Color Reverse(float u, float v, Color g, float c) {
    if (v > 0.45f) g = kAsphalt;
    bool line =
        (std::fabs(u - (c - 0.35f)) < 0.02f || std::fabs(u - (c + 0.35f)) < 0.02f) && v > 0.5f && v < 0.95f;
    if (line) g = kWhite;
    if (CarSide(u, v, c, 0.62f, 1.0f) < 0) g = kRed;
    if (Wheels(u, v, c, 0.62f, 1.0f) < 0) g = kDark;
    // a curved arrow over the car, pointing back
    float ring = std::fabs(Circle(u, v, c, 0.42f, 0.22f)) - 0.025f;
    if (ring < 0 && v < 0.36f) g = kGold;
    if (v < 0.40f && v > 0.26f && u < c - 0.14f && u > c - 0.30f &&
        std::fabs(u - (c - 0.22f)) < (v - 0.26f) * 0.8f)
        g = kGold;
    return g;
}
Color Clock(float u, float v, Color g, float c) {
    float face = Circle(u, v, c, 0.5f, 0.32f);
    if (face < 0) g = kWhite;
    if (std::fabs(face) < 0.025f) g = kDark;
    float hand1 = Box(u, v, c, 0.38f, 0.015f, 0.12f, 0.01f),
          hand2 = Box(u, v, c + 0.09f, 0.5f, 0.09f, 0.015f, 0.01f);
    if (hand1 < 0 || hand2 < 0) g = kRed;
    for (int i = 0; i < 12; ++i) {
        float a = i * 3.14159f / 6;
        if (Circle(u, v, c + std::sin(a) * 0.26f, 0.5f - std::cos(a) * 0.26f, 0.018f) < 0) g = kDark;
    }
    return g;
}
Color Race(float u, float v, Color g, float c) {
    if (v > 0.55f) g = kAsphalt;
    // a chequered finish line across the road
    if (v > 0.55f && std::fabs(u - (c + 0.55f)) < 0.06f)
        g = ((int(u * 30) + int(v * 30)) % 2) ? kWhite : kDark;
    if (CarSide(u, v, c - 0.35f, 0.70f, 0.8f) < 0) g = kBlue;
    if (CarSide(u, v, c + 0.20f, 0.80f, 0.8f) < 0) g = kRed;
    if (Wheels(u, v, c - 0.35f, 0.70f, 0.8f) < 0 || Wheels(u, v, c + 0.20f, 0.80f, 0.8f) < 0) g = kDark;
    return g;
}
Color Cars(float u, float v, Color g, float c) {
    if (v > 0.78f) g = Mix(g, kDark, 0.4f);
    if (CarSide(u, v, c, 0.62f, 1.5f) < 0) g = kGold;
    if (Box(u, v, c - 0.03f, 0.47f, 0.19f, 0.05f, 0.03f) < 0) g = Mix(kBlue, kWhite, 0.4f); // windows
    if (Wheels(u, v, c, 0.62f, 1.5f) < 0) g = kDark;
    return g;
}
Color Store(float u, float v, Color g, float c) {
    // a tag with a hole, and a big crossed-out advert frame behind it
    float frame = std::fabs(Box(u, v, c - 0.15f, 0.45f, 0.28f, 0.2f, 0.03f)) - 0.02f;
    if (frame < 0) g = Mix(g, kWhite, 0.6f);
    float cross = std::min(std::fabs((u - (c - 0.15f)) * 0.7f - (v - 0.45f)),
                           std::fabs((u - (c - 0.15f)) * 0.7f + (v - 0.45f)));
    if (cross < 0.02f && Box(u, v, c - 0.15f, 0.45f, 0.28f, 0.2f, 0.03f) < 0) g = kRed;
    float tag = Box(u, v, c + 0.25f, 0.62f, 0.18f, 0.12f, 0.04f);
    if (tag < 0) g = kGold;
    if (Circle(u, v, c + 0.12f, 0.62f, 0.03f) < 0) g = kDark;
    return g;
}

struct Look {
    Color top, bottom;
    Color (*motif)(float, float, Color, float);
};
const Look kLooks[] = {
    {{0.35f, 0.55f, 0.85f, 1}, {0.55f, 0.75f, 0.95f, 1}, Reverse},
    {{0.85f, 0.40f, 0.20f, 1}, {0.98f, 0.70f, 0.35f, 1}, Clock},
    {{0.15f, 0.20f, 0.45f, 1}, {0.35f, 0.45f, 0.75f, 1}, Race},
    {{0.20f, 0.55f, 0.35f, 1}, {0.45f, 0.80f, 0.55f, 1}, Cars},
    {{0.50f, 0.20f, 0.55f, 1}, {0.80f, 0.45f, 0.80f, 1}, Store},
};

// Lays a run of text (its coverage) over the picture in `color`, its left edge at x, centred on cy.
void Letter(Texture2D& into, const std::shared_ptr<Texture2D>& run, int x, int cy, Color color) {
    if (!run) return;
    const int top = cy - run->height() / 2;
    for (int y = 0; y < run->height(); ++y)
        for (int x2 = 0; x2 < run->width(); ++x2) {
            Color c = color;
            c.a = run->GetPixel(x2, y).a;
            if (c.a > 0.0f) into.BlendPixel(x + x2, top + y, c);
        }
}

// The strip in the house's light card colour with rounded ends, the icon at its left, the headline
// beside it and the gold "Ad" badge in its top-right corner.
std::shared_ptr<Texture2D> PaintBanner(const std::string& name, const HouseAdvert& advert,
                                       const std::shared_ptr<Texture2D>& icon) {
    constexpr int w = AdvertPictures::kBannerWidth, h = AdvertPictures::kBannerHeight;
    const Color strip{0.96f, 0.96f, 0.94f, 1}, ink{0.07f, 0.10f, 0.16f, 1};
    auto t = std::make_shared<Texture2D>(name, w, h);
    t->wrapMode = TextureWrap::Clamp;
    // drawn at about its own size: one level of detail reads as sharp and costs half the fetches
    t->filterMode = TextureFilter::Bilinear;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float d = Box(x + 0.5f, y + 0.5f, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, 28.0f);
            Color c = strip;
            c.a = std::clamp(0.5f - d, 0.0f, 1.0f);
            t->SetPixel(x, y, c);
        }
    const int iconSize = 100, iconX = 20, iconY = (h - iconSize) / 2;
    if (icon)
        for (int y = 0; y < iconSize; ++y)
            for (int x = 0; x < iconSize; ++x)
                t->BlendPixel(iconX + x, iconY + y,
                              icon->GetPixel(x * icon->width() / iconSize, y * icon->height() / iconSize));
    TextRasterizer letters;
    Letter(*t, letters.RenderTexture("bannerHeadline", advert.headline, 36, true, 540, TextLineAlign::Left), 185,
           h / 2, ink);
    // the badge
    const float bx = w - 45.0f, by = 28.0f;
    for (int y = 0; y < 60; ++y)
        for (int x = w - 90; x < w; ++x) {
            float d = Box(x + 0.5f, y + 0.5f, bx, by, 30.0f, 18.0f, 8.0f);
            Color c = kGold;
            c.a = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (c.a > 0.0f) t->BlendPixel(x, y, c);
        }
    std::shared_ptr<Texture2D> ad = letters.RenderTexture("bannerBadge", "Ad", 24, true, 0, TextLineAlign::Left);
    if (ad) Letter(*t, ad, static_cast<int>(bx) - ad->width() / 2, static_cast<int>(by), ink);
    return t;
}
} // namespace

void AdvertPictures::Register() {
    const auto& adverts = HouseAdverts::All();
    for (size_t i = 0; i < adverts.size(); ++i) {
        const Look look = kLooks[i % std::size(kLooks)];
        auto painter = [look](const std::string& name, int w, int h) {
            float c = 0.5f * w / h;
            return Paint(name, w, h, look.top, look.bottom,
                         [look, c](float u, float v, Color g) { return look.motif(u, v, g, c); });
        };
        if (!TextureRegistry::Has(adverts[i].pictureTexture))
            TextureRegistry::RegisterPainter(
                adverts[i].pictureTexture,
                [painter, name = adverts[i].pictureTexture] { return painter(name, 480, 300); });
        if (!TextureRegistry::Has(adverts[i].iconTexture))
            TextureRegistry::RegisterPainter(
                adverts[i].iconTexture,
                [painter, name = adverts[i].iconTexture] { return painter(name, 96, 96); });
        const std::string banner = BannerTexture(adverts[i]);
        if (!TextureRegistry::Has(banner))
            TextureRegistry::RegisterPainter(banner, [advert = adverts[i], banner] {
                return PaintBanner(banner, advert, TextureRegistry::Find(advert.iconTexture));
            });
    }
    if (!TextureRegistry::Has(HouseAdverts::kAdChoicesTexture))
        TextureRegistry::RegisterPainter(HouseAdverts::kAdChoicesTexture, [] {
            return Paint(HouseAdverts::kAdChoicesTexture, 32, 32, {0.9f, 0.9f, 0.9f, 1},
                         {0.8f, 0.8f, 0.8f, 1}, [](float u, float v, Color g) {
                             // a small play triangle: the mark that says "this is an advert"
                             return (u > 0.3f && u < 0.75f && std::fabs(v - 0.5f) < (0.75f - u) * 0.9f)
                                        ? Color{0.1f, 0.6f, 0.9f, 1}
                                        : g;
                         });
        });
}

std::string AdvertPictures::BannerTexture(const HouseAdvert& advert) {
    return "HouseBanner:" + advert.iconTexture;
}
