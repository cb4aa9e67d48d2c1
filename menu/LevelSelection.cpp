/*
 * Keeps at most one level screen on, picked by its mode number.
 */
#include "menu/LevelSelection.h"

#include "menu/LevelButtonsUIManager.h"

void LevelSelection::ShowLevelsOf(int mode) {
    // The position is the mode number: 3 picks uiManager_TTM, so another order would open the
    // wrong screen.
    LevelButtonsUIManager* screens[] = {uiManager_BM, uiManager_EM, uiManager_REM, uiManager_TTM,
                                        uiManager_FMM};
    for (auto* screen : screens)
        if (screen) screen->gameObject()->SetActive(false);
    if (mode >= 0 && mode < 5 && screens[mode]) screens[mode]->gameObject()->SetActive(true);
}

void LevelSelection::Describe(TypeBuilder<LevelSelection>& t) {
    t.Op("ShowLevelsOf", &LevelSelection::ShowLevelsOf);
}

PARKYARD_REGISTER(LevelSelection);
