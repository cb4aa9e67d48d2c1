// A level screen: one mode's levels as pages of ten cells, arrows between the pages, the offer to
// unlock the lowest locked level for an advert and the pop-up that confirms it. The five screens share
// this design; what differs between them is the family data each one's type sets.
#pragma once

#include "core/GameModes.h"
#include "core/LevelsData_SO.h"
#include "menu/MenuRules.h"
#include "services/RewardHandlers.h"

#include "platform/engine/Behaviour.h"

#include <memory>
#include <vector>

class Button;
class LevelButton;
class LevelUnlock_AD;
class Text;

struct LevelScreenFamily {
    GameModes mode = GameModes::beginner;
    bool lastLevelFromData = false;   // the last level is the expert table's length - 1, read on waking
    bool fullSetupAfterUnlock = true; // false: an advert unlock only redraws, the offer stays hidden
};

class LevelButtonsUIManager : public Behaviour {
    PARKYARD_BEHAVIOUR(LevelButtonsUIManager)
public:
    explicit LevelButtonsUIManager(LevelScreenFamily family = {}) : family(family) {}

    LevelScreenFamily family;
    std::shared_ptr<LevelsData_SO> allLevelsData;
    int currentPage = 1;
    int lastPageNumber = 1;
    int pageOfLevelToPlay = 1;
    int elementsOnLastPage = 0;
    int firstLevelNumber = 1;
    int lastLevelNumber = 20;
    LevelUnlock_AD* levelUnlockAD_manager = nullptr;
    GameObject* levelUnlockPopUp = nullptr;
    Text* levelUnlockInfoField = nullptr;
    Button* previousArrowButton = nullptr;
    Button* nextArrowButton = nullptr;
    std::vector<LevelButton*> all_levelButtons; // display order, one page's worth

    // Takes the rewards of adverts watched to unlock this mode's next level, while the screen exists.
    void Awake() override;
    void OnEnable() override;

    void SetupLevel();
    void UpdateView();
    void GotoNextPage();
    void GotoPreviousPage();
    void SetUnlockAdPanel(int current_locked_level);
    // A rewarded advert for this screen was watched to its end: the next level opens.
    void OnAD_WatchedCompletely();
    void CloseUnlockPopUp();

    static void Describe(TypeBuilder<LevelButtonsUIManager>& t);

private:
    int LockedLevel() const;
    // Counts the pages for `locked` into the fields; the page of the level to play is returned only.
    LevelPages CountPages(int locked);
    // The page that holds the level to play, or the last page (never before page 1).
    void TurnToLevelToPlay(int locked);
    int totalAvailableLevels_ = 0;
    RewardHandlerLink reward_;
};

// The five screens by the mode they show.
class BM_LevelButtonsUIManager final : public LevelButtonsUIManager {
    PARKYARD_BEHAVIOUR(BM_LevelButtonsUIManager)
public:
    using BaseType = LevelButtonsUIManager;
    BM_LevelButtonsUIManager() : LevelButtonsUIManager({GameModes::beginner, false, true}) {}
};
class EM_LevelButtonsUIManager final : public LevelButtonsUIManager {
    PARKYARD_BEHAVIOUR(EM_LevelButtonsUIManager)
public:
    using BaseType = LevelButtonsUIManager;
    EM_LevelButtonsUIManager() : LevelButtonsUIManager({GameModes::expert, true, true}) {}
};
class REM_LevelButtonsUIManager final : public LevelButtonsUIManager {
    PARKYARD_BEHAVIOUR(REM_LevelButtonsUIManager)
public:
    using BaseType = LevelButtonsUIManager;
    REM_LevelButtonsUIManager() : LevelButtonsUIManager({GameModes::reverseExpert, true, true}) {}
};
class TTM_LevelButtonsUIManager final : public LevelButtonsUIManager {
    PARKYARD_BEHAVIOUR(TTM_LevelButtonsUIManager)
public:
    using BaseType = LevelButtonsUIManager;
    TTM_LevelButtonsUIManager() : LevelButtonsUIManager({GameModes::timetrial, true, true}) {}
};
class FMM_LevelButtonsUIManager final : public LevelButtonsUIManager {
    PARKYARD_BEHAVIOUR(FMM_LevelButtonsUIManager)
public:
    using BaseType = LevelButtonsUIManager;
    FMM_LevelButtonsUIManager() : LevelButtonsUIManager({GameModes::aiMultiplayer, true, false}) {}
};
