// A switch: a click flips it between on and off, and its `graphic` (the knob or tick) is shown only
// while it is on. onValueChanged runs only when the state actually changes.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Toggle : public Selectable {
    PARKYARD_BEHAVIOUR(Toggle)
public:
    using BaseType = Selectable;
    UiEvent<bool> onValueChanged;
    Handle<GameObject> graphic; // active while on

    bool isOn() const { return isOn_; }
    // Runs onValueChanged when the state differs from the old one.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    unsigned HandledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerClick(PointerEventData& data) override;
    void Submit() override; // flips it, as a click does

    static void Describe(TypeBuilder<Toggle>& t);

protected:
    void Start() override; // after the builder wired `graphic`

private:
    bool Set(bool on); // true when it changed
    void UpdateVisuals();
    bool isOn_ = false;
};
