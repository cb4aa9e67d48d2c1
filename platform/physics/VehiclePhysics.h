// The vehicle physics component of a car: four ray wheels on the car's rigid body that turn steer,
// throttle, brake and handbrake inputs into wheel forces, and move the wheel models to match. Needs a
// Rigidbody on the same object; the wheels are placed where their models sit when they are set.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/physics/VehicleTuning.h"

#include <array>
#include <memory>

class Rigidbody;
class btRaycastVehicle;
class btVehicleRaycaster;

struct VehicleWheel {
    Handle<GameObject> visual; // the wheel's model; its local pose follows suspension, steering and rolling
    float radius = 0.0f;       // metres
    // Read back after each physics step.
    bool isGrounded = false;
    float steerAngle = 0.0f;    // degrees, positive turns right
    float rollAngle = 0.0f;     // degrees in [0, 360), growing while the car rolls forwards
    float compression = 0.0f;   // metres the spring is pushed in from its rest length
    Vector3 contactPoint{0.0f}; // world, where the wheel meets the ground while grounded

private:
    friend class VehiclePhysics;
    Vector3 restPosition{0.0f};          // wheel centre with the spring unloaded, in the car's body space
    Quaternion restRotation{1, 0, 0, 0}; // the model's rotation relative to the car when it was set
    bool isSet = false;
};

class VehiclePhysics : public Component {
public:
    static constexpr int FrontLeft = 0;
    static constexpr int FrontRight = 1;
    static constexpr int RearLeft = 2;
    static constexpr int RearRight = 3;

    VehiclePhysics();
    ~VehiclePhysics() override;

    // Inputs, written by game code and clamped at each physics step: steer -1 (full left) … 1 (full
    // right); throttle -1 … 1, negative driving backwards; brake and handbrake 0 … 1.
    float steerInput = 0.0f;
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float handbrakeInput = 0.0f;

    VehicleTuning tuning;
    // The car's engine-sound object, for the game to switch and pitch.
    Handle<GameObject> engineSound;

    // Signed speed along the car's forward axis, metres per second (negative while backing up).
    float speed() const;
    // Front-left, front-right, rear-left, rear-right.
    const std::array<VehicleWheel, 4>& wheels() const { return wheels_; }

    // Makes `visual` wheel `index` (FrontLeft … RearRight) with `radius` metres: the wheel hangs where
    // the model sits now, with its spring unloaded.
    void SetWheel(int index, GameObject* visual, float radius);

    // Sets the car upright with its heading kept, lifts it 1.6 m and clears both velocities.
    void ResetVehicle();

protected:
    void OnActivation(bool activeInHierarchy) override;

private:
    friend class PhysicsWorld;

    // Called by the physics world around each step.
    void ApplyInputs(float dt);
    void UpdateWheels();
    bool Build(); // false until the body and all four wheels are ready
    void Release();
    void ClampInputs();

    std::array<VehicleWheel, 4> wheels_;
    Rigidbody* body_ = nullptr; // while built
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    bool registered_ = false;
    bool warnedUnready_ = false;
    bool warnedNaN_ = false;
};
