// The driving aids' row of the settings panel, in the menu and in a run alike: a switch for the
// parking sensors, one for the reverse guide lines and one for the camera's pull-in at walls. The
// aids read their switches every frame, so a change on a run's panel shows at once.
#pragma once

#include "platform/engine/Behaviour.h"

class Toggle;

class DrivingAidsSettings : public Behaviour {
    PARKYARD_BEHAVIOUR(DrivingAidsSettings)
public:
    Toggle* sensorsToggle = nullptr;
    Toggle* guidesToggle = nullptr;
    Toggle* cameraPullToggle = nullptr;

    // The switches from "AID_SENSORS", "AID_GUIDES" and "AID_CAMERA_PULL".
    void Start() override;
    void OnToggle_Sensors(bool isOn);
    void OnToggle_Guides(bool isOn);
    void OnToggle_CameraPull(bool isOn);

    static void Describe(TypeBuilder<DrivingAidsSettings>& t);
};
