// The driving controls of the play panel: the pressed state of the pedal and steer buttons, the gear
// and the control type, turned each frame into smoothed steer, throttle and brake values. It also
// drives the gear indicator, the back lights and the camera buttons.
#pragma once

#include "core/VehicleTypes.h"

#include "platform/engine/Behaviour.h"

class SteeringWheel;
struct PadDriving;

// The next steer value, -1..1. Steer buttons: the right button wins when both are held and moves the
// value by `dt` x `sensitivity` toward +1 (the left one toward -1), never beyond; with neither held
// it decays toward 0 by a factor of dt x sensitivity x 3 (at most all of it). The wheel control type
// takes `wheelInput`; any other control type keeps the value. `dt` in seconds.
float NextSteerInput(float value, MobileController control, bool rightHeld, bool leftHeld, float wheelInput,
                     float dt, float sensitivity);
// The next throttle pedal value, 0..1: rises by `dt` while held, up to 1; 0 at once when released.
float NextThrottleInput(float value, bool held, float dt);

class MobileInputManager : public Behaviour {
    PARKYARD_BEHAVIOUR(MobileInputManager)
public:
    static inline Handle<MobileInputManager> instance; // the scene's manager; absent once destroyed

    MobileController mobileController = MobileController::touchScreen;
    GearState gearState = GearState::drive;
    GameObject* dImage = nullptr;             // drive gear indicator
    GameObject* rImage = nullptr;             // reverse gear indicator
    SteeringWheel* steeringWheel = nullptr;   // the on-screen wheel
    float mobileTouchSteerSensitivity = 4.0f; // steer button rate, full steer ranges per second

    float mobile_steerInput = 0.0f;    // smoothed, -1 (full left) .. 1 (full right)
    float mobile_throttleInput = 0.0f; // smoothed gas pedal, 0..1
    float mobile_brakeInput = 0.0f;    // brake pedal, 0 or 1

    bool isRightSteerPressing = false;
    bool isLeftSteerPressing = false;
    bool isThrottlePressing = false;
    bool isBrakePressing = false;

    // A game controller's stick and pedals, read at the start of each frame update: a deflected stick
    // steers in place of the buttons and the wheel, and each pedal reads the harder pressed of the
    // controller's and the button's.
    float pad_steerInput = 0.0f;
    float pad_throttleInput = 0.0f;
    float pad_brakeInput = 0.0f;
    // Takes the controller's values; the back lights follow its brake as they follow the button's.
    void SetPadDriving(const PadDriving& pad);

    void OnThrottleButtonDown();
    void OnThrottleButtonUp();
    // Also lights the brake lights of the active car for the current gear.
    void OnBrakeButtonDown();
    // Also puts out the brake lights; without an active car only the release is kept, with a log line.
    void OnBrakeButtonUp();
    void OnRightSteerButtonDown();
    void OnRightSteerButtonUp();
    void OnLeftSteerButtonDown();
    void OnLeftSteerButtonUp();
    // Drive becomes reverse and reverse drive (any other value stays), then UpdateGearUI.
    void ChangeGear();
    // Shows the indicator of the gear and sets the active car's back lights; nothing for other values.
    void UpdateGearUI();
    // The gameplay camera's next and previous view.
    void SwitchCamera_Next();
    void SwitchCamera_Previous();
    // Reads the control type from "CAR_HANDLE_CONTROL" (0 buttons, 1 wheel, others keep the current
    // one) and has the run controller show the matching controls.
    void SetMobileController();
    // Whether the driving keys act now: while a run's play panel shows with no tutorial over it, and
    // always without a run (tools, tests).
    static bool DrivingKeysAct();

    void Awake() override;
    void Update() override;

    static void Describe(TypeBuilder<MobileInputManager>& t);

private:
    // Wheel control type: the steer keys have taken over from the wheel at rest.
    bool keysSteerPastTheWheel_ = false;
};
