// Controller sticks, triggers and buttons to the driving controls.
#include "vehicle/GamepadDrivingControls.h"

#include "vehicle/MobileInputManager.h"
#include "vehicle/RunLink.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

// Turns controller state into driving in two ways. The stick and triggers are polled: Current
// shapes them and the input manager fetches the result in its own Update. The buttons are edges:
// Update here calls the manager's and the run's operations directly.
PARKYARD_REGISTER(GamepadDrivingControls);

namespace {
// Needs a dead zone below 1, as the rest of the travel is the divisor. With 0.15, a reading of
// -0.575 gives 0.425 / 0.85 = 0.5, signed to -0.5.
float BeyondDeadZone(float value, float deadZone) {
    if (!std::isfinite(value)) return 0.0f;
    const float magnitude = std::min(std::fabs(value), 1.0f);
    if (magnitude <= deadZone) return 0.0f;
    return std::copysign((magnitude - deadZone) / (1.0f - deadZone), value);
}
} // namespace

PadDriving PadDrivingFrom(float stickX, float rightTrigger, float leftTrigger) {
    return {BeyondDeadZone(stickX, kPadStickDeadZone),
            std::max(0.0f, BeyondDeadZone(rightTrigger, kPadTriggerDeadZone)),
            std::max(0.0f, BeyondDeadZone(leftTrigger, kPadTriggerDeadZone))};
}

PadDriving GamepadDrivingControls::Current() {
    // The empty result is all zeros, so a lost controller lets go of its pedals at the next poll.
    if (!Input::padCount() || !MobileInputManager::DrivingKeysAct()) return {};
    return PadDrivingFrom(Input::GetPadAxis(PadAxis::LeftX), Input::GetPadAxis(PadAxis::RightTrigger),
                          Input::GetPadAxis(PadAxis::LeftTrigger));
}

void GamepadDrivingControls::Update() {
    MobileInputManager* input = MobileInputManager::instance.Get();
    if (!input) return;
    const bool live = MobileInputManager::DrivingKeysAct();
    if (live && Input::GetPadButtonDown(PadButton::X)) input->ChangeGear();
    // the view is no driving: it may change under any panel, as with the keys
    if (Input::GetPadButtonDown(PadButton::LeftShoulder)) input->SwitchCamera_Previous();
    if (Input::GetPadButtonDown(PadButton::RightShoulder)) input->SwitchCamera_Next();
    RunLink* run = RunLink::Current();
    if (run && Input::GetPadButtonDown(PadButton::Start)) {
        if (run->ArePlayControlsInUse())
            run->OnPause();
        else if (run->IsPaused())
            run->OnResume();
    }
}
