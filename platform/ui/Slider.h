// A slider from 0 to 1: a finger pressed or dragged along it sets the value, and a fill and a handle
// rectangle follow the value. onValueChanged runs only when the value actually changes.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Slider : public Selectable {
    PARKYARD_BEHAVIOUR(Slider)
public:
    using BaseType = Selectable;
    UiEvent<float> onValueChanged;
    Handle<RectTransform> fillRect;   // stretched from the left edge to the value
    Handle<RectTransform> handleRect; // anchored at the value

    float value() const { return value_; }
    // Kept within 0..1; runs onValueChanged when the kept value differs from the old one.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    unsigned HandledPointerEvents() const override { return kPointerDown | kPointerUp | kDrag; }
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    // Focused, left and right move the value by a tenth.
    bool TakeSideways(int sign) override;

    static void Describe(TypeBuilder<Slider>& t);

protected:
    void Awake() override;

private:
    bool Set(float value); // true when it changed
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);
    float value_ = 0.0f;
};
