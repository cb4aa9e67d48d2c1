// Constant motion: the object moves and turns at fixed rates along and about its own axes, every
// frame. Enough for a spinning sign, a drifting cloud, or a car driving a circle.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class TransformFunctions : public Behaviour {
    PARKYARD_BEHAVIOUR(TransformFunctions)
public:
    Vector3 movementValue{0.0f}; // velocity along the object's own axes, metres per second
    Vector3 rotationValue{0.0f}; // turn rate about the object's own axes (x, y, z), degrees per second

    // Moves first, then turns, by the frame's time.
    void Update() override;

    static void Describe(TypeBuilder<TransformFunctions>& t);
};
