// An arrow that points at the current parking spot and a label with the distance to it.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string>

class Text;

// The label for a distance in metres: truncated to whole metres, followed by "m".
std::string DistanceLabelText(float metres);

class ParkingDirectionPointerManager : public Behaviour {
    PARKYARD_BEHAVIOUR(ParkingDirectionPointerManager)
public:
    Transform* lookAtTarget = nullptr; // the current spot; set when a level is built
    Text* distanceLabel = nullptr;

    void Update() override;

    static void Describe(TypeBuilder<ParkingDirectionPointerManager>& t);
};
