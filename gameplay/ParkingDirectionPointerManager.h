// An arrow that points at the current parking spot and a label with the distance to it.
#pragma once

#include "core/VehicleTypes.h"

#include "platform/engine/Behaviour.h"

#include <string>

class GameObject;
class Text;

// The label for a distance in metres: truncated to whole metres, followed by "m".
std::string DistanceLabelText(float metres);

// Whether the arrow over the car is drawn in `view`. From the side views it stands at the camera's
// own height and sweeps across the sky; once the level is won the spot lies under the car, so the
// arrow would point down through the roof.
bool PointerArrowShown(CameraType view, bool levelCompleted);

class ParkingDirectionPointerManager : public Behaviour {
    PARKYARD_BEHAVIOUR(ParkingDirectionPointerManager)
public:
    Transform* lookAtTarget = nullptr; // the current spot; set when a level is built
    Text* distanceLabel = nullptr;
    GameObject* arrow = nullptr; // the drawn arrow, a child: hidden while PointerArrowShown says so

    void Update() override;

    static void Describe(TypeBuilder<ParkingDirectionPointerManager>& t);
};
