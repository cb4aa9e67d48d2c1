// Pedal and steer buttons: pointer entries in, presses and releases out to the input manager.
#include "vehicle/ButtonEventInput.h"

#include "vehicle/MobileInputManager.h"

#include "platform/engine/Log.h"

PARKYARD_REGISTER(ButtonEventInput);

void ButtonEventInput::Describe(TypeBuilder<ButtonEventInput>& t) {
    t.Field("uIButtonType", &ButtonEventInput::uIButtonType);
}

void ButtonEventInput::OnEnable() {
    // A trigger assigned beforehand is kept; only an unset one is looked up on this object.
    if (!eventTrigger) eventTrigger = GetComponent<EventTrigger>();
    if (!eventTrigger) {
        Log::Warning("ButtonEventInput on " + gameObject()->name + " has no event trigger");
        return;
    }
    // The entries are stored in the trigger and capture a handle, not this, so an entry that fires
    // after the behaviour is gone finds a null handle and does nothing.
    Handle<ButtonEventInput> self(this);
    eventTrigger->AddEntry(EventTriggerType::PointerUp, [self](PointerEventData& data) {
        if (self) self->OnPointerUpDelegate(data);
    });
    eventTrigger->AddEntry(EventTriggerType::PointerDown, [self](PointerEventData& data) {
        if (self) self->OnPointerDownDelegate(data);
    });
}

void ButtonEventInput::OnDisable() {
    Log::Info("ButtonEventInput disabled on " + gameObject()->name + ": entries removed, button released");
    // OnEnable appends two entries each time, so without this clearing a button shown twice would
    // report every press twice.
    if (eventTrigger) eventTrigger->triggers.clear();
    // Runs even when the button was not held or has no trigger, because a hidden button may never
    // get its pointer-up.
    Release();
}

void ButtonEventInput::OnPointerDownDelegate(PointerEventData& /*data*/) {
    Log::Info("OnPointerDownDelegate called.");
    Press();
}

void ButtonEventInput::OnPointerUpDelegate(PointerEventData& /*data*/) {
    Log::Info("OnPointerUpDelegate called.");
    Release();
}

void ButtonEventInput::Press() {
    MobileInputManager* input = MobileInputManager::instance.Get();
    // With no input manager alive the press is dropped, not kept for later.
    if (!input) return;
    // Each button type maps to one call; a value outside the four does nothing.
    switch (uIButtonType) {
    case UIButtonType::gas:
        input->OnThrottleButtonDown();
        break;
    case UIButtonType::brake:
        input->OnBrakeButtonDown();
        break;
    case UIButtonType::rightSteer:
        input->OnRightSteerButtonDown();
        break;
    case UIButtonType::leftSteer:
        input->OnLeftSteerButtonDown();
        break;
    }
}

void ButtonEventInput::Release() {
    MobileInputManager* input = MobileInputManager::instance.Get();
    // The manager may already be gone when this runs from OnDisable.
    if (!input) return;
    switch (uIButtonType) {
    case UIButtonType::gas:
        input->OnThrottleButtonUp();
        break;
    case UIButtonType::brake:
        input->OnBrakeButtonUp();
        break;
    case UIButtonType::rightSteer:
        input->OnRightSteerButtonUp();
        break;
    case UIButtonType::leftSteer:
        input->OnLeftSteerButtonUp();
        break;
    }
}
