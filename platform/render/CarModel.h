// A car built from boxes and cylinders: body, cabin with glass all round, bumpers, head and back lights,
// and four wheels as separate child objects (so the vehicle physics can turn and spin them). The car
// faces +Z with its origin on the ground midway between the axles. Cars of the same look share
// meshes and materials, so a row of parked cars costs a few instanced draws.
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Material.h"

#include <array>
#include <memory>
#include <string>

class GameObject;
class Transform;

struct CarLook {
    Color bodyColor{0.80f, 0.10f, 0.08f, 1.0f};
    float length = 4.2f; // metres, bumper to bumper
    float width = 1.8f;
    float bodyHeight = 0.62f; // the lower body, from its floor
    float cabinHeight = 0.55f;
    float rideHeight = 0.28f; // ground to the body's floor
    float wheelRadius = 0.34f;
    float wheelWidth = 0.24f;
    float wheelBase = 2.6f; // front axle to rear axle
    // Shared with other cars when set; otherwise each car gets its own, so one car's brake lights
    // light nothing else.
    std::shared_ptr<Material> backLightMaterial;
};

struct CarParts {
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* cabin = nullptr;
    // Front left, front right, rear left, rear right; each spins about its local X axis.
    std::array<GameObject*, 4> wheels{};
    GameObject* headLights = nullptr;
    GameObject* backLights = nullptr;
    // Main texture "BackLight"; switch "_EmissionMap" and "_EmissionColor" to light the lamps.
    std::shared_ptr<Material> backLightMaterial;
};

class CarModel {
public:
    // Creates the car's objects (registering the yard textures it needs) under `parent`, or as a
    // root of the scene being built.
    static CarParts Build(const std::string& name, const CarLook& look = {}, Transform* parent = nullptr);
    // The look of an unlit back light, for game code that switches it off again.
    static Color NoEmission() { return Color::Black(); }
    static Color FullEmission() { return {1.6f, 1.6f, 1.6f, 1.0f}; }
};
