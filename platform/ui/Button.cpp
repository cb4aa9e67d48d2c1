// Buttons: the click, gated by the interactable state at the moment the finger lifts.
#include "platform/ui/Button.h"

PARKYARD_REGISTER(Button);

void Button::OnPointerClick(PointerEventData& /*data*/) {
    Submit();
}

void Button::Submit() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}
