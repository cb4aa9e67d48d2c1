// Canvas scaling: the geometric blend of the width and height ratios, as a screen scaler does, so
// a 1280 x 720 window shows the reference layout at two thirds.
#include "platform/ui/Canvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

#include <algorithm>
#include <cmath>

PARKYARD_REGISTER(Canvas);

void Canvas::OnAttached() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    if (expand) return std::exp2(std::min(w, h));
    return std::exp2(Mathf::Lerp(w, h, matchWidthOrHeight));
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform::Layout Canvas::RootLayout() const {
    float s = scaleFactor();
    glm::mat3 m(1.0f);
    m[0][0] = s;
    m[1][1] = s;
    return {Rect{0, 0, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s}, m};
}
