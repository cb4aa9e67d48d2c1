// The level selection: one level screen per playable mode, of which it shows the one asked for.
#pragma once

#include "platform/engine/Behaviour.h"

class LevelButtonsUIManager;

class LevelSelection : public Behaviour {
    PARKYARD_BEHAVIOUR(LevelSelection)
public:
    LevelButtonsUIManager* uiManager_BM = nullptr;
    LevelButtonsUIManager* uiManager_EM = nullptr;
    LevelButtonsUIManager* uiManager_REM = nullptr;
    LevelButtonsUIManager* uiManager_TTM = nullptr;
    LevelButtonsUIManager* uiManager_FMM = nullptr;

    // Hides every screen, then shows that of `mode` (0 … 4); any other mode shows none.
    void ShowLevelsOf(int mode);

    static void Describe(TypeBuilder<LevelSelection>& t);
};
