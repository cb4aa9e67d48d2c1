// Switches: the click flips the state, gated by the interactable state when the finger lifts.
#include "platform/ui/Toggle.h"

// A click and a focus press both end in Submit, which flips the switch through SetIsOn if it is
// active and interactable. Set updates the graphic before the event runs, so handlers see the new
// state.
PARKYARD_REGISTER(Toggle);

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Property(
        "isOn", [](const Toggle& s) { return Value(s.isOn()); },
        [](Toggle& s, const Value& v) {
            auto on = AsBool(v);
            if (on) s.SetIsOn(*on);
            return on.has_value();
        });
}

void Toggle::Start() {
    // Set returns early on an unchanged state, so a switch that begins off needs this to hide its
    // graphic.
    UpdateVisuals();
}

bool Toggle::Set(bool on) {
    if (on == isOn_) return false;
    isOn_ = on;
    UpdateVisuals();
    return true;
}

void Toggle::SetIsOn(bool on) {
    if (Set(on)) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on);
}

void Toggle::UpdateVisuals() {
    if (GameObject* g = graphic.Get()) g->SetActive(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
    Submit();
}

void Toggle::Submit() {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}
