// The demo's interface: a level label, a lives bar, a countdown ring and pedal buttons, handed to
// the renderer each frame as a draw list in window pixels.
#pragma once

#include "platform/engine/Behaviour.h"

class DemoHud : public Behaviour {
    PARKYARD_BEHAVIOUR(DemoHud)
public:
    float countdownSeconds = 60.0f;

    void LateUpdate() override;
};
