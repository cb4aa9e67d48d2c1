// A game controller plays the driving controls: the left stick steers, the right trigger is the gas
// pedal and the left trigger the brake pedal (which backs the car up from rest, as the brake button
// does), X changes gear, the shoulder buttons switch the camera and Start pauses and resumes (B, the
// back button, does what Escape does). The input manager reads the stick and triggers itself each
// frame, so the driving rules downstream stay those of the on-screen controls; like the keys they
// drive only while the play panel's controls are in the player's hands, and read at rest otherwise.
#pragma once

#include "platform/engine/Behaviour.h"

// What a controller asks of the driving controls this frame.
struct PadDriving {
    float steer = 0.0f; // -1 (full left) .. 1 (full right)
    float gas = 0.0f;   // 0 .. 1
    float brake = 0.0f; // 0 .. 1
    bool operator==(const PadDriving&) const = default;
};

// A stick resting slightly off centre must not steer, nor a trigger resting slightly in drive.
inline constexpr float kPadStickDeadZone = 0.15f;
inline constexpr float kPadTriggerDeadZone = 0.05f;

// The stick's x and the two triggers to driving values: inside its dead zone a control reads 0, and
// beyond it the rest of its travel is spread over 0 .. 1, so leaving the dead zone gives no jump.
PadDriving PadDrivingFrom(float stickX, float rightTrigger, float leftTrigger);

class GamepadDrivingControls : public Behaviour {
    PARKYARD_BEHAVIOUR(GamepadDrivingControls)
public:
    // This frame's stick and triggers through the dead zones; at rest while the controls are not
    // in the player's hands.
    static PadDriving Current();
    // The buttons: gear, views and pause.
    void Update() override;
};
