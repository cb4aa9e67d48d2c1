// Sliders: the value from the finger's place along the slider's own rectangle.
#include "platform/ui/Slider.h"

#include "platform/engine/Log.h"

#include <cmath>

// Pointer, side key and type table changes all pass through Set, which rejects NaN, clamps, stores
// the value and moves the fill and handle. SetValue adds the event when Set reports a change.
PARKYARD_REGISTER(Slider);

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Property(
        "value", [](const Slider& s) { return Value(s.value()); },
        [](Slider& s, const Value& v) {
            auto f = AsFloat(v);
            if (f) s.SetValue(*f);
            return f.has_value();
        });
}

void Slider::Awake() {
    UpdateVisuals();
}

bool Slider::Set(float v) {
    if (std::isnan(v)) {
        Log::Warning("Slider '" + gameObject()->name + "': value is not a number, kept " +
                     std::to_string(value_));
        return false;
    }
    v = Mathf::Clamp01(v);
    // Compared after clamping: at 1, a drag to 1.3 clamps to 1 and runs no event.
    if (v == value_) return false;
    value_ = v;
    UpdateVisuals();
    return true;
}

void Slider::SetValue(float v) {
    if (Set(v)) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v);
}

void Slider::UpdateVisuals() {
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0.0f, fill->anchorMin.y};
        fill->anchorMax = {value_, fill->anchorMax.y};
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {value_, handle->anchorMin.y};
        handle->anchorMax = {value_, handle->anchorMax.y};
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    if (!IsInteractable()) return;
    RectTransform::Layout l = GetComponent<RectTransform>()->layout();
    // A map flattened by a zero scale has no inverse, and a zero width would divide by zero below;
    // the value stays as it was.
    if (std::fabs(glm::determinant(l.toScreen)) < 1e-12f || l.rect.width <= 0) return;
    Vector2 local = Vector2(glm::inverse(l.toScreen) * glm::vec3(data.position, 1.0f));
    // rect.x is the left edge measured from the pivot: 200 wide with a centred pivot it is -100,
    // so local x 50 gives 0.75.
    SetValue((local.x - l.rect.x) / l.rect.width);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    SetFromPointer(data);
}

bool Slider::TakeSideways(int sign) {
    if (!IsInteractable()) return false;
    // on whole tenths, so a few steps from a dragged value land on the round ones
    SetValue(std::round(value_ * 10.0f + static_cast<float>(sign)) / 10.0f);
    // Taken even at the end of the range, where the value cannot move, so the focus stays on the
    // slider.
    return true;
}
