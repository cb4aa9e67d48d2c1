// The garage's and the rewarded store's rules, case by case: when a car is available, the browse
// arrows, the counter and info texts of a car and of a store item, the store buttons' states and
// the all-levels test.
#include "menu/UnlockRules.h"

#include <array>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(GarageRules, ACarIsAvailableOnceNoAdvertIsLeftToWatch) {
    struct Case {
        int needed, watched;
        bool available;
    } cases[] = {
        {0, 0, true},   // a free car
        {-2, 0, true},  // fewer than none: free as well
        {5, 0, false},  // fresh
        {5, 4, false},  // one short
        {5, 5, true},   // the counter reaches the number
        {5, 7, true},   // past it (the number was lowered since)
        {1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CarAvailableByAdverts(c.needed, c.watched), c.available)
            << "needed " << c.needed << ", watched " << c.watched;
}

TEST(GarageRules, ArrowsOnTheFirstAMiddleAndTheLastCar) {
    struct Case {
        int car, count;
        bool previous, next;
    } cases[] = {
        {0, 5, false, true}, {1, 5, true, true}, {2, 5, true, true}, {4, 5, true, false},
        {0, 2, false, true}, {1, 2, true, false},
        {0, 1, false, true}, // the first car is also the last: the first car's rule wins
    };
    for (const Case& c : cases) {
        GarageArrows a = GarageArrowsFor(c.car, c.count);
        EXPECT_EQ(a.previous, c.previous) << "car " << c.car << " of " << c.count;
        EXPECT_EQ(a.next, c.next) << "car " << c.car << " of " << c.count;
    }
}

TEST(GarageRules, TheUnlockPanelCountsAndTellsWhatRemains) {
    struct Case {
        int watched, needed;
        const char* count;
        std::optional<std::string> info; // nullopt: the field keeps its text
    } cases[] = {
        {0, 5, "0/5", "Watch 5\nADs To\nUnlock Car"},
        {2, 5, "2/5", "Watch 3\nADs To\nUnlock Car"},
        {3, 5, "3/5", "Watch 2\nADs To\nUnlock Car"},
        {4, 5, "4/5", "Watch 1\nMore AD To\nUnlock Car"},
        {5, 5, "5/5", std::nullopt},
        {6, 5, "6/5", std::nullopt},
        {0, 12, "0/12", "Watch 12\nADs To\nUnlock Car"},
        {0, 0, "0/0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(AdCountText(c.watched, c.needed), c.count);
        EXPECT_EQ(CarUnlockInfoText(c.watched, c.needed), c.info);
    }
}

TEST(StoreRules, AnItemsTextForEveryCount) {
    struct Case {
        int watched, needed;
        std::optional<std::string> info;
    } cases[] = {
        {0, 5, "Watch 5 ADs To\nAll Cars"},
        {3, 5, "Watch 2 ADs To\nAll Cars"},
        {4, 5, "Watch only 1 More AD To\nAll Cars"},
        {5, 5, "DONE!"},
        {6, 5, std::nullopt}, // more watched than needed: the field keeps its text
        {0, 1, "Watch only 1 More AD To\nAll Cars"},
        {0, 0, "DONE!"},
        {10, 12, "Watch 2 ADs To\nAll Cars"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoreItemInfoText(c.watched, c.needed, "All Cars"), c.info)
            << c.watched << " of " << c.needed;
}

// The eight combinations of 0 and 1 are checked on the store itself; here a value it never writes.
TEST(StoreRules, ARemoveAdsValueOtherThanOneStillOffersTheNoAdvertsItem) {
    // a store edited by hand: no forced adverts is offered again, while for everything the value
    // counts as adverts removed
    std::array<bool, 4> s = StoreButtonStates({2, true, true});
    EXPECT_TRUE(s[0]);
    EXPECT_FALSE(s[1]);
    EXPECT_FALSE(s[2]);
    EXPECT_FALSE(s[3]);
    s = StoreButtonStates({2, false, true});
    EXPECT_TRUE(s[3]);
}

TEST(StoreRules, AllLevelsAreOpenWhenEveryModesLockedLevelLiesPastItsLastLevel) {
    struct Case {
        const char* what;
        std::array<int, 5> locked; // beginner, expert, reverse expert, time trial, AI race
        int beginnerLast, expertLast;
        bool open;
    } cases[] = {
        {"fresh", {2, 2, 2, 2, 2}, 20, 20, false},
        {"the store's 51 everywhere", {51, 51, 51, 51, 51}, 20, 20, true},
        {"one past the last everywhere", {21, 21, 21, 21, 21}, 20, 20, true},
        {"beginner's last level still locked", {20, 21, 21, 21, 21}, 20, 20, false},
        {"the AI race's last level still locked", {21, 21, 21, 21, 20}, 20, 20, false},
        {"reverse expert behind", {21, 21, 5, 21, 21}, 20, 20, false},
        {"tables of different lengths", {11, 31, 31, 31, 31}, 10, 30, true},
        {"the beginner limit is not the expert one", {31, 11, 11, 11, 11}, 30, 10, true},
        {"expert compared with the beginner table by mistake", {11, 11, 11, 11, 11}, 10, 30, false},
        {"51 short of a 60-level table", {51, 51, 51, 51, 51}, 60, 60, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllLevelsUnlocked(c.locked, c.beginnerLast, c.expertLast), c.open) << c.what;
}

} // namespace
