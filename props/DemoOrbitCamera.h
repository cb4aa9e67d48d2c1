// Circles its object around a point of the yard at a fixed height, always looking at that point.
#pragma once

#include "platform/engine/Behaviour.h"

class DemoOrbitCamera : public Behaviour {
    PARKYARD_BEHAVIOUR(DemoOrbitCamera)
public:
    Vector3 target{0.0f};
    float radius = 16.0f; // metres
    float height = 7.0f;  // metres above the target
    float degreesPerSecond = 6.0f;
    float angle = 200.0f; // degrees around the target, 180 looks along +Z

    void LateUpdate() override;
};
