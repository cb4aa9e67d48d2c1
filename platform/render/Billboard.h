// Keeps its object turned the way the drawing camera looks, so a name tag above a car reads from
// wherever the camera stands.
#pragma once

#include "platform/engine/Behaviour.h"

class Billboard : public Behaviour {
    PARKYARD_BEHAVIOUR(Billboard)
public:
    void LateUpdate() override;
};
