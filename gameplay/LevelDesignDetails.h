// One level's group of scene objects: where the player's car starts, the level's parking spot and,
// on the expert layouts, the finish line of the AI race.
#pragma once

#include "platform/engine/Behaviour.h"

class ParkingPointController;

class LevelDesignDetails : public Behaviour {
    PARKYARD_BEHAVIOUR(LevelDesignDetails)
public:
    Transform* startPoint = nullptr; // position and heading at which the player's car starts
    ParkingPointController* parkingPointController = nullptr;
    // The AI race's finish line (with GameComplete), or none. The other modes share the layout and
    // must be won by parking, so the line is shown only while the group plays the AI race.
    GameObject* finishLine = nullptr;
};
