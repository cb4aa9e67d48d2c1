// The driving aids' decisions as plain functions: how the parking sensors turn a distance into beeps
// and a bar, where the rear wheels go when the car backs up (the reverse guide lines), and how far the
// follow camera's arm may reach past walls and parked cars.
#pragma once

#include "platform/engine/Math.h"

// Parking sensors.
inline constexpr float kSensorRange = 1.5f;  // metres: the beeps start inside this
inline constexpr float kSensorSteady = 0.3f; // metres: a steady tone inside this
inline constexpr float kSensorReach = 3.0f;  // metres the sensors look out; also what "nothing seen" reads
inline constexpr float kSlowestBeep = 0.8f;  // seconds between beeps just inside the range
inline constexpr float kFastestBeep = 0.12f; // seconds between beeps just outside the steady tone

// Seconds from one beep to the next for a solid `distance` metres ahead of a bumper: none (infinity)
// from 1.5 m out; inside, 0.8 s falling in a straight line to 0.12 s at 0.3 m; 0 (the steady tone)
// closer than 0.3 m. A distance that is not a number counts as nothing seen.
float SensorBeepInterval(float distance);
// The bar's stage: 0 nothing within 1.5 m, then 1 (1.0..1.5 m), 2 (0.6..1.0 m), 3 (0.3..0.6 m) and
// 4, the steady tone, under 0.3 m.
int SensorLevel(float distance);
// The bar's fill: 0 at 1.5 m or more, rising in a straight line to 1 at touching.
float SensorFill(float distance);

// Reverse guide lines. Car space: x to the right, z forwards, metres from the car's origin.
struct WheelBase {
    float wheelbase = 2.6f; // front axle to rear axle
    float track = 1.6f;     // between the rear wheels' centres
    float rearAxleZ = -1.3f;
    float rearBumperZ = -2.1f;
};
// Where the turning circle's centre lies on the rear axle line (its x), for the inner front wheel
// turned `steerDegrees` (positive right), as the car's Ackermann steering sets the outer one: the inner
// rear wheel turns about it at wheelbase / tan(steer). Infinity (either sign) for a straight wheel.
float TurnCentreX(const WheelBase& car, float steerDegrees);
// The rear wheel on `side` (-1 left, +1 right), on the ground in the car's space as it stands now,
// after the car backs up `travel` metres past its bumper (arc length at the middle of the rear axle)
// with the steering held at `steerDegrees`: (x, z).
Vector2 RearWheelAfterReversing(const WheelBase& car, float steerDegrees, int side, float travel);

// Camera pull-in. The arm runs from a point over the car to where the view wants the camera.
struct CameraArm {
    float length = 0.0f; // metres, meaningful while pulled
    bool pulled = false; // shorter than the view wants
};
inline constexpr float kArmPullInSpeed = 25.0f; // metres per second the arm may shorten
inline constexpr float kArmEaseOutSpeed = 4.0f; // metres per second it may grow back
inline constexpr float kShortestArm = 0.5f;     // metres; the camera never comes closer than this

// The arm for this frame, `dt` seconds after `arm`: `wanted` is the view's length and `clear` how far
// the arm reaches before it would touch a solid (at least `wanted` when nothing is in the way). An
// unpulled arm with nothing in the way is exactly `wanted`; otherwise it shortens toward `clear` and
// grows back toward `wanted` no faster than the two speeds, so the camera never jumps.
CameraArm NextCameraArm(CameraArm arm, float wanted, float clear, float dt);
