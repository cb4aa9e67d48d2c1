// The rewarded store on a hand-wired store panel beside the menu's garage: the item buttons' texts,
// their states for what already holds, the three single items completed in every order (the last
// grants everything), the everything item itself, the no-adverts item with adverts already removed,
// the all-levels test over the level table, and rewards reaching the store and the garage.
#include "MenuScreensFixture.h"

#include "core/GameModes.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// The order matters: the beginner key comes first and is measured against the beginner table, the
// other four against the expert table. The arrays `before` and `locked` in the tests below follow
// the same order, so a key moved here has to move there too.
const char* const kLevelKeys[] = {"Mode_Easy_CurrentLockedLevel", "Mode_Expert_CurrentLockedLevel",
                                  "Mode_ReverseExpert_CurrentLockedLevel", "Mode_TimeTrialExpert_CurrentLockedLevel",
                                  "Mode_AiMultiplayerExpert_CurrentLockedLevel"};
// Four keys for five modes: beginner has a level key above but no key of its own here.
const char* const kModeKeys[] = {"EXPERT_MODE", "REVERSE_EXPERT_MODE", "TIMETRIAL_MODE", "AI_MULTIPLAYER_MODE"};
// The pop-up of each single item.
const char* const kResults[] = {"Congratulations!\n Ads Removed", "Congratulations!\n All levels Unlocked",
                                "Congratulations!\n All Cars Unlocked"};

// Both screens are built but still closed when a test body begins, so a test seeds the progress
// store first and opens a panel afterwards.
class StoreTest : public MenuScreensTest {
protected:
    // The base comes first because it opens the temporary progress store, and the mode keys are
    // cleared after BuildMenu because building the menu is what sets them.
    void SetUp() override {
        MenuScreensTest::SetUp();
        BuildMenu();
        // the menu controller opened every mode as it woke; the tests start from closed ones
        for (const char* key : kModeKeys)
            ProgressStore::SetInt(key, 0);
    }
    // For tests that loop over cases. It replaces the engine and the progress store, so keys
    // seeded before the call are lost and the fixture's pointers are new afterwards; seed and open
    // after it.
    void FreshMenu() {
        Fresh();
        BuildMenu();
        for (const char* key : kModeKeys)
            ProgressStore::SetInt(key, 0);
    }
    // `n` rewards for item `item`, each of which must find the store.
    void Reward(int item, int n) {
        // A failed ASSERT_TRUE leaves this helper alone, not the test that called it, so the
        // caller's own checks still run after a lost reward.
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(RewardItem(item));
    }
    // Holds for the default tables of 20 levels and for level keys that started at 51 or less. A
    // longer table or a player further on ends with a higher number, and then the check for 51
    // would fail.
    void ExpectEverythingHolds() const {
        EXPECT_EQ(Key("RemoveAds"), 1);
        for (const char* key : kModeKeys)
            EXPECT_EQ(Key(key), 1) << key;
        for (const char* key : kLevelKeys)
            EXPECT_EQ(Key(key), 51) << key;
        EXPECT_TRUE(garage->AreAllCarsUnlocked());
    }
    // Folds the pop-up's state and its text into one value, so a text left over in a closed pop-up
    // can't pass for a shown result.
    std::string PopUp() const { return storePopUp->activeSelf() ? store->resultTxt->text : "<closed>"; }
};

// The counters are stored before the panel opens, as opening is what fills the texts. Four cases
// are covered: several adverts to go, one to go, exactly done, and past the number.
TEST_F(StoreTest, OpeningTheStoreFillsEachButtonFromItsCounter) {
    ProgressStore::SetInt("NO_OF_ADS_WATCHED_FOR_ITEM_0", 1);  // 2 to go of 3
    ProgressStore::SetInt("NO_OF_ADS_WATCHED_FOR_ITEM_1", 3);  // 1 to go of 4
    ProgressStore::SetInt("NO_OF_ADS_WATCHED_FOR_ITEM_2", 5);  // done, 5 of 5
    ProgressStore::SetInt("NO_OF_ADS_WATCHED_FOR_ITEM_3", 10); // past its 8
    // A counter past its number, 10 of 8, matches none of the info texts, so whatever stood in the
    // field stays. This marker text proves that it was left alone.
    items[3]->infoField->text = "as before";
    OpenStore();
    // The count isn't capped: the last button shows 10/8.
    const char* counts[] = {"1/3", "3/4", "5/5", "10/8"};
    const char* infos[] = {"Watch 2 ADs To\nNo Ads", "Watch only 1 More AD To\nAll Levels", "DONE!", "as before"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[static_cast<size_t>(i)]->adCountField->text, counts[i]) << "item " << i;
        EXPECT_EQ(items[static_cast<size_t>(i)]->infoField->text, infos[i]) << "item " << i;
    }
    // Opening the panel also registers the store as the instance that rewards are sent to.
    EXPECT_EQ(Store_Rewarded::instance.Get(), store);
}

// Runs all eight combinations of the three effects, each on a fresh menu, so no key carries over
// from one to the next.
TEST_F(StoreTest, ButtonsAreOffForEffectsThatAlreadyHold) {
    for (int removeAds : {0, 1})
        for (bool levels : {false, true})
            for (bool cars : {false, true}) {
                SCOPED_TRACE("RemoveAds " + std::to_string(removeAds) + ", all levels " + std::to_string(levels) +
                             ", all cars " + std::to_string(cars));
                FreshMenu();
                ProgressStore::SetInt("RemoveAds", removeAds);
                // The key names the first level still locked, so with 20 levels a value of 20
                // leaves the last one closed and 21 means that all are open.
                for (const char* key : kLevelKeys)
                    ProgressStore::SetInt(key, levels ? 21 : 20); // 20 levels in each table
                // When the cars are not all unlocked, car 1 alone is locked: one missing car is
                // enough to keep the button on.
                for (int car = 0; car < 3; ++car)
                    ProgressStore::SetInt(CarKey(car), cars || car != 1 ? 1 : 0);
                OpenStore();
                EXPECT_EQ(Interactable(items[0]), removeAds == 0);
                EXPECT_EQ(Interactable(items[1]), !levels);
                EXPECT_EQ(Interactable(items[2]), !cars);
                // The everything button goes off when all three effects hold together; any one of
                // them missing keeps it on.
                EXPECT_EQ(Interactable(items[3]), !(removeAds == 1 && levels && cars));
            }
}

TEST_F(StoreTest, TheLastOfTheThreeSingleItemsGrantsEverything) {
    // next_permutation reaches all six orders only from the sorted one, so the array has to start
    // as 0, 1, 2.
    std::array<int, 3> order = {0, 1, 2};
    do {
        SCOPED_TRACE("order " + std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
        FreshMenu();
        OpenStore();
        for (size_t step = 0; step < 2; ++step) {
            const int item = order[step];
            // One reward short of the number must open nothing. For item 0 that is two rewards
            // with the pop-up closed, then the third opens it.
            Reward(item, kItemNeeds[item] - 1);
            EXPECT_EQ(PopUp(), "<closed>");
            Reward(item, 1);
            EXPECT_EQ(PopUp(), kResults[item]);
            EXPECT_EQ(items[static_cast<size_t>(item)]->infoField->text, "DONE!");
            EXPECT_EQ(Key(Marker(item)), 1);
            EXPECT_FALSE(Interactable(items[static_cast<size_t>(item)]));
            // Closed again so that the next item's check for a closed pop-up starts from a closed
            // one.
            store->ClosePurchaseResultPopUp();
        }
        // Two finished items leave the everything item untouched, with neither a marker nor a
        // counted advert.
        EXPECT_EQ(ProgressStore::GetInt(Marker(3), 0), 0);
        EXPECT_EQ(ProgressStore::GetInt(ItemCounter(3), 0), 0);

        const int last = order[2];
        Reward(last, kItemNeeds[last]);
        // The third item's own message never shows; the everything text takes its place.
        EXPECT_EQ(PopUp(), "Congratulations!\n Everything Unlocked");
        for (int i = 0; i < 4; ++i) {
            // Item 3 got no reward of its own, yet its counter reads 8 of 8, because the grant
            // fills up all four.
            EXPECT_EQ(Key(ItemCounter(i)), kItemNeeds[i]) << "item " << i;
            EXPECT_EQ(items[static_cast<size_t>(i)]->infoField->text, "DONE!") << "item " << i;
            EXPECT_FALSE(Interactable(items[static_cast<size_t>(i)])) << "item " << i;
        }
        EXPECT_EQ(Key(Marker(3)), 1);
        // The purchase is recorded under item 3's marker, and the single item that brought it
        // about gets none. The two finished earlier keep theirs.
        EXPECT_EQ(ProgressStore::GetInt(Marker(last), 0), 0);
        ExpectEverythingHolds();
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(StoreTest, EachSingleItemGrantsItsOwnEffectOnly) {
    for (int item = 0; item < 3; ++item) {
        SCOPED_TRACE("item " + std::to_string(item));
        FreshMenu();
        // some keys below the store's 51, some past it (a player further on keeps their place)
        const int before[] = {5, 70, 2, 51, 70};
        // Stored before the store opens. With item 1 the five values 5, 70, 2, 51, 70 must end as
        // 51, 70, 51, 51, 70; with the other items they must not move.
        for (size_t mode = 0; mode < 5; ++mode)
            ProgressStore::SetInt(kLevelKeys[mode], before[mode]);
        OpenStore();
        Reward(item, kItemNeeds[item]);
        // Read with a default of 0, since the key may be absent after the other items; Key() would
        // give -99 for it.
        EXPECT_EQ(ProgressStore::GetInt("RemoveAds", 0), item == 0 ? 1 : 0);
        for (const char* key : kModeKeys)
            EXPECT_EQ(Key(key), item == 1 ? 1 : 0) << key;
        for (size_t mode = 0; mode < 5; ++mode)
            EXPECT_EQ(Key(kLevelKeys[mode]), item == 1 ? std::max(before[mode], 51) : before[mode])
                << kLevelKeys[mode];
        EXPECT_EQ(garage->AreAllCarsUnlocked(), item == 2);
        // One finished single item sets its own marker and not that of the everything item.
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(ProgressStore::GetInt(Marker(other), 0), other == item ? 1 : 0) << "marker " << other;
    }
}

// The counters start uneven, with item 0 at 1, item 1 absent and item 2 at 4, to show that each is
// raised to its own number and not by a fixed amount.
TEST_F(StoreTest, TheEverythingItemCompletesEveryCounter) {
    ProgressStore::SetInt("NO_OF_ADS_WATCHED_FOR_ITEM_0", 1);
    ProgressStore::SetInt("NO_OF_ADS_WATCHED_FOR_ITEM_2", 4);
    OpenStore();
    Reward(3, kItemNeeds[3] - 1);
    EXPECT_EQ(items[3]->adCountField->text, "7/8");
    EXPECT_EQ(items[3]->infoField->text, "Watch only 1 More AD To\nEverything");
    EXPECT_EQ(PopUp(), "<closed>");
    Reward(3, 1);
    const char* counts[] = {"3/3", "4/4", "5/5", "8/8"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Key(ItemCounter(i)), kItemNeeds[i]) << "item " << i;
        EXPECT_EQ(items[static_cast<size_t>(i)]->adCountField->text, counts[i]) << "item " << i;
        EXPECT_EQ(items[static_cast<size_t>(i)]->infoField->text, "DONE!") << "item " << i;
        EXPECT_FALSE(Interactable(items[static_cast<size_t>(i)])) << "item " << i;
    }
    EXPECT_EQ(PopUp(), "Congratulations!\n Everything Unlocked");
    EXPECT_EQ(Key(Marker(3)), 1);
    // Their counters are full and their buttons off, but the single items were not bought
    // themselves, so their markers stay unset.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ProgressStore::GetInt(Marker(i), 0), 0) << "marker " << i;
    ExpectEverythingHolds();
}

// The banner hides with the no-adverts item only when adverts were not removed already; without an
// ads manager the item is stored all the same.
TEST_F(StoreTest, TheNoAdvertsItemHidesTheBannerOnlyWhenItRemovesAdverts) {
    struct Case {
        const char* what;
        bool adsManager;
        int removeAdsBefore;
        bool bannerHidden;
    } cases[] = {
        {"adverts on", true, 0, true},
        {"adverts removed already", true, 1, false},
        {"no ads manager", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshMenu();
        // The banner is loaded and shown before RemoveAds is stored, so both cases with a manager
        // start from the same banner.
        if (c.adsManager) {
            Start();
            Banner().events.loaded();
            ads->Show_Banner_AD(AdPosition::Top);
        }
        ProgressStore::SetInt("RemoveAds", c.removeAdsBefore);
        OpenStore();
        // Calls from setting up the banner are recorded too; counting from here leaves those that
        // the item itself causes.
        const size_t from = mobile->calls.size();
        // The button is called directly, not through the reward handlers. Item 0 needs three
        // adverts, so the first two must leave the pop-up closed.
        items[0]->OnAD_WatchedCompletely();
        items[0]->OnAD_WatchedCompletely();
        EXPECT_EQ(PopUp(), "<closed>");
        items[0]->OnAD_WatchedCompletely();
        EXPECT_EQ(Key("RemoveAds"), 1);
        EXPECT_EQ(Key("InAppOffer_0_IsPurchased"), 1);
        EXPECT_EQ(PopUp(), "Congratulations!\n Ads Removed");
        EXPECT_FALSE(Interactable(items[0]));
        if (c.adsManager) {
            const std::vector<std::string> calls = CallsSince(from);
            // Hiding is seen as a move of the banner to position 0 1000.
            const bool hidden = std::find(calls.begin(), calls.end(), "Banner.SetPosition 0 1000") != calls.end();
            EXPECT_EQ(hidden, c.bannerHidden);
            if (!c.bannerHidden) {
                // The streamed front() is evaluated only when the check fails, that is when the
                // list has an entry, so an empty list is no problem here.
                EXPECT_TRUE(calls.empty()) << calls.front();
            }
        }
    }
}

TEST_F(StoreTest, AllLevelsAreOpenOnlyPastEachTablesLastLevel) {
    struct Case {
        const char* what;
        int beginnerLevels, expertLevels;
        std::array<int, 5> locked; // -1 leaves the key absent
        bool open;
    } cases[] = {
        {"fresh", 10, 30, {-1, -1, -1, -1, -1}, false},
        {"each one past its table", 10, 30, {11, 31, 31, 31, 31}, true},
        {"beginner on its last level", 10, 30, {10, 31, 31, 31, 31}, false},
        {"time trial on its last level", 10, 30, {11, 31, 31, 30, 31}, false},
        {"the AI race never stored", 10, 30, {11, 31, 31, 31, -1}, false},
        {"expert keys past the beginner table only", 10, 30, {11, 11, 11, 11, 11}, false},
        {"the store's 51 with 50 levels", 50, 50, {51, 51, 51, 51, 51}, true},
        {"the store's 51 with 60 levels", 60, 60, {51, 51, 51, 51, 51}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh with its own BuildMenu, as the table sizes differ from row to row and FreshMenu
        // would build the default 20.
        Fresh();
        BuildMenu(c.beginnerLevels, c.expertLevels);
        for (size_t mode = 0; mode < 5; ++mode)
            if (c.locked[mode] >= 0) ProgressStore::SetInt(kLevelKeys[mode], c.locked[mode]);
        // Asked before the panel opens: the answer comes from the level table and the stored keys,
        // not from a registered store. With 10 beginner levels 11 passes and 10 does not; with 60
        // levels 51 falls short of the 61 needed.
        EXPECT_EQ(store->AreAllLevelsUnlocked(), c.open);
        OpenStore();
        EXPECT_EQ(Interactable(items[1]), !c.open);
    }
}

TEST_F(StoreTest, TheAllLevelsItemOpensATableLongerThanFiftyLevels) {
    // SetUp has already built a menu with 20 levels; it is thrown away for one with longer tables.
    Fresh();
    BuildMenu(40, 60);
    OpenStore();
    Reward(1, kItemNeeds[1]);
    EXPECT_EQ(Key(kLevelKeys[0]), 51); // 40 beginner levels: 51 lies past them
    // With 60 expert levels the usual 51 would leave the last ones closed, so the item stores one
    // past the table, 61.
    for (size_t mode = 1; mode < 5; ++mode)
        EXPECT_EQ(Key(kLevelKeys[mode]), 61) << kLevelKeys[mode];
    EXPECT_TRUE(store->AreAllLevelsUnlocked());
    EXPECT_FALSE(Interactable(items[1]));
}

TEST_F(StoreTest, RewardsReachTheRegisteredStoresItemAndNoOther) {
    OpenStore();
    for (int item = 0; item < 4; ++item) {
        SCOPED_TRACE("purpose " + std::to_string(9 + item));
        ASSERT_TRUE(RewardItem(item));
        // The rewards add up over the loop: after item 2, counters 0 to 2 hold one advert and
        // counter 3 still none.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ProgressStore::GetInt(ItemCounter(i), 0), i <= item ? 1 : 0) << "item " << i;
    }
    EXPECT_EQ(ProgressStore::GetInt(CarCounter(0), 0), 0);

    // a reward for an item without a button is told and dropped
    store->OnAD_WatchedCompletely(4);
    // Item 4 is one past the last button. The call goes to the store itself, as no reward purpose
    // is used for it here.
    EXPECT_TRUE(Log::Contains("Store_Rewarded: a reward for item 4"));

    // the store goes with its scene: rewards for its items are dropped, and nothing breaks
    Object::Destroy(storePanel);
    Frames(1);
    EXPECT_FALSE(Store_Rewarded::instance);
    for (int item = 0; item < 4; ++item)
        EXPECT_FALSE(RewardItem(item)) << "item " << item;
    // Still the single advert from the first loop: the dropped rewards changed no counter.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ProgressStore::GetInt(ItemCounter(i), 0), 1) << "item " << i;
}

TEST_F(StoreTest, ANewStoreRegistersOnceTheOldOneIsGone) {
    OpenStore();
    // BuildStore overwrites `store`, `storePanel` and `items`, so the first store's pointers are
    // kept for the checks and the destroy.
    Store_Rewarded* first = store;
    GameObject* firstPanel = storePanel;
    BuildStore(); // a second store, while the first lives: it does not take over
    OpenStore();
    EXPECT_EQ(Store_Rewarded::instance.Get(), first);
    Object::Destroy(firstPanel);
    Frames(1);
    // The second panel is already open but was passed over while the first store lived. Closing
    // and opening it again gives it another chance to register.
    storePanel->SetActive(false);
    OpenStore();
    EXPECT_EQ(Store_Rewarded::instance.Get(), store);
    ASSERT_TRUE(RewardItem(2));
    EXPECT_EQ(items[2]->adCountField->text, "1/5");
}

TEST_F(StoreTest, WithoutAGarageTheAllCarsItemIsToldAndTheStoreGoesOn) {
    // The store finds the garage through the menu controller, so clearing this one pointer takes
    // the garage away although its panel still exists.
    menu->garage = nullptr;
    OpenStore();
    EXPECT_TRUE(Interactable(items[2]));
    Reward(2, kItemNeeds[2]);
    EXPECT_TRUE(Log::Contains("Store_Rewarded: no garage"));
    EXPECT_EQ(PopUp(), "Congratulations!\n All Cars Unlocked");
    // Car 0 is free, but its key is stored on its first display and the shop panel never opened
    // here, so the key is still absent.
    EXPECT_EQ(ProgressStore::GetInt(CarKey(0), 0), 0);
}

TEST_F(StoreTest, TheCarRewardReachesTheGarageAndIsDroppedWithoutOne) {
    OpenGarage();
    // The garage opens on car 0, so one press puts car 1 on display, and the reward goes to the
    // car on display.
    garage->OnNextButtonClick(); // car 1 needs 2
    ASSERT_TRUE(RewardCar());
    EXPECT_EQ(Key(CarCounter(1)), 1);
    ASSERT_TRUE(RewardCar());
    EXPECT_EQ(Key(CarKey(1)), 1);
    EXPECT_EQ(Key("PLAYER_CAR"), 1);

    Object::Destroy(shopPanel);
    Frames(1);
    EXPECT_FALSE(RewardCar());
    // The counter keeps the two adverts from before; the reward without a garage added nothing.
    EXPECT_EQ(Key(CarCounter(1)), 2);
}

// A press on a car's or an item's watch button asks the ads manager for a rewarded advert; when none
// is ready the notice plays again, and the request still goes. The reward reaches the screen.
TEST_F(StoreTest, WatchButtonsAskForTheirPurposesAdvert) {
    struct Case {
        const char* what;
        bool adsManager, loaded;
        bool notice;
    } cases[] = {
        {"an advert ready", true, true, false},
        {"none ready", true, false, true},
        {"no ads manager", false, false, true},
    };
    for (const Case& c : cases)
        for (int offer = 0; offer < 5; ++offer) { // store items 0 … 3, then the car panel
            SCOPED_TRACE(std::string(c.what) + ", offer " + std::to_string(offer));
            FreshMenu();
            if (c.adsManager) Start();
            OpenGarage();
            garage->OnNextButtonClick(); // car 1, locked
            // Both panels are open at once, so a reward sent to the wrong screen or item would
            // show in another counter.
            OpenStore();
            GameObject* notice = offer < 4 ? items[static_cast<size_t>(offer)]->adNotAvailableInfo : carNotice;
            const std::string counter = offer < 4 ? ItemCounter(offer) : CarCounter(1);
            // The manager has created its rewarded advert in Start; the newest fake is marked
            // ready by hand.
            if (c.loaded) mobile->rewardeds.back()->loaded = true;
            const size_t from = mobile->calls.size();
            if (offer < 4)
                items[static_cast<size_t>(offer)]->WatchAD();
            else
                unlock->WatchAD();
            EXPECT_EQ(notice->activeSelf(), c.notice);
            if (!c.adsManager) {
                // The engine is fresh and no manager was started, so not a single advert call may
                // be recorded, and there is no reward to follow.
                EXPECT_TRUE(mobile->calls.empty());
                continue;
            }
            const std::vector<std::string> calls = CallsSince(from);
            if (!c.loaded) {
                // the request went: the manager loads a fresh advert
                EXPECT_NE(std::find(calls.begin(), calls.end(), "Rewarded.Load test:rewarded_googleID"), calls.end());
                EXPECT_EQ(ProgressStore::GetInt(counter, 0), 0);
                continue;
            }
            // An ASSERT, because the reward fired by hand next makes sense only for an advert that
            // was shown.
            ASSERT_EQ(mobile->rewardeds.back()->shows, 1);
            mobile->rewardeds.back()->events.earnedReward({1, "reward"});
            EXPECT_EQ(ProgressStore::GetInt(counter, 0), 1);
            // For the car panel, offer 4, no index is skipped and all four item counters must be
            // untouched.
            for (int i = 0; i < 4; ++i)
                if (i != offer) {
                    EXPECT_EQ(ProgressStore::GetInt(ItemCounter(i), 0), 0) << "item " << i;
                }
        }
}

TEST_F(StoreTest, AButtonForNoItemAsksForNothing) {
    Start();
    // An advert is ready, so the silence that follows comes from the item's number and not from
    // the lack of an advert.
    mobile->rewardeds.back()->loaded = true;
    items[1]->itemID = 6;
    const size_t from = mobile->calls.size();
    items[1]->WatchAD();
    EXPECT_TRUE(CallsSince(from).empty());
    EXPECT_TRUE(Log::Contains("RewardByAdButton: item 6"));
}

TEST_F(StoreTest, TheCoinLabelShowsTheBalanceWhenTheStoreStarts) {
    ProgressStore::SetInt("COINS", 300);
    OpenStore();
    // The balance is stored before the panel opens, and the label is read after one frame has run.
    Frames(1);
    EXPECT_EQ(store->totalCoinsLabel->text, "300");
}

} // namespace
