// The aid switches of the settings panel.
#include "vehicle/DrivingAidsSettings.h"

#include "core/ProgressKeys.h"
#include "vehicle/DrivingAids.h"

#include "platform/ui/Toggle.h"

// Carries the three aid switches both ways between the progress store and the panel: Start fills
// the toggles from the store, and each handler writes its switch's new state back under that aid's
// key.
PARKYARD_REGISTER(DrivingAidsSettings);

void DrivingAidsSettings::Describe(TypeBuilder<DrivingAidsSettings>& t) {
    t.Op("OnToggle_Sensors", &DrivingAidsSettings::OnToggle_Sensors);
    t.Op("OnToggle_Guides", &DrivingAidsSettings::OnToggle_Guides);
    t.Op("OnToggle_CameraPull", &DrivingAidsSettings::OnToggle_CameraPull);
}

void DrivingAidsSettings::Start() {
    // Filled without notifying, so showing a stored value is not taken for a change and stored
    // again.
    if (sensorsToggle) sensorsToggle->SetIsOnWithoutNotify(DrivingAids::SensorsOn());
    if (guidesToggle) guidesToggle->SetIsOnWithoutNotify(DrivingAids::GuidesOn());
    if (cameraPullToggle) cameraPullToggle->SetIsOnWithoutNotify(DrivingAids::CameraPullOn());
}

void DrivingAidsSettings::OnToggle_Sensors(bool isOn) {
    DrivingAids::Set(keys::AidSensors, isOn);
}

void DrivingAidsSettings::OnToggle_Guides(bool isOn) {
    DrivingAids::Set(keys::AidGuides, isOn);
}

void DrivingAidsSettings::OnToggle_CameraPull(bool isOn) {
    DrivingAids::Set(keys::AidCameraPull, isOn);
}
