// The AI car of the race: a car of its own look (a racing livery with a stripe and a number) that
// replays a recorded drive. Its body is kinematic, so triggers such as the finish line see it, and it
// lies on a layer that the player cars pass through, since both start from the same point.
#pragma once

#include "platform/engine/Math.h"

#include <string>

class GameObject;

class AICarBuilder {
public:
    // The physics layer of the AI car; the gameplay scene makes it pass through PlayerCarBuilder::kLayer.
    static constexpr int kLayer = 9;
    // Where the car stands until a drive moves it, metres.
    static constexpr Vector3 kParked{0.0f, 0.0f, -400.0f};

    // Builds the AI car as an inactive scene root named `name`, tagged "AIVehicle", parked out of
    // the yard and beyond the fog: a race without a usable record leaves it there, where it can
    // neither cross a finish line nor stand in the player's way.
    static GameObject* Build(const std::string& name);
};
