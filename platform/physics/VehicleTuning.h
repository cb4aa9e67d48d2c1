// The handling of one car: steering, drive, brakes, suspension and grip. The defaults suit a small
// car of about 1200 kg in a parking yard; each car's scene builder may change them.
#pragma once

enum class DriveWheels { Front, Rear, All };

struct VehicleTuning {
    // Steering: the inner front wheel's lock at full steer input, degrees; the outer wheel follows
    // the turning circle (Ackermann).
    float maxSteerAngle = 35.0f;

    // Drive. The engine force is shared by the driven wheels and fades out over the last metre per
    // second below each top speed.
    DriveWheels driveWheels = DriveWheels::Front;
    float engineForce = 6000.0f;          // newtons at full throttle
    float maxForwardSpeed = 40.0f / 3.6f; // metres per second
    float maxReverseSpeed = 20.0f / 3.6f; // metres per second

    // Braking, in newtons over the braked wheels. Rolling resistance acts whenever there is no throttle:
    // it slows a coasting car and holds a standing one in place.
    float brakeForce = 12000.0f;    // all four wheels at full brake
    float handbrakeForce = 9000.0f; // rear wheels at full handbrake
    float rollingResistance = 1800.0f;

    // Suspension, per wheel. The rest length runs from the mount to the wheel centre with the spring
    // unloaded; the stiffness is per kilogram of car, so the ride does not change with the mass.
    float suspensionRestLength = 0.25f; // metres
    float suspensionTravel = 0.2f;      // metres the spring may compress
    float suspensionStiffness = 35.0f;  // newtons per metre per kilogram
    float suspensionDamping = 0.8f;     // fraction of critical damping

    // Tyres: grip is the friction coefficient of the tyre on the ground; roll influence the share of
    // the cornering force that leans the body (0 keeps it flat).
    float tyreGrip = 1.6f;
    float rollInfluence = 0.1f;
};
