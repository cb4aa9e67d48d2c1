// The sample car: a plain 1200 kg box on four wheels with the vehicle component's own tuning, built
// without the game's garage so the engine's physics can be proved, shown and measured on its own.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehiclePhysics.h"

#include <array>
#include <string>

// Its geometry, for a world built without our layer to match it.
namespace sample_car {
inline constexpr float kMass = 1200.0f;              // kilograms
inline const Vector3 kBodySize{1.8f, 1.0f, 4.2f};    // the chassis box, metres
inline const Vector3 kBodyCentre{0.0f, 0.95f, 0.0f}; // of the box, from the car's origin
inline const Vector3 kCentreOfMass{0.0f, 0.45f, 0.0f};
// Wheel centres from the origin under unloaded springs: front left, front right, rear left, rear right.
inline const std::array<Vector3, 4> kWheels{Vector3{-0.8f, 0.35f, 1.3f}, Vector3{0.8f, 0.35f, 1.3f},
                                            Vector3{-0.8f, 0.35f, -1.3f}, Vector3{0.8f, 0.35f, -1.3f}};
inline constexpr float kWheelRadius = 0.35f; // metres
} // namespace sample_car

struct TestCar {
    GameObject* root;
    Rigidbody* body;
    VehiclePhysics* vehicle;
};
// The sample car named `name` and tagged "Player", its origin on the ground under unloaded springs at
// `position`, facing +Z turned by `yaw` degrees.
TestCar MakeCar(Vector3 position, float yaw = 0.0f, const std::string& name = "Car");
