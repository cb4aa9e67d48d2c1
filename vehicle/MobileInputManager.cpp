// The driving controls: button states, gear and control type, and the per-frame smoothing.
#include "vehicle/MobileInputManager.h"

#include "core/ProgressKeys.h"
#include "vehicle/CarCameraController_Orbit.h"
#include "vehicle/GamepadDrivingControls.h"
#include "vehicle/PlayerVehicle.h"
#include "vehicle/PlayerVehiclesManager.h"
#include "vehicle/RunLink.h"
#include "vehicle/SteeringWheel.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/storage/ProgressStore.h"

// Gathers button, key and controller input into one steer, throttle and brake value per frame. The
// throttle and steer handlers only set flags; Update reads the controller, picks the steering
// source, moves the values on from the flags and then lays the controller's values on top. Brake
// edges and gear changes go straight to the active car's back lights instead of waiting for
// Update. The car and camera are reached through the current run, so those calls do nothing
// without one.
PARKYARD_REGISTER(MobileInputManager);

// At sensitivity 4 and dt 0.02 the step is 0.08: from straight, a held button gives 0.08, 0.16 and
// so on, reaching full lock in about a quarter of a second. Released at 1, the next value is 0.76.
float NextSteerInput(float value, MobileController control, bool rightHeld, bool leftHeld, float wheelInput,
                     float dt, float sensitivity) {
    if (control == MobileController::steeringWheel) return wheelInput;
    if (control != MobileController::touchScreen) return value;
    const float step = dt * sensitivity;
    if (rightHeld) return value < 1.0f ? std::min(value + step, 1.0f) : 1.0f;
    if (leftHeld) return value > -1.0f ? std::max(value - step, -1.0f) : -1.0f;
    // The factor is capped at 1 so that a long frame lands on 0 and does not swing past it: dt 0.1
    // at sensitivity 4 gives 1.2, cut to 1.
    return Mathf::Lerp(value, 0.0f, std::min(step * 3.0f, 1.0f));
}

// A full pedal takes one second of holding, whatever the frame rate; letting go has no ramp.
float NextThrottleInput(float value, bool held, float dt) {
    if (!held) return 0.0f;
    return value < 1.0f ? std::min(value + dt, 1.0f) : 1.0f;
}

namespace {
// The active car's PlayerVehicle, reached through the run; nullptr while there is none.
PlayerVehicle* ActiveCar() {
    // Looked up afresh on each call, so a change of active car needs no update here.
    RunLink* run = RunLink::Current();
    PlayerVehiclesManager* cars = run ? run->RunCars() : nullptr;
    return cars ? cars->active_playerVehicle_script : nullptr;
}

CarCameraController_Orbit* RunCamera() {
    RunLink* run = RunLink::Current();
    return run ? run->RunCamera() : nullptr;
}
} // namespace

void MobileInputManager::Describe(TypeBuilder<MobileInputManager>& t) {
    t.Field("mobileController", &MobileInputManager::mobileController);
    t.Field("gearState", &MobileInputManager::gearState);
    t.Field("mobileTouchSteerSensitivity", &MobileInputManager::mobileTouchSteerSensitivity);
    t.Field("mobile_steerInput", &MobileInputManager::mobile_steerInput);
    t.Field("mobile_throttleInput", &MobileInputManager::mobile_throttleInput);
    t.Field("mobile_brakeInput", &MobileInputManager::mobile_brakeInput);
    t.Field("isRightSteerPressing", &MobileInputManager::isRightSteerPressing);
    t.Field("isLeftSteerPressing", &MobileInputManager::isLeftSteerPressing);
    t.Field("isThrottlePressing", &MobileInputManager::isThrottlePressing);
    t.Field("isBrakePressing", &MobileInputManager::isBrakePressing);
    t.Field("pad_steerInput", &MobileInputManager::pad_steerInput);
    t.Field("pad_throttleInput", &MobileInputManager::pad_throttleInput);
    t.Field("pad_brakeInput", &MobileInputManager::pad_brakeInput);
    t.Op("OnThrottleButtonDown", &MobileInputManager::OnThrottleButtonDown);
    t.Op("OnThrottleButtonUp", &MobileInputManager::OnThrottleButtonUp);
    t.Op("OnBrakeButtonDown", &MobileInputManager::OnBrakeButtonDown);
    t.Op("OnBrakeButtonUp", &MobileInputManager::OnBrakeButtonUp);
    t.Op("OnRightSteerButtonDown", &MobileInputManager::OnRightSteerButtonDown);
    t.Op("OnRightSteerButtonUp", &MobileInputManager::OnRightSteerButtonUp);
    t.Op("OnLeftSteerButtonDown", &MobileInputManager::OnLeftSteerButtonDown);
    t.Op("OnLeftSteerButtonUp", &MobileInputManager::OnLeftSteerButtonUp);
    t.Op("ChangeGear", &MobileInputManager::ChangeGear);
    t.Op("UpdateGearUI", &MobileInputManager::UpdateGearUI);
    t.Op("SwitchCamera_Next", &MobileInputManager::SwitchCamera_Next);
    t.Op("SwitchCamera_Previous", &MobileInputManager::SwitchCamera_Previous);
    t.Op("SetMobileController", &MobileInputManager::SetMobileController);
}

void MobileInputManager::Awake() {
    // The first manager to wake keeps the handle; another one waking while it is held does not
    // replace it.
    if (!instance) instance = this;
}

void MobileInputManager::Update() {
    // Must come before the smoothing, because the last three lines of this method lay these values
    // over the results.
    SetPadDriving(GamepadDrivingControls::Current());
    const float dt = Time::deltaTime();
    const float wheel = steeringWheel ? steeringWheel->input : 0.0f;
    // The keyboard steers in either control type. With the wheel shown the steer buttons are hidden,
    // so only the steer keys press them: while the wheel is at rest they steer as the buttons do (and
    // their release eases back to straight), until a finger turns the wheel.
    const bool wheelInUse = steeringWheel && (steeringWheel->isSteeringWheelPressed() || wheel != 0.0f);
    // With the wheel at rest and no steer key down neither branch runs, so the flag keeps its
    // value. That is what lets a released key ease back to 0 by the button rule; clearing it on
    // release would snap the steering to the resting wheel's 0.
    if (mobileController != MobileController::steeringWheel || wheelInUse)
        keysSteerPastTheWheel_ = false;
    else if (isRightSteerPressing || isLeftSteerPressing)
        keysSteerPastTheWheel_ = true;
    const MobileController control =
        keysSteerPastTheWheel_ ? MobileController::touchScreen : mobileController;
    mobile_steerInput = NextSteerInput(mobile_steerInput, control, isRightSteerPressing, isLeftSteerPressing,
                                       wheel, dt, mobileTouchSteerSensitivity);
    mobile_throttleInput = NextThrottleInput(mobile_throttleInput, isThrottlePressing, dt);
    mobile_brakeInput = isBrakePressing ? 1.0f : 0.0f;
    // Written into the smoothed value itself, so with the button controls a stick let go at 0.8
    // eases back from 0.8 instead of jumping to 0.
    if (pad_steerInput != 0.0f) mobile_steerInput = pad_steerInput;
    // The stored maximum is also where the next frame starts: with the button held and the trigger
    // at 0.6, a frame of 0.02 s gives 0.62.
    mobile_throttleInput = std::max(mobile_throttleInput, pad_throttleInput);
    mobile_brakeInput = std::max(mobile_brakeInput, pad_brakeInput);
}

void MobileInputManager::SetPadDriving(const PadDriving& pad) {
    // Taken before the new values overwrite the old brake reading, which the comparison below
    // needs.
    const bool wasBraking = pad_brakeInput > 0.0f;
    pad_steerInput = pad.steer;
    pad_throttleInput = pad.gas;
    pad_brakeInput = pad.brake;
    const bool braking = pad_brakeInput > 0.0f;
    // Only starting or ending the trigger's braking reaches the car, not each change of pressure,
    // and a held brake button already has the lights on.
    if (braking != wasBraking && !isBrakePressing)
        if (PlayerVehicle* car = ActiveCar()) car->SetBackLightState(gearState, braking);
}

void MobileInputManager::OnThrottleButtonDown() {
    isThrottlePressing = true;
}
void MobileInputManager::OnThrottleButtonUp() {
    isThrottlePressing = false;
}

void MobileInputManager::OnBrakeButtonDown() {
    isBrakePressing = true;
    if (PlayerVehicle* car = ActiveCar()) car->SetBackLightState(gearState, true);
}

void MobileInputManager::OnBrakeButtonUp() {
    // Cleared before the car is looked up, so the pedal comes up even when there is no car.
    isBrakePressing = false;
    // The buttons release themselves while the scene is torn down, when there may be no car left.
    if (PlayerVehicle* car = ActiveCar())
        car->SetBackLightState(gearState, false);
    else
        Log::Info("Brake released without an active car: back lights left as they are");
}

void MobileInputManager::OnRightSteerButtonDown() {
    // The two steer flags are independent: letting go of the right button while the left is still
    // held steers left from the next update.
    isRightSteerPressing = true;
}
void MobileInputManager::OnRightSteerButtonUp() {
    isRightSteerPressing = false;
}
void MobileInputManager::OnLeftSteerButtonDown() {
    isLeftSteerPressing = true;
}
void MobileInputManager::OnLeftSteerButtonUp() {
    isLeftSteerPressing = false;
}

void MobileInputManager::ChangeGear() {
    // The else matters: two separate tests would turn drive into reverse and straight back again.
    if (gearState == GearState::drive)
        gearState = GearState::reverse;
    else if (gearState == GearState::reverse)
        gearState = GearState::drive;
    UpdateGearUI();
}

void MobileInputManager::UpdateGearUI() {
    // Without this return any other gear would count as not drive, and the reverse indicator would
    // light.
    if (gearState != GearState::drive && gearState != GearState::reverse) return;
    const bool drive = gearState == GearState::drive;
    if (dImage) dImage->SetActive(drive);
    if (rImage) rImage->SetActive(!drive);
    if (PlayerVehicle* car = ActiveCar()) car->SetBackLightState(gearState, isBrakePressing);
}

void MobileInputManager::SwitchCamera_Next() {
    if (CarCameraController_Orbit* camera = RunCamera()) camera->SwitchToNextCamera();
}

void MobileInputManager::SwitchCamera_Previous() {
    if (CarCameraController_Orbit* camera = RunCamera()) camera->SwitchToPreviousCamera();
}

void MobileInputManager::SetMobileController() {
    // With nothing stored this reads 0, the button controls.
    const int stored = ProgressStore::GetInt(keys::CarHandleControl, 0);
    if (stored == 0)
        mobileController = MobileController::touchScreen;
    else if (stored == 1)
        mobileController = MobileController::steeringWheel;
    else
        Log::Warning("CAR_HANDLE_CONTROL holds " + std::to_string(stored) + ": control type kept");
    // Also runs after an unknown stored value, so the controls on screen match the type that was
    // kept.
    if (RunLink* run = RunLink::Current()) run->ShowUI_Of_MobileController(mobileController);
}

bool MobileInputManager::DrivingKeysAct() {
    const RunLink* run = RunLink::Current();
    return !run || run->ArePlayControlsInUse();
}
