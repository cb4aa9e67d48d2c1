// The driving aids' arithmetic.
#include "vehicle/DrivingAidRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
} // namespace

float SensorBeepInterval(float distance) {
    if (std::isnan(distance) || distance >= kSensorRange) return kInfinity;
    if (distance < kSensorSteady) return 0.0f;
    float t = (distance - kSensorSteady) / (kSensorRange - kSensorSteady);
    return kFastestBeep + (kSlowestBeep - kFastestBeep) * t;
}

int SensorLevel(float distance) {
    if (std::isnan(distance) || distance >= kSensorRange) return 0;
    if (distance >= 1.0f) return 1;
    if (distance >= 0.6f) return 2;
    if (distance >= kSensorSteady) return 3;
    return 4;
}

float SensorFill(float distance) {
    if (std::isnan(distance)) return 0.0f;
    return std::clamp(1.0f - distance / kSensorRange, 0.0f, 1.0f);
}

float TurnCentreX(const WheelBase& car, float steerDegrees) {
    float angle = std::fabs(steerDegrees) * Mathf::Deg2Rad;
    if (angle < 1e-4f) return std::copysign(kInfinity, steerDegrees);
    // the inner rear wheel, on the side the car turns to, circles at wheelbase / tan(steer)
    float fromInnerWheel = car.wheelbase / std::tan(angle);
    return std::copysign(0.5f * car.track + fromInnerWheel, steerDegrees);
}

Vector2 RearWheelAfterReversing(const WheelBase& car, float steerDegrees, int side, float travel) {
    float wheelX = side < 0 ? -0.5f * car.track : 0.5f * car.track;
    // the axle's middle reaches the bumper line first, then travels on
    float arc = (car.rearAxleZ - car.rearBumperZ) + travel;
    float centreX = TurnCentreX(car, steerDegrees);
    if (std::isinf(centreX)) return {wheelX, car.rearAxleZ - arc};
    // Backing up turns the car about the centre by -arc / radius (yaw, positive to the right); the
    // wheel sits on the axle line at (wheelX - centreX) from the centre.
    float turn = -arc / centreX;
    float along = wheelX - centreX;
    return {centreX + along * std::cos(turn), car.rearAxleZ - along * std::sin(turn)};
}

CameraArm NextCameraArm(CameraArm arm, float wanted, float clear, float dt) {
    if (!arm.pulled && !(clear < wanted)) return {wanted, false};
    float current = arm.pulled ? arm.length : wanted;
    float limit = std::max(kShortestArm, std::min(wanted, clear));
    if (limit < current) return {std::max(limit, current - kArmPullInSpeed * dt), true};
    float length = std::min(limit, current + kArmEaseOutSpeed * dt);
    if (length >= wanted - 1e-4f) return {wanted, false};
    return {length, true};
}
