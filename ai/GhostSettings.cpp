/*
 * Start shows GhostCar's current setting on the switch, and OnToggle_Ghost passes a new choice
 * back to GhostCar.
 */
#include "ai/GhostSettings.h"

#include "ai/GhostCar.h"

#include "platform/ui/Toggle.h"

PARKYARD_REGISTER(GhostSettings);

void GhostSettings::Describe(TypeBuilder<GhostSettings>& t) {
    t.Op("OnToggle_Ghost", &GhostSettings::OnToggle_Ghost);
}

void GhostSettings::Start() {
    // Set without notifying, since the value came from GhostCar.
    if (ghostToggle) ghostToggle->SetIsOnWithoutNotify(GhostCar::Shown());
}

void GhostSettings::OnToggle_Ghost(bool isOn) {
    GhostCar::SetShown(isOn);
}
