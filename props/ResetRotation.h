// A prop that returns to the pose it started in whenever a level restarts: a barrier arm left up, a
// cone knocked over. It listens for the restart only while enabled.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class ResetRotation : public Behaviour {
    PARKYARD_BEHAVIOUR(ResetRotation)
public:
    Vector3 rotation{0.0f}; // local Euler angles when it started, degrees
    Vector3 position{0.0f}; // local position when it started, metres

    // Back to the remembered pose: the rotation first, then the position. A loose prop also stops, so
    // it stays where it was put.
    void OnResetBarrierRotation();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<ResetRotation>& t);

private:
    bool remembered_ = false; // Start has run; before that there is no pose to go back to
    int listener_ = 0;        // id in RunEvents::ResetBarriersRotation while enabled
};
