// The menu's decisions as plain functions over plain values: the level screens' page arithmetic and
// cell states, the modes panel's lock texts and where the back key leads from each panel.
#pragma once

#include "core/MainMenuManager.h"

#include <string>
#include <vector>

// Cells on one page of a level screen.
inline constexpr int kLevelsPerPage = 10;

struct LevelPages {
    int totalAvailableLevels = 0;
    int lastPageNumber = 1;     // pages, counted from 1
    int elementsOnLastPage = 0; // total % 10; kept for the designer
    int pageOfLevelToPlay = 1;  // the page that holds level L - 1
};
// The page values of a screen showing levels `first` … `last` with current locked level `lockedLevel`
// (L); integer division truncates toward zero, as the screens always counted.
LevelPages LevelPagesFor(int first, int last, int lockedLevel);
// The page a screen opens on: the page of the level to play, or the last page when L lies beyond it;
// never before page 1.
int OpeningPage(const LevelPages& pages);

enum class LevelCellState { hidden, locked, toPlay, completed };
struct LevelCell {
    int number = 0; // the level the cell shows and starts
    LevelCellState state = LevelCellState::hidden;
};
// The ten cells of `page` (from 1): numbers past `last` are hidden, n >= L locked, n = L - 1 to play,
// the rest completed.
std::vector<LevelCell> LevelCellsOf(int first, int last, int lockedLevel, int page);

struct PageArrows {
    bool previous = false;
    bool next = false;
};
// No arrows on a one-page screen; otherwise previous away from page 1 and next away from the last.
PageArrows PageArrowsFor(int page, int lastPageNumber);

// Whether the unlock-by-advert panel shows: while a level of the screen is still locked.
inline bool OffersUnlock(int lockedLevel, int last) {
    return lockedLevel <= last;
}
// "Watch AD\nTo Unlock Level number " + n.
std::string UnlockOfferText(int level);
// "LEVEL " + n + " IS NOW UNLOCKED!".
std::string UnlockedText(int level);

// The modes panel's info text for a locked `mode` (1 … 5; anything else gets the beginner hint),
// with the unlock target of that mode printed as stored.
std::string LockInfoText(int mode, int target);

// The panel the back key leads to from `shown`; none where the key does nothing.
MainMenuUIPanel BackTargetOf(MainMenuUIPanel shown);
