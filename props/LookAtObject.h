// Keeps an object facing another one, world up kept up: a sign turned to the car, a watching camera.
#pragma once

#include "platform/engine/Behaviour.h"

class LookAtObject : public Behaviour {
    PARKYARD_BEHAVIOUR(LookAtObject)
public:
    Transform* target = nullptr; // what the object's forward axis points at; nothing happens without it

    void Update() override;
};
