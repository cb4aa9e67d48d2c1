// The hand-over values' table, so scripts can set up a run directly.
#include "core/MainMenuManager.h"

void MainMenuManager::Describe(TypeBuilder<MainMenuManager>& t) {
    t.StaticField("selectedMode", &selectedMode);
    t.StaticField("selectedLevel", &selectedLevel);
    t.StaticField("isRecordingMode", &isRecordingMode);
    t.StaticField("playerName", &playerName);
    t.StaticField("opponentName", &opponentName);
    t.StaticField("isComingFromGamePlay", &isComingFromGamePlay);
    t.StaticField("showAppOpenOnMenu", &showAppOpenOnMenu);
}

PARKYARD_REGISTER(MainMenuManager);
