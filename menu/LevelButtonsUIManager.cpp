/*
 * Drives one mode's level screen. On each opening SetupLevel reads the lowest locked level from
 * ProgressStore, picks the page, decides on the advert offer and lets UpdateView draw the cells.
 * The arrows change currentPage and call UpdateView alone, which leaves the offer and the pop-up
 * as they are. A watched advert raises the stored level by one and redraws from it. The page and
 * cell arithmetic comes from the menu rules, and family holds what differs between modes.
 */
#include "menu/LevelButtonsUIManager.h"

#include "core/ProgressKeys.h"
#include "menu/LevelButton.h"
#include "menu/LevelUnlock_AD.h"
#include "menu/MenuRules.h"
#include "services/AdRules.h"

#include "platform/storage/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
void SetActive(GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
void SetActive(Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}
} // namespace

// The stored number is the first level still locked; the default of 2 leaves level 1 open in a
// mode never played.
int LevelButtonsUIManager::LockedLevel() const {
    return ProgressStore::GetInt(CurrentLockedLevelKey(family.mode), 2);
}

void LevelButtonsUIManager::Awake() {
    // A mode without an unlock purpose registers no handler, so no advert reward reaches its
    // screen.
    if (std::optional<RewardedAdPurpose> purpose = LevelUnlockPurpose(static_cast<int>(family.mode)))
        reward_ = RewardHandlers::Register(*purpose, [this] { OnAD_WatchedCompletely(); });
    // Must be settled before SetupLevel counts pages. A table of 21 entries makes 20 the last
    // level; without the data the preset number stays.
    if (family.lastLevelFromData && allLevelsData)
        lastLevelNumber = static_cast<int>(allLevelsData->allExpertLevelsInfo.size()) - 1;
}

void LevelButtonsUIManager::OnEnable() {
    // a notice left showing when the screen went is old news when it opens again
    if (levelUnlockAD_manager) SetActive(levelUnlockAD_manager->adNotAvailableInfo, false);
    SetupLevel();
}

LevelPages LevelButtonsUIManager::CountPages(int locked) {
    LevelPages pages = LevelPagesFor(firstLevelNumber, lastLevelNumber, locked);
    totalAvailableLevels_ = pages.totalAvailableLevels;
    lastPageNumber = pages.lastPageNumber;
    elementsOnLastPage = pages.elementsOnLastPage;
    return pages;
}

void LevelButtonsUIManager::TurnToLevelToPlay(int locked) {
    LevelPages pages = CountPages(locked);
    pageOfLevelToPlay = pages.pageOfLevelToPlay;
    currentPage = OpeningPage(pages);
}

void LevelButtonsUIManager::SetupLevel() {
    const int locked = LockedLevel();
    TurnToLevelToPlay(locked);
    if (OffersUnlock(locked, lastLevelNumber)) {
        // Filled before it is shown, so the panel appears with the current level.
        SetUnlockAdPanel(locked);
        SetActive(levelUnlockAD_manager, true);
    } else {
        SetActive(levelUnlockAD_manager, false);
    }
    SetActive(levelUnlockPopUp, false);
    UpdateView();
}

// Reads the locked level afresh and recounts the pages, but keeps currentPage, so it can redraw
// after a page turn or an unlock.
void LevelButtonsUIManager::UpdateView() {
    const int locked = LockedLevel();
    CountPages(locked);
    std::vector<LevelCell> cells = LevelCellsOf(firstLevelNumber, lastLevelNumber, locked, currentPage);
    // Button i shows cell i; the shorter of the two lists ends the loop.
    for (size_t i = 0; i < all_levelButtons.size() && i < cells.size(); ++i) {
        LevelButton* button = all_levelButtons[i];
        if (!button) continue;
        const LevelCell& cell = cells[i];
        button->gameObject()->SetActive(cell.state != LevelCellState::hidden);
        if (cell.state == LevelCellState::hidden) continue;
        button->SetLabel(cell.number);
        // Goes before SetStars, which hides the star row by the locked state set here.
        button->SetState(cell.state == LevelCellState::locked, cell.state == LevelCellState::toPlay);
        button->SetStars(ProgressStore::GetInt(keys::Stars(family.mode, cell.number), 0));
    }
    PageArrows arrows = PageArrowsFor(currentPage, lastPageNumber);
    SetActive(previousArrowButton, arrows.previous);
    SetActive(nextArrowButton, arrows.next);
}

// Relies on UpdateView to show this arrow only where another page follows.
void LevelButtonsUIManager::GotoNextPage() {
    ++currentPage;
    UpdateView();
}

void LevelButtonsUIManager::GotoPreviousPage() {
    --currentPage;
    UpdateView();
}

void LevelButtonsUIManager::SetUnlockAdPanel(int current_locked_level) {
    if (levelUnlockAD_manager) levelUnlockAD_manager->SetData(current_locked_level);
}

void LevelButtonsUIManager::OnAD_WatchedCompletely() {
    // With 7 stored, 8 is written: level 7 opens, and the pop-up below is given locked - 1, which
    // is 7.
    const int locked = LockedLevel() + 1;
    ProgressStore::SetInt(CurrentLockedLevelKey(family.mode), locked);
    SetActive(levelUnlockAD_manager, false);
    // The full setup may bring the offer back for the next locked level. The other branch turns
    // the page and redraws, so the offer stays hidden until SetupLevel runs again, as it does on
    // the next opening.
    if (family.fullSetupAfterUnlock) {
        SetupLevel();
    } else {
        TurnToLevelToPlay(locked);
        UpdateView();
    }
    if (levelUnlockInfoField) levelUnlockInfoField->text = UnlockedText(locked - 1);
    // Shown last, because SetupLevel hides the pop-up.
    SetActive(levelUnlockPopUp, true);
}

void LevelButtonsUIManager::CloseUnlockPopUp() {
    SetActive(levelUnlockPopUp, false);
}

void LevelButtonsUIManager::Describe(TypeBuilder<LevelButtonsUIManager>& t) {
    t.Field("currentPage", &LevelButtonsUIManager::currentPage);
    t.Field("lastPageNumber", &LevelButtonsUIManager::lastPageNumber);
    t.Field("pageOfLevelToPlay", &LevelButtonsUIManager::pageOfLevelToPlay);
    t.Field("elementsOnLastPage", &LevelButtonsUIManager::elementsOnLastPage);
    t.Field("firstLevelNumber", &LevelButtonsUIManager::firstLevelNumber);
    t.Field("lastLevelNumber", &LevelButtonsUIManager::lastLevelNumber);
    t.Op("SetupLevel", &LevelButtonsUIManager::SetupLevel);
    t.Op("UpdateView", &LevelButtonsUIManager::UpdateView);
    t.Op("GotoNextPage", &LevelButtonsUIManager::GotoNextPage);
    t.Op("GotoPreviousPage", &LevelButtonsUIManager::GotoPreviousPage);
    t.Op("SetUnlockAdPanel", &LevelButtonsUIManager::SetUnlockAdPanel);
    t.Op("OnAD_WatchedCompletely", &LevelButtonsUIManager::OnAD_WatchedCompletely);
    t.Op("CloseUnlockPopUp", &LevelButtonsUIManager::CloseUnlockPopUp);
}

PARKYARD_REGISTER(LevelButtonsUIManager);
PARKYARD_REGISTER(BM_LevelButtonsUIManager);
PARKYARD_REGISTER(EM_LevelButtonsUIManager);
PARKYARD_REGISTER(REM_LevelButtonsUIManager);
PARKYARD_REGISTER(TTM_LevelButtonsUIManager);
PARKYARD_REGISTER(FMM_LevelButtonsUIManager);
