// The on-screen steering wheel the player turns with one finger, as an alternative to the steer
// buttons. For now only its published steer value; the wheel's turning comes in later.
#pragma once

#include "platform/engine/Behaviour.h"

class SteeringWheel : public Behaviour {
    PARKYARD_BEHAVIOUR(SteeringWheel)
public:
    float input = 0.0f; // published steer value, -1 (full left) .. 1 (full right), in steps of 0.01
};
