// Sits on each pedal and steer button of the play panel and reports its presses and releases to the
// input manager. A button hidden while held is released, so no pedal stays pressed.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeInfo.h"
#include "platform/ui/EventTrigger.h"

enum class UIButtonType { gas = 0, brake = 1, rightSteer = 2, leftSteer = 3 };

template <> struct EnumNames<UIButtonType> {
    static constexpr EnumEntry entries[] = {{0, "gas"}, {1, "brake"}, {2, "rightSteer"}, {3, "leftSteer"}};
};

class ButtonEventInput : public Behaviour {
    PARKYARD_BEHAVIOUR(ButtonEventInput)
public:
    UIButtonType uIButtonType = UIButtonType::gas; // which button this is
    Handle<EventTrigger> eventTrigger; // the button's pointer entries; the one on this object if unset

    // Log their line, then press or release this button type on the input manager.
    void OnPointerDownDelegate(PointerEventData& data);
    void OnPointerUpDelegate(PointerEventData& data);

    // Appends a pointer-up entry, then a pointer-down entry, to the trigger.
    void OnEnable() override;
    // Removes every entry of the trigger (also the scene's own), then releases this button.
    void OnDisable() override;

    static void Describe(TypeBuilder<ButtonEventInput>& t);

private:
    void Press();
    void Release();
};
