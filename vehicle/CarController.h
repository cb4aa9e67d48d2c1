// A self-contained keyboard driver for a car: the "Horizontal" and "Vertical" axes steer and drive,
// Space brakes. Nothing else in the game refers to it; a test rig or a demo scene may carry it.
#pragma once

#include "platform/engine/Behaviour.h"

class Rigidbody;
class VehiclePhysics;

class CarController : public Behaviour {
    PARKYARD_BEHAVIOUR(CarController)
public:
    float maxSteeringAngle = 30.0f; // front wheel angle at full input, degrees
    float motorForce = 50.0f;       // motor torque of each front wheel at full input, newton-metres
    float brakeForce = 0.0f;        // brake torque of every wheel, newton-metres: 3000 while braking
    Rigidbody* mRb = nullptr;       // the car body, whose linear drag is switched
    float staticDrag = 0.5f;        // drag per second while the vertical input is not positive
    float movingDrag = 0.05f;       // drag per second while it is positive
    float horizontalInput = 0.0f;
    float verticalInput = 0.0f;
    float steerAngle = 0.0f; // last front wheel angle, degrees
    bool isBreaking = false; // Space is held
    // The four wheels: the component's ray wheels stand in for wheel colliders and move the visible
    // wheels themselves.
    VehiclePhysics* vehicle = nullptr;

    void FixedUpdate() override;

    static void Describe(TypeBuilder<CarController>& t);
};
