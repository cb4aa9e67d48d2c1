// Keys to the driving controls' operations.
#include "vehicle/KeyboardDrivingControls.h"

#include "vehicle/MobileInputManager.h"
#include "vehicle/RunLink.h"

#include "platform/input/Input.h"

// Replays key changes as calls to the input manager's button operations, with the held flags
// remembering what was last sent. Pause is handled first and DrivingKeysAct asked after it, so the
// driving keys follow the state that pausing or resuming has just left.
PARKYARD_REGISTER(KeyboardDrivingControls);

namespace {
bool EitherHeld(KeyCode a, KeyCode b) {
    return Input::GetKey(a) || Input::GetKey(b);
}

// Calls `press` when the pair goes down and `release` when both are up again.
void Follow(bool& held, bool now, MobileInputManager& input, void (MobileInputManager::*press)(),
            void (MobileInputManager::*release)()) {
    if (now == held) return;
    held = now;
    (input.*(now ? press : release))();
}
} // namespace

void KeyboardDrivingControls::Update() {
    RunLink* run = RunLink::Current();
    // The else below keeps one press from pausing and resuming in the same frame.
    if (run && Input::BackDown()) {
        if (run->ArePlayControlsInUse())
            run->OnPause();
        else if (run->IsPaused())
            run->OnResume();
    }
    MobileInputManager* input = MobileInputManager::instance.Get();
    if (!input) return;
    FollowDrivingKeys(*input, MobileInputManager::DrivingKeysAct());
    // The view is no driving: it may change under any panel.
    if (Input::GetKeyDown(KeyCode::C)) input->SwitchCamera_Previous();
    if (Input::GetKeyDown(KeyCode::V)) input->SwitchCamera_Next();
}

void KeyboardDrivingControls::FollowDrivingKeys(MobileInputManager& input, bool live) {
    // The reading is gated, not the calls: returning early when not live would skip the releases
    // and leave a pedal pressed under a panel.
    auto held = [live](KeyCode a, KeyCode b) { return live && EitherHeld(a, b); };
    Follow(gasHeld_, held(KeyCode::UpArrow, KeyCode::W), input, &MobileInputManager::OnThrottleButtonDown,
           &MobileInputManager::OnThrottleButtonUp);
    Follow(brakeHeld_, held(KeyCode::DownArrow, KeyCode::S), input, &MobileInputManager::OnBrakeButtonDown,
           &MobileInputManager::OnBrakeButtonUp);
    Follow(rightHeld_, held(KeyCode::RightArrow, KeyCode::D), input,
           &MobileInputManager::OnRightSteerButtonDown, &MobileInputManager::OnRightSteerButtonUp);
    Follow(leftHeld_, held(KeyCode::LeftArrow, KeyCode::A), input, &MobileInputManager::OnLeftSteerButtonDown,
           &MobileInputManager::OnLeftSteerButtonUp);
    // Acts on the key going down; testing for a held key would flip the gear every frame.
    if (live && Input::GetKeyDown(KeyCode::G)) input.ChangeGear();
}
