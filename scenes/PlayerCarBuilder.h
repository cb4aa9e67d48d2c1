// The five player cars of the garage, built in code: hatchback, saloon, estate, pickup and sports
// car, each with its own body, weight and handling, its back lights, confetti, hit sparks, name tag,
// celebration camera and a collider at its rear.
#pragma once

#include "platform/engine/Math.h"
#include "platform/physics/VehicleTuning.h"
#include "platform/render/CarModel.h"

#include <string>

class GameObject;
class TextMesh;
class Transform;

struct PlayerCarDesign {
    std::string style; // "hatchback", "saloon", ...
    CarLook look;
    float mass = 1300.0f; // kilograms
    VehicleTuning tuning;
};

class PlayerCarBuilder {
public:
    static constexpr int kCarCount = 5;
    // The physics layer of the player cars: the AI car passes through it.
    static constexpr int kLayer = 8;

    // The design of car `index` (0 … kCarCount - 1), in garage order.
    static PlayerCarDesign Spec(int index);
    // The body of car `index` alone, as the yard sees it but without physics, sound or effects: for
    // the showroom.
    static CarParts BuildModel(int index, const std::string& name, Transform* parent = nullptr);
    // The diameter in metres of the circle the outer front wheel runs on at full lock.
    static float TurningCircle(int index);
    // Builds car `index` as an inactive scene root named `name`, tagged "Player", at the origin.
    static GameObject* Build(int index, const std::string& name);
    // The name tag over a car, `height` metres up, inactive, named "playerTagForMultiplayer" with its
    // texts "tag_tm_bg" (a dark shadow) and "tag_tm".
    static GameObject* NameTag(Transform* car, float height, TextMesh*& shadowText, TextMesh*& frontText);
};
