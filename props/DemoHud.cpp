// Builds the demo's draw list against a 1920 x 1080 layout scaled to the window.
#include "props/DemoHud.h"

#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/render/UiDrawList.h"

#include <cmath>
#include <cstdio>

// Rebuilds the whole interface on each late update. Two lambdas append quads and texts to one
// list, taking layout units and scaling them to window pixels, and the finished list is moved to
// the renderer at the end. Each panel is appended before what lies on it.
PARKYARD_REGISTER(DemoHud);

namespace {
Color Rgba(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}
} // namespace

void DemoHud::LateUpdate() {
    // Height alone sets the scale, so shapes keep their proportions at any aspect ratio: a window
    // 720 pixels high gives s = 0.667, and a 30-unit margin becomes 20 pixels.
    float s = static_cast<float>(Screen::height()) / 1080.0f;
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    auto rect = [s](float x, float y, float width, float height) {
        return UiRect{x * s, y * s, width * s, height * s};
    };
    UiDrawList list;
    auto quad = [&](UiRect r, Color c) {
        UiQuad q;
        q.rect = r;
        q.color = c;
        list.items.push_back(q);
        // Points into the list itself, so set fill or rotation before the next append, which may
        // move the items.
        return &std::get<UiQuad>(list.items.back());
    };
    auto text = [&](UiRect r, std::string t, int size, Color c, UiAlign align, bool bold) {
        UiText x;
        x.rect = r;
        x.text = std::move(t);
        x.fontSize = static_cast<int>(std::lround(size * s));
        x.color = c;
        x.align = align;
        x.bold = bold;
        list.items.push_back(x);
    };

    // Level panel, top left.
    quad(rect(30, 30, 420, 150), Rgba(0.05f, 0.07f, 0.10f, 0.72f));
    text(rect(55, 42, 380, 60), "LEVEL 1", 46, Color::White(), UiAlign::MiddleLeft, true);
    text(rect(55, 100, 380, 40), "Park in bay 3", 30, Rgba(0.85f, 0.9f, 1.0f), UiAlign::MiddleLeft, false);
    // Lives bar under it.
    quad(rect(55, 145, 370, 18), Rgba(0.2f, 0.2f, 0.22f, 0.9f));
    UiQuad* lives = quad(rect(55, 145, 370, 18), Rgba(0.25f, 0.85f, 0.35f));
    lives->fill = UiFill::Horizontal;
    lives->fillAmount = 0.7f;

    // Countdown ring, top right.
    float left = Mathf::Clamp(countdownSeconds - Time::time(), 0.0f, countdownSeconds);
    // Dividing by s turns the window width back into layout units, because rect multiplies by s
    // again. At 1920 x 1080 this gives 1730, leaving 30 units to the right of the 160-wide panel.
    float ringX = w / s - 190;
    quad(rect(ringX, 30, 160, 160), Rgba(0.05f, 0.07f, 0.10f, 0.72f));
    UiQuad* ring = quad(rect(ringX + 12, 42, 136, 136), Rgba(1.0f, 0.78f, 0.15f));
    ring->fill = UiFill::Radial360;
    ring->fillOrigin = 2;
    ring->fillAmount = left / countdownSeconds;
    // Covers the middle of the filled quad, so only a band 18 units wide shows around it.
    quad(rect(ringX + 30, 60, 100, 100), Rgba(0.08f, 0.10f, 0.14f));
    char clock[16];
    // Rounding up keeps 01 on show until the time is gone: 0.2 seconds left prints 01.
    std::snprintf(clock, sizeof clock, "%02d", static_cast<int>(std::ceil(left)));
    text(rect(ringX + 30, 60, 100, 100), clock, 44, Color::White(), UiAlign::MiddleCenter, true);

    // Pedals, bottom right, tilted a little the way a foot presses them.
    float base = h / s - 260;
    UiQuad* brake = quad(rect(w / s - 420, base, 150, 220), Rgba(0.75f, 0.15f, 0.12f, 0.9f));
    brake->rotationDegrees = -4;
    text(rect(w / s - 420, base + 80, 150, 60), "BRAKE", 30, Color::White(), UiAlign::MiddleCenter, true);
    // Starts 40 units higher than the brake and is 40 taller, so before tilting both end at base +
    // 220.
    UiQuad* gas = quad(rect(w / s - 220, base - 40, 150, 260), Rgba(0.15f, 0.6f, 0.25f, 0.9f));
    gas->rotationDegrees = 4;
    text(rect(w / s - 220, base + 60, 150, 60), "GAS", 30, Color::White(), UiAlign::MiddleCenter, true);
    SubmitUiDrawList(std::move(list));
}
