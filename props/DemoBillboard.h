// Keeps its object turned the way the drawing camera looks, so a name tag reads from anywhere.
#pragma once

#include "platform/engine/Behaviour.h"

class DemoBillboard : public Behaviour {
    PARKYARD_BEHAVIOUR(DemoBillboard)
public:
    void LateUpdate() override;
};
