// One level's group of scene objects: where the player's car starts and the level's parking spot.
#pragma once

#include "platform/engine/Behaviour.h"

class ParkingPointController;

class LevelDesignDetails : public Behaviour {
    PARKYARD_BEHAVIOUR(LevelDesignDetails)
public:
    Transform* startPoint = nullptr; // position and heading at which the player's car starts
    ParkingPointController* parkingPointController = nullptr;
};
