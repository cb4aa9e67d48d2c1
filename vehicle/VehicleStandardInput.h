// Sits on each player car beside its vehicle physics component and, every physics step, writes the
// input manager's steer, throttle and brake into it after the gear and the forward/reverse rule.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/input/KeyCode.h"

#include <string>

class VehiclePhysics;

struct ThrottleAndBrake {
    float throttle = 0.0f; // -1..1, negative drives backwards
    float brake = 0.0f;    // 0..1
    bool operator==(const ThrottleAndBrake&) const = default;
};

// The forward/reverse rule. `forward` is the gas pedal times the gear (negative in reverse), `brake`
// the brake pedal, `speed` the car's signed forward speed in metres per second. With `continuous`
// the brake pedal backs up a car at rest and gas against a backward roll brakes; without it a held
// Control key (`controlHeld`) turns the brake pedal into reverse throttle.
ThrottleAndBrake ThrottleAndBrakeFor(float forward, float brake, float speed, bool continuous,
                                     bool controlHeld);

class VehicleStandardInput : public Behaviour {
    PARKYARD_BEHAVIOUR(VehicleStandardInput)
public:
    VehiclePhysics* target = nullptr;        // the component written; the one on this object if unset
    bool continuousForwardAndReverse = true; // selects the forward/reverse rule
    std::string handbrakeAxis = "Jump";      // input axis read as handbrake, 0..1
    KeyCode resetVehicleKey = KeyCode::Return;
    bool m_doReset = false;  // a reset waits for the next physics step
    float steerInput = 0.0f; // last steer value taken from the input manager

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    static void Describe(TypeBuilder<VehicleStandardInput>& t);

private:
    // The car's body is frozen in place on every axis; a reset then is ignored.
    bool IsCarFrozen() const;
};
