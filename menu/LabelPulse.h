// A gentle beat on a widget, drawing the eye to the level to play next; while disabled the widget rests
// at its own size.
#pragma once

#include "platform/engine/Behaviour.h"

class LabelPulse : public Behaviour {
    PARKYARD_BEHAVIOUR(LabelPulse)
public:
    float period = 0.9f;  // seconds per beat
    float amount = 0.12f; // scale added at the top of a beat

    void Update() override;
    void OnDisable() override;
};
