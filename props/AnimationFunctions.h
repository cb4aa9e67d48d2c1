// Operations that an animation's events call on the animated object, such as hiding it once a
// one-off effect has played.
#pragma once

#include "platform/engine/Behaviour.h"

class AnimationFunctions : public Behaviour {
    PARKYARD_BEHAVIOUR(AnimationFunctions)
public:
    // Deactivates the object that carries this behaviour.
    void DisableThisObject();

    static void Describe(TypeBuilder<AnimationFunctions>& t);
};
