// The settings panel's "GHOST" switch, in the menu and in a run alike: whether the ghost of the best
// drive rides along from the next level start on ("GHOST_SHOWN").
#pragma once

#include "platform/engine/Behaviour.h"

class Toggle;

class GhostSettings : public Behaviour {
    PARKYARD_BEHAVIOUR(GhostSettings)
public:
    Toggle* ghostToggle = nullptr;

    void Start() override;
    void OnToggle_Ghost(bool isOn);

    static void Describe(TypeBuilder<GhostSettings>& t);
};
