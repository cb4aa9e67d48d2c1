// A turntable, such as a car on show: it spins slowly on its own, and a finger dragged across the
// screen turns it; the idle spin then carries on in the direction of the last drag.
#pragma once

#include "platform/engine/Behaviour.h"

class OrbitObject : public Behaviour {
    PARKYARD_BEHAVIOUR(OrbitObject)
public:
    static constexpr float kIdleDegreesPerSecond = 5.0f;
    static constexpr float kMaxDragPixels = 300.0f; // a faster drag in one frame counts as this
    static constexpr float kDragFactor = 5.0f;      // degrees per second per pixel of a frame's drag

    int rotDir = 1; // direction of the idle spin about the vertical axis, 1 or -1

    void Update() override;

    // Degrees to turn this frame for a drag of `dx` pixels over `dt` seconds.
    static float DragTurn(float dx, float dt);

    static void Describe(TypeBuilder<OrbitObject>& t);
};
