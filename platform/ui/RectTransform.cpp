// Rectangle layout: anchors, pivot and size resolved against the parent's rectangle, then mapped to
// screen pixels through each level's turn and scale.
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

#include <cassert>
#include <cmath>

// Resolves a rectangle in its parent's space and chains the matrices down to screen pixels, with
// the origin at the bottom left. A layout holds the rectangle relative to its own pivot, plus the
// matrix that places it. layout() recurses upwards until a root canvas or the bare screen supplies
// the start. Nothing is cached here, so each query walks the ancestors again and sees their
// current values.
void RectTransform::OnAttached() {
    assert(gameObject()->GetComponents<RectTransform>().size() == 1 &&
           "an object has one RectTransform; widgets add theirs when missing");
}

float RectTransform::rotation() const {
    // the angle of the turned x axis in the screen plane; tilts out of the plane are ignored
    Vector3 x = transform()->localRotation() * Vec3::right;
    return std::atan2(x.y, x.x) * Mathf::Rad2Deg;
}

void RectTransform::SetRotation(float degrees) {
    // Replaces the whole local rotation, so a tilt out of the plane is lost.
    transform()->SetLocalRotation(Quat::Euler(0.0f, 0.0f, degrees));
}

RectTransform::Layout RectTransform::ScreenLayout() {
    return {Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
            glm::mat3(1.0f)};
}

RectTransform::Layout RectTransform::LayoutIn(const Layout& parent) const {
    Vector2 parentMin = parent.rect.min();
    Vector2 parentSize = parent.rect.size();
    // Between anchors 0.25 and 0.75 of an 800 wide parent, a sizeDelta of 20 gives 420. With equal
    // anchors the size is sizeDelta alone.
    Vector2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    Vector2 reference = parentMin + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
    Vector2 at = reference + anchoredPosition;

    float radians = rotation() * Mathf::Deg2Rad;
    float c = std::cos(radians), s = std::sin(radians);
    Vector3 scale = transform()->localScale();
    // Columns are the turned and scaled x axis, the same for y, then the pivot's place in the
    // parent. The returned rectangle has its pivot at the origin, so turn and scale act about the
    // pivot.
    glm::mat3 local(1.0f);
    local[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    local[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    local[2] = glm::vec3(at, 1.0f);
    return {Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, parent.toScreen * local};
}

RectTransform::Layout RectTransform::layout() const {
    if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return canvas->RootLayout();
    // Ancestors without a RectTransform are skipped, and their own turn and scale do not count.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* rt = p->gameObject()->GetComponent<RectTransform>()) return LayoutIn(rt->layout());
    return LayoutIn(ScreenLayout());
}

Vector3 RectTransform::position() const {
    return Vector3(layout().ToScreen(Vector2(0.0f)), 0.0f);
}

Rect RectTransform::Layout::ScreenBounds() const {
    Vector2 corners[4] = {ToScreen(rect.min()), ToScreen({rect.x + rect.width, rect.y}), ToScreen(rect.max()),
                          ToScreen({rect.x, rect.y + rect.height})};
    Vector2 lo = corners[0], hi = corners[0];
    // All four corners are needed, since a turn can make any of them the extreme: a 100 by 100
    // square turned 45 degrees has bounds about 141 wide.
    for (Vector2 c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::Layout::Contains(Vector2 p) const {
    if (std::fabs(glm::determinant(toScreen)) < 1e-12f) return false; // scaled to nothing
    // Testing in the rectangle's own space keeps the hit exact when it is turned, where
    // ScreenBounds would be too large. Unlike Rect::Contains, all four edges count as inside.
    Vector2 local = Vector2(glm::inverse(toScreen) * glm::vec3(p, 1.0f));
    return local.x >= rect.x && local.x <= rect.x + rect.width && local.y >= rect.y &&
           local.y <= rect.y + rect.height;
}

Rect RectTransform::screenRect() const {
    return layout().ScreenBounds();
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    return layout().Contains(p);
}
void RectTransform::Set(Vector2 anchorMinValue, Vector2 anchorMaxValue, Vector2 pivotValue, Vector2 position,
                        Vector2 size) {
    anchorMin = anchorMinValue;
    anchorMax = anchorMaxValue;
    pivot = pivotValue;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    // An inset of 10 makes the size 20 less than the parent's, centred, so 10 stays free on each
    // side.
    Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}
