// The garage on a hand-wired shop panel: the first display of a free car, browsing with the arrows over
// available and locked cars, the rewards for the car on display, a stored player's car that is none
// of the garage's, and unlocking every car for the store.
#include "MenuScreensFixture.h"

#include <string>
#include <vector>

namespace {

class GarageTest : public MenuScreensTest {
protected:
    // Five cars: free, 2, 5, 5 and 3 adverts.
    void Build() { BuildGarage({0, 2, 5, 5, 3}); }
    static int PlayerCar() { return ProgressStore::GetInt("PLAYER_CAR", 0); }
    static bool Unlocked(int car) { return ProgressStore::GetInt(CarKey(car), 0) != 0; }
    bool PanelShown() const { return unlock->gameObject()->activeSelf(); }
    bool StartShown() const { return startButton->gameObject()->activeSelf(); }
};

TEST_F(GarageTest, AFreeCarIsAvailableOnItsFirstDisplay) {
    Build();
    carPopUp->SetActive(true); // left open the last time
    OpenGarage();
    EXPECT_EQ(Shown(), "10000");
    EXPECT_EQ(Key("IS_CAR_0_LOCKED"), 1);
    EXPECT_TRUE(StartShown());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Key("PLAYER_CAR"), 0);
    EXPECT_EQ(garage->selectedCar, 0);
    EXPECT_FALSE(carPopUp->activeSelf());
    EXPECT_FALSE(previousButton->interactable);
    EXPECT_TRUE(nextButton->interactable);
    for (int car = 1; car < 5; ++car)
        EXPECT_FALSE(Unlocked(car)) << "car " << car;
}

TEST_F(GarageTest, BrowsingShowsEachCarWithItsPanelAndArrows) {
    Build();
    ProgressStore::SetInt("NO_OF_ADS_WATCHED_FOR_CAR_2", 3);
    ProgressStore::SetInt("NO_OF_ADS_WATCHED_FOR_CAR_3", 4);
    ProgressStore::SetInt("NO_OF_ADS_WATCHED_FOR_CAR_4", 4); // past its 3
    OpenGarage();
    struct Step {
        const char* shown;
        bool available;
        const char* count; // the panel's, for a locked car
        const char* info;
        bool previous, next;
        int playerCar;
    } forward[] = {
        {"01000", false, "0/2", "Watch 2\nADs To\nUnlock Car", true, true, 0},
        {"00100", false, "3/5", "Watch 2\nADs To\nUnlock Car", true, true, 0},
        {"00010", false, "4/5", "Watch 1\nMore AD To\nUnlock Car", true, true, 0},
        {"00001", true, nullptr, nullptr, true, false, 4},
    };
    int car = 0;
    for (const Step& s : forward) {
        garage->OnNextButtonClick();
        ++car;
        SCOPED_TRACE("car " + std::to_string(car));
        EXPECT_EQ(garage->currentActiveCar, car);
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_EQ(StartShown(), s.available);
        EXPECT_EQ(PanelShown(), !s.available);
        EXPECT_EQ(Unlocked(car), s.available);
        if (s.count) {
            EXPECT_EQ(unlock->currentCarOnDisplay, car);
            EXPECT_EQ(unlock->adCountField->text, s.count);
            EXPECT_EQ(unlock->infoField->text, s.info);
        }
        EXPECT_EQ(previousButton->interactable, s.previous);
        EXPECT_EQ(nextButton->interactable, s.next);
        EXPECT_EQ(PlayerCar(), s.playerCar);
        EXPECT_EQ(garage->selectedCar, s.playerCar);
    }
    // the arrow is off on the last car; a press that gets through changes nothing
    garage->OnNextButtonClick();
    EXPECT_EQ(garage->currentActiveCar, 4);
    EXPECT_EQ(Shown(), "00001");

    // back onto a locked car: the start button goes, the player's car stays the last available one
    garage->OnPreviousButtonClick();
    EXPECT_EQ(Shown(), "00010");
    EXPECT_FALSE(StartShown());
    EXPECT_EQ(PlayerCar(), 4);
    EXPECT_EQ(garage->selectedCar, 4);

    // and the garage opened again shows the player's car
    shopPanel->SetActive(false);
    OpenGarage();
    EXPECT_EQ(Shown(), "00001");
    EXPECT_EQ(garage->currentActiveCar, 4);
}

TEST_F(GarageTest, RewardsCountForTheCarOnDisplayUntilItsNumberUnlocksIt) {
    Build();
    ProgressStore::SetInt("NO_OF_ADS_WATCHED_FOR_CAR_2", 3);
    OpenGarage();
    garage->OnNextButtonClick();
    garage->OnNextButtonClick(); // car 2: 3 of 5

    // a reward short of the number: the panel counts it
    ASSERT_TRUE(RewardCar());
    EXPECT_EQ(Key("NO_OF_ADS_WATCHED_FOR_CAR_2"), 4);
    EXPECT_EQ(unlock->adCountField->text, "4/5");
    EXPECT_EQ(unlock->infoField->text, "Watch 1\nMore AD To\nUnlock Car");
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(StartShown());
    EXPECT_FALSE(Unlocked(2));
    EXPECT_EQ(PlayerCar(), 0);
    EXPECT_FALSE(carPopUp->activeSelf());

    // the fifth: the car unlocks, becomes the player's and the pop-up opens
    ASSERT_TRUE(RewardCar());
    EXPECT_EQ(Key("NO_OF_ADS_WATCHED_FOR_CAR_2"), 5);
    EXPECT_EQ(Key("IS_CAR_2_LOCKED"), 1);
    EXPECT_EQ(Key("PLAYER_CAR"), 2);
    EXPECT_EQ(garage->selectedCar, 2);
    EXPECT_TRUE(StartShown());
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(carPopUp->activeSelf());
    garage->CloseCarUnlockPopUp();
    EXPECT_FALSE(carPopUp->activeSelf());

    // no other car counted any of it
    for (int other : {0, 1, 3, 4})
        EXPECT_EQ(ProgressStore::GetInt(CarCounter(other), 0), 0) << "car " << other;
    // browsing away and back shows it available
    garage->OnNextButtonClick();
    garage->OnPreviousButtonClick();
    EXPECT_TRUE(StartShown());
    EXPECT_EQ(PlayerCar(), 2);
}

TEST_F(GarageTest, ARewardForACarOffTheGarageIsDroppedWithALine) {
    Build();
    OpenGarage();
    garage->currentActiveCar = 7; // set from outside: none of the five
    ASSERT_TRUE(RewardCar());
    EXPECT_TRUE(Log::Contains("Garage: a car reward for car 7"));
    EXPECT_FALSE(ProgressStore::GetInt(CarCounter(7), 0));
    EXPECT_EQ(PlayerCar(), 0);
    EXPECT_FALSE(carPopUp->activeSelf());
}

TEST_F(GarageTest, TheArrowsOfAOneCarGarageGoNowhere) {
    BuildGarage({0});
    OpenGarage();
    EXPECT_FALSE(previousButton->interactable);
    EXPECT_TRUE(nextButton->interactable); // on the first car, as everywhere
    garage->OnNextButtonClick();
    garage->OnPreviousButtonClick();
    EXPECT_EQ(garage->currentActiveCar, 0);
    EXPECT_EQ(Shown(), "1");
    EXPECT_TRUE(StartShown());
}

TEST_F(GarageTest, AStoredPlayersCarThatIsNoneOfTheGaragesShowsTheFirst) {
    for (int stored : {5, 42, -1}) {
        SCOPED_TRACE("PLAYER_CAR " + std::to_string(stored));
        Fresh();
        Build();
        ProgressStore::SetInt("PLAYER_CAR", stored);
        OpenGarage();
        EXPECT_TRUE(Log::Contains("Garage: the stored player's car " + std::to_string(stored)));
        EXPECT_EQ(Shown(), "10000");
        EXPECT_EQ(garage->currentActiveCar, 0);
        EXPECT_TRUE(StartShown());
        EXPECT_EQ(PlayerCar(), 0);
        EXPECT_FALSE(previousButton->interactable);
    }
}

TEST_F(GarageTest, AllCarsUnlockedNeedsEveryCarsKey) {
    struct Case {
        const char* what;
        std::vector<int> keys; // IS_CAR_n_LOCKED; -1 leaves it absent
        bool before;
    } cases[] = {
        {"an empty garage", {}, false},
        {"all unlocked", {1, 1, 1}, true},
        {"one locked", {1, 0, 1}, false},
        {"the last one never stored", {1, 1, -1}, false},
        {"any value but 0 counts", {1, 2, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        BuildGarage(std::vector<int>(c.keys.size(), 5));
        for (size_t i = 0; i < c.keys.size(); ++i)
            if (c.keys[i] >= 0) ProgressStore::SetInt(CarKey(static_cast<int>(i)), c.keys[i]);
        EXPECT_EQ(garage->AreAllCarsUnlocked(), c.before);
        garage->UnlockAllCars();
        EXPECT_EQ(garage->AreAllCarsUnlocked(), !c.keys.empty());
    }
}

TEST_F(GarageTest, UnlockingAllCarsLeavesCountersAndDisplayForTheNextShow) {
    Build();
    ProgressStore::SetInt("NO_OF_ADS_WATCHED_FOR_CAR_1", 1);
    OpenGarage();
    garage->OnNextButtonClick(); // car 1, locked
    garage->UnlockAllCars();
    for (int car = 0; car < 5; ++car)
        EXPECT_EQ(Key(CarKey(car)), 1) << "car " << car;
    EXPECT_EQ(Key("NO_OF_ADS_WATCHED_FOR_CAR_1"), 1);
    EXPECT_EQ(ProgressStore::GetInt("NO_OF_ADS_WATCHED_FOR_CAR_3", 0), 0);
    EXPECT_FALSE(StartShown());
    EXPECT_EQ(PlayerCar(), 0);
    garage->ShowCar(garage->currentActiveCar);
    EXPECT_TRUE(StartShown());
    EXPECT_EQ(PlayerCar(), 1);
}

TEST_F(GarageTest, TheCoinLabelShowsTheBalanceWhenTheGarageStarts) {
    Build();
    ProgressStore::SetInt("COINS", 1250);
    OpenGarage();
    Frames(1);
    EXPECT_EQ(garage->totalCoinsLabel->text, "1250");
}

} // namespace
