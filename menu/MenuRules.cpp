/*
 * Turns plain level and mode numbers into what the menu shows and where its back key leads.
 * LevelPagesFor derives the page values of a level screen, OpeningPage picks the starting page
 * from them, and LevelCellsOf and PageArrowsFor describe a single page. The functions share no
 * state, so equal arguments give equal results.
 */
#include "menu/MenuRules.h"

LevelPages LevelPagesFor(int first, int last, int lockedLevel) {
    LevelPages p;
    p.totalAvailableLevels = last - first + 1;
    // Rounds up by adding 1 for a partly filled page: 25 levels give 2 + 1 = 3 pages, 20 give 2 +
    // 0.
    p.lastPageNumber =
        p.totalAvailableLevels / kLevelsPerPage + (p.totalAvailableLevels % kLevelsPerPage > 0);
    // This is 0, not 10, when the last page is full.
    p.elementsOnLastPage = p.totalAvailableLevels % kLevelsPerPage;
    int fromFirst = lockedLevel - first;
    // Rounding up finds the page of level L - 1, not of L: with first = 1, L = 11 gives 10 / 10 +
    // 0 = page 1 (level 10), and L = 12 gives 1 + 1 = page 2 (level 11).
    p.pageOfLevelToPlay = fromFirst / kLevelsPerPage + (fromFirst % kLevelsPerPage != 0);
    return p;
}

int OpeningPage(const LevelPages& pages) {
    int page =
        pages.lastPageNumber < pages.pageOfLevelToPlay ? pages.lastPageNumber : pages.pageOfLevelToPlay;
    // a locked level at or below the first (a hand-edited store) would count pages from 0 and show
    // levels before the first
    return page < 1 ? 1 : page;
}

std::vector<LevelCell> LevelCellsOf(int first, int last, int lockedLevel, int page) {
    std::vector<LevelCell> cells(kLevelsPerPage);
    for (int i = 0; i < kLevelsPerPage; ++i) {
        // With first = 1, page 2 runs from 1 + 10 + 0 = 11 to 20.
        int n = first + (page - 1) * kLevelsPerPage + i;
        cells[i].number = n;
        // Tested before the lock, because a number past the last level can also be at or above
        // lockedLevel and must still be hidden.
        if (n > last)
            cells[i].state = LevelCellState::hidden;
        else if (n >= lockedLevel)
            cells[i].state = LevelCellState::locked;
        else if (n == lockedLevel - 1)
            cells[i].state = LevelCellState::toPlay;
        else
            cells[i].state = LevelCellState::completed;
    }
    return cells;
}

PageArrows PageArrowsFor(int page, int lastPageNumber) {
    if (lastPageNumber == 1) return {};
    return {page != 1, page != lastPageNumber};
}

std::string UnlockOfferText(int level) {
    return "Watch AD\nTo Unlock Level number " + std::to_string(level);
}

std::string UnlockedText(int level) {
    return "LEVEL " + std::to_string(level) + " IS NOW UNLOCKED!";
}

std::string LockInfoText(int mode, int target) {
    const char* tail = nullptr;
    switch (mode) {
    case 1:
        tail = " levels of Easy Mode to Unlock Expert Mode";
        break;
    case 2:
        tail = " levels of Easy Mode to Unlock Reverse Mode";
        break;
    case 3:
        tail = " levels of Easy Mode to Unlock Time trial Mode";
        break;
    case 4:
        tail = " levels of Easy Mode to Unlock Multiplayer Mode";
        break;
    case 5:
        return "Multiplayer Mode is under development!";
    default:
        // Returning here and in case 5 means tail is set whenever the final line is reached.
        return "Clear All levels of Beginners Mode to Unlock Expert Mode";
    }
    return "Clear First " + std::to_string(target) + tail;
}

MainMenuUIPanel BackTargetOf(MainMenuUIPanel shown) {
    switch (shown) {
    case MainMenuUIPanel::mainPanel:
        return MainMenuUIPanel::quitPanel;
    case MainMenuUIPanel::shopPanel:
    case MainMenuUIPanel::storePanel:
    case MainMenuUIPanel::settingsPanel:
    case MainMenuUIPanel::policyPanel:
        return MainMenuUIPanel::mainPanel;
    case MainMenuUIPanel::modePanel:
        return MainMenuUIPanel::shopPanel;
    case MainMenuUIPanel::levelSelectionPanel:
        return MainMenuUIPanel::modePanel;
    default:
        return MainMenuUIPanel::none; // a load or a match under way cannot be left
    }
}
