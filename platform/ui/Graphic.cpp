// Graphics: the colour they draw with, and the step from a laid-out rectangle to the renderer's
// top-left pixel space.
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

#include <cmath>

// Gives a widget its missing RectTransform, mixes its draw colour and converts a layout into the
// renderer's placement.
PARKYARD_REGISTER(Graphic);

void Graphic::OnAttached() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

Color Graphic::DrawColor(float alpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
}

Graphic::Placement Graphic::Place(const RectTransform::Layout& l) {
    const glm::mat3& m = l.toScreen;
    // The matrix columns are the screen images of the unit axes: their lengths are the scales, and
    // the first one's angle is the turn.
    float sx = glm::length(glm::vec2(m[0]));
    float sy = glm::length(glm::vec2(m[1]));
    float ccw = std::atan2(m[0][1], m[0][0]) * Mathf::Rad2Deg;
    Vector2 pivotOnScreen = l.ToScreen(Vector2(0.0f));

    Placement p;
    const Rect& r = l.rect;
    float width = r.width * sx, height = r.height * sy;
    float left = pivotOnScreen.x + r.x * sx;
    float top = pivotOnScreen.y + (r.y + r.height) * sy;
    p.rect = {left, static_cast<float>(Screen::height()) - top, width, height};
    // Measured from the top, as y is flipped: a layout pivot of 0.25 up becomes 0.75 down. An
    // empty side falls back to the middle.
    p.pivot = {width > 0 ? (pivotOnScreen.x - left) / width : 0.5f,
               height > 0 ? (top - pivotOnScreen.y) / height : 0.5f};
    p.rotationDegrees = -ccw;
    p.verticalScale = sy;
    return p;
}
