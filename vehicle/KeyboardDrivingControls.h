// On a desktop the keyboard plays the on-screen controls: arrows or WASD hold the pedals and steer
// buttons, G changes gear, C and V switch the camera, Escape (or a controller's B, the other back
// button) pauses and resumes (Return, read by the car's input adapter, sets a stuck car back on its
// wheels). Keys press and release the same operations the buttons call, so every driving rule stays
// the same. They drive only while the play panel's controls are in the player's hands: not under
// another panel nor behind the tutorial.
#pragma once

#include "platform/engine/Behaviour.h"

class MobileInputManager;

class KeyboardDrivingControls : public Behaviour {
    PARKYARD_BEHAVIOUR(KeyboardDrivingControls)
public:
    void Update() override;

private:
    // Presses and releases the controls after the keys; while the controls are not `live` every
    // control the keys hold is released, so that a key still held presses again on their return.
    void FollowDrivingKeys(MobileInputManager& input, bool live);

    // Whether the keyboard holds each control down; only changes press or release, so the on-screen
    // buttons keep working while no key moves.
    bool gasHeld_ = false;
    bool brakeHeld_ = false;
    bool rightHeld_ = false;
    bool leftHeld_ = false;
};
