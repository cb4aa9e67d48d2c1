// Selectables: pressed and hovered state, and the tint that shows it.
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

// Keeps a press count and a hover flag and works the state out afresh whenever it is asked, with
// disabled winning over pressed and pressed over hovered. ApplyTint turns that state into a colour
// on the graphic.
PARKYARD_REGISTER(Selectable);

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable);
}

void Selectable::OnDisable() {
    // A widget disabled under a finger must not come back pressed.
    pressCount_ = 0;
    hovered_ = false;
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowInteraction(gameObject());
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressCount_ > 0) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) g = GetComponent<Graphic>();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        // White replaces the tint an earlier ColorTint pass may have left.
        g->SetTint(Color::White());
        return;
    }
    switch (currentState()) {
    case State::Normal:
        g->SetTint(colors.normalColor);
        break;
    case State::Highlighted:
        g->SetTint(colors.highlightedColor);
        break;
    case State::Pressed:
        g->SetTint(colors.pressedColor);
        break;
    case State::Disabled:
        g->SetTint(colors.disabledColor);
        break;
    }
}

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
    if (IsInteractable()) ++pressCount_;
}

void Selectable::OnPointerUp(PointerEventData& /*data*/) {
    // A press refused while not interactable was not counted, and OnDisable zeroes the count, so a
    // release can find it at 0.
    if (pressCount_ > 0) --pressCount_;
}
