// The menu's rules, case by case: a level screen's pages, cells and arrows, the unlock texts, the
// modes panel's lock texts and the back key's targets.
#include "menu/MenuRules.h"

#include <string>

#include <gtest/gtest.h>

namespace {
using S = LevelCellState;

// One cell state per letter: L locked, P to play, C completed, - hidden.
std::string Picture(const std::vector<LevelCell>& cells) {
    // The dash is the fallback, so a state other than the three tested here also reads as hidden.
    std::string s;
    for (const auto& c : cells)
        s += c.state == S::locked ? 'L' : c.state == S::toPlay ? 'P' : c.state == S::completed ? 'C' : '-';
    return s;
}

// lockedLevel, the L of the case names, is the first level still locked, so the level to play is
// the one before it. With L = 12 that is level 11, the first cell of page 2; with L = 11 it is
// level 10, the last cell of page 1.
struct ScreenCase {
    const char* what;
    int first, last, lockedLevel;
    int lastPage, openingPage;
    int firstShown;      // the number on the opening page's first cell
    const char* cells;   // the opening page
    bool previous, next; // arrows on the opening page
    bool unlockOffered;
};
TEST(LevelScreen, OpensOnThePageOfTheLevelToPlay) {
    const ScreenCase cases[] = {
        {"20 levels, fresh", 1, 20, 2, 2, 1, 1, "PLLLLLLLLL", false, true, true},
        {"L = 11", 1, 20, 11, 2, 1, 1, "CCCCCCCCCP", false, true, true},
        {"L = 12", 1, 20, 12, 2, 2, 11, "PLLLLLLLLL", true, false, true},
        {"L = 21, the last level to play", 1, 20, 21, 2, 2, 11, "CCCCCCCCCP", true, false, false},
        {"L = 51, past the end", 1, 20, 51, 2, 2, 11, "CCCCCCCCCC", true, false, false},
        {"25 levels, third page", 1, 25, 23, 3, 3, 21, "CPLLL-----", true, false, true},
        {"10 levels, one page", 1, 10, 2, 1, 1, 1, "PLLLLLLLLL", false, false, true},
        {"20 expert levels of a 21-entry table", 1, 20, 5, 2, 1, 1, "CCCPLLLLLL", false, true, true},
    };
    for (const auto& c : cases) {
        // The calls build on each other: the range and L give the pages, the pages give the
        // opening page, and that page number selects the cells and the arrows.
        LevelPages pages = LevelPagesFor(c.first, c.last, c.lockedLevel);
        // The opening page is held within the existing pages: L = 51 points at level 50, far past
        // the 20 levels, and the screen still opens on page 2.
        int page = OpeningPage(pages);
        EXPECT_EQ(pages.lastPageNumber, c.lastPage) << c.what;
        EXPECT_EQ(page, c.openingPage) << c.what;
        auto cells = LevelCellsOf(c.first, c.last, c.lockedLevel, page);
        EXPECT_EQ(cells[0].number, c.firstShown) << c.what;
        // A page has ten cells even when fewer levels are left. Page 3 of 25 levels shows 21 to
        // 25, and the other five cells are hidden.
        EXPECT_EQ(Picture(cells), c.cells) << c.what;
        PageArrows arrows = PageArrowsFor(page, pages.lastPageNumber);
        EXPECT_EQ(arrows.previous, c.previous) << c.what;
        EXPECT_EQ(arrows.next, c.next) << c.what;
        // The offer depends on the locked level still being in the range: L = 12 of 20 has one to
        // unlock, L = 21 does not.
        EXPECT_EQ(OffersUnlock(c.lockedLevel, c.last), c.unlockOffered) << c.what;
    }
}

TEST(LevelScreen, PageValuesTruncateTowardZero) {
    LevelPages p = LevelPagesFor(1, 25, 2);
    EXPECT_EQ(p.totalAvailableLevels, 25);
    // 25 levels fill two pages of ten and leave five for the third.
    EXPECT_EQ(p.elementsOnLastPage, 5);
    EXPECT_EQ(p.pageOfLevelToPlay, 1);
    // L = first (a store edited by hand): the page sum gives 0, but a screen never opens before page 1
    EXPECT_EQ(LevelPagesFor(1, 20, 1).pageOfLevelToPlay, 0);
    EXPECT_EQ(OpeningPage(LevelPagesFor(1, 20, 1)), 1);
    EXPECT_EQ(OpeningPage(LevelPagesFor(1, 20, -7)), 1);
    // These two lines sit on either side of a page boundary. L = 21 means level 20, the last cell
    // of page 2; L = 22 means level 21, which would be on a page 3 that 20 levels do not have, so
    // the raw value is 3 and OpeningPage brings it back to 2.
    EXPECT_EQ(LevelPagesFor(1, 20, 21).pageOfLevelToPlay, 2);
    EXPECT_EQ(LevelPagesFor(1, 20, 22).pageOfLevelToPlay, 3);
    EXPECT_EQ(OpeningPage(LevelPagesFor(1, 20, 22)), 2);
}

TEST(LevelScreen, MiddlePagesShowBothArrows) {
    EXPECT_TRUE(PageArrowsFor(2, 3).previous);
    EXPECT_TRUE(PageArrowsFor(2, 3).next);
    // With L = 2 the level to play is on page 1, so the whole of page 2, levels 11 to 20, is
    // locked.
    EXPECT_EQ(Picture(LevelCellsOf(1, 25, 2, 2)), "LLLLLLLLLL");
    EXPECT_EQ(LevelCellsOf(1, 25, 2, 2)[9].number, 20);
}

TEST(LevelScreen, UnlockTexts) {
    EXPECT_EQ(UnlockOfferText(2), "Watch AD\nTo Unlock Level number 2");
    EXPECT_EQ(UnlockedText(5), "LEVEL 5 IS NOW UNLOCKED!");
}

struct LockCase {
    int mode, target;
    const char* text;
};
// Modes 1 to 4 put the target into the text unchecked, so 0 and -3 appear as they are. Mode 5 and
// the unknown modes 0 and 9 ignore the target, and the unknown ones share one fallback text.
TEST(ModesPanel, LockInfoTextByMode) {
    const LockCase cases[] = {
        {1, 10, "Clear First 10 levels of Easy Mode to Unlock Expert Mode"},
        {2, 7, "Clear First 7 levels of Easy Mode to Unlock Reverse Mode"},
        {3, 12, "Clear First 12 levels of Easy Mode to Unlock Time trial Mode"},
        {4, 10, "Clear First 10 levels of Easy Mode to Unlock Multiplayer Mode"},
        {1, 0, "Clear First 0 levels of Easy Mode to Unlock Expert Mode"},
        {2, -3, "Clear First -3 levels of Easy Mode to Unlock Reverse Mode"},
        {5, 10, "Multiplayer Mode is under development!"},
        {0, 10, "Clear All levels of Beginners Mode to Unlock Expert Mode"},
        {9, 10, "Clear All levels of Beginners Mode to Unlock Expert Mode"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LockInfoText(c.mode, c.target), c.text) << c.mode;
}

TEST(BackKey, LeadsOnePanelUpAndNowhereFromTheEnds) {
    using P = MainMenuUIPanel;
    // Pressing back repeatedly from the level selection walks through modes, shop, main and quit,
    // then stops at none. The store, settings and policy panels return straight to main.
    const std::pair<P, P> cases[] = {
        {P::levelSelectionPanel, P::modePanel},
        {P::modePanel, P::shopPanel},
        {P::shopPanel, P::mainPanel},
        {P::mainPanel, P::quitPanel},
        {P::storePanel, P::mainPanel},
        {P::settingsPanel, P::mainPanel},
        {P::policyPanel, P::mainPanel},
        {P::quitPanel, P::none},
        {P::matchMakingPanel, P::none},
        {P::loadingPanel, P::none},
        {P::none, P::none},
    };
    // The panel is printed as its number so that a failure tells which row broke.
    for (const auto& [shown, target] : cases)
        EXPECT_EQ(BackTargetOf(shown), target) << static_cast<int>(shown);
}
} // namespace
