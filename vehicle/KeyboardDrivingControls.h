// On a desktop the keyboard plays the on-screen controls: arrows or WASD hold the pedals and steer
// buttons, G changes gear, C and V switch the camera, Escape pauses and resumes. Keys press and
// release the same operations the buttons call, so every driving rule stays the same.
#pragma once

#include "platform/engine/Behaviour.h"

class KeyboardDrivingControls : public Behaviour {
    PARKYARD_BEHAVIOUR(KeyboardDrivingControls)
public:
    void Update() override;

private:
    // Whether a key pair held each control last frame; only changes press or release, so the
    // on-screen buttons keep working while no key moves.
    bool gasHeld_ = false;
    bool brakeHeld_ = false;
    bool rightHeld_ = false;
    bool leftHeld_ = false;
};
