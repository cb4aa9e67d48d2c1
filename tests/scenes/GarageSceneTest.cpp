// The garage and the rewarded store as the menu scene builds them: every car on the turntable behind
// the garage, rewards that reach the shop panel's garage and the store panel's items, and the turning
// circles the garage's car card quotes.
#include "MenuSceneFixture.h"
#include "menu/Garage.h"
#include "menu/Store_Rewarded.h"
#include "scenes/PlayerCarBuilder.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace {

class GarageSceneTest : public MenuSceneTest {
protected:
    // The menu is tested again because a fatal assertion in the base's OpenMenu ends only that
    // call; the short circuit then keeps a null menu from being followed to its garage.
    void OpenMenu() {
        MenuSceneTest::OpenMenu();
        ASSERT_TRUE(menu && menu->garage);
    }
    // A null object counts as not shown, and so does an active one under an inactive parent.
    static bool Shows(const GameObject* o) { return o && o->activeInHierarchy(); }
};

// Follows the player's way: shop panel, next car, its adverts, then the main panel. The progress
// store is fresh, so car 1 has to be earned here.
TEST_F(GarageSceneTest, ACarUnlockedInTheGarageIsTheOneTheShowroomShows) {
    OpenMenu();
    Garage* garage = menu->garage;
    ASSERT_EQ(garage->allCars.size(), static_cast<size_t>(PlayerCarBuilder::kCarCount));
    ASSERT_TRUE(garage->carUnlockManager && garage->startButton && garage->unlockPopUpPanel);
    menu->Show_ShopPanel();
    EXPECT_TRUE(Shows(garage->allCars[0]));
    EXPECT_TRUE(Shows(garage->startButton->gameObject()));
    // The fallback is 0, so a missing key fails as well: a 1 must have been stored for the car
    // that can already be started.
    EXPECT_EQ(ProgressStore::GetInt("IS_CAR_0_LOCKED", 0), 1);

    garage->OnNextButtonClick();
    EXPECT_TRUE(Shows(garage->allCars[1]));
    EXPECT_FALSE(Shows(garage->allCars[0]));
    EXPECT_TRUE(Shows(garage->carUnlockManager->gameObject()));
    const int needed = garage->carUnlockManager->NeededFor(1);
    ASSERT_GT(needed, 0) << "the second car is not free";
    EXPECT_EQ(garage->carUnlockManager->adCountField->text, "0/" + std::to_string(needed));
    // Each dispatch stands for one finished advert and must find a handler. If the car needs 3,
    // the field starts at 0/3 and the third dispatch completes the unlock.
    for (int i = 0; i < needed; ++i)
        ASSERT_TRUE(RewardHandlers::Dispatch(RewardedAdPurpose::toUnlockCar));
    // The unlock also selects the car, with no click in between; the fallback 0 would name the
    // first car and fail.
    EXPECT_EQ(ProgressStore::GetInt("PLAYER_CAR", 0), 1);
    EXPECT_TRUE(Shows(garage->unlockPopUpPanel));

    // back on the main panel the turntable keeps the player's car
    menu->Show_MainPanel();
    EXPECT_TRUE(Shows(garage->allCars[1]));
    EXPECT_FALSE(Shows(garage->allCars[0]));
}

TEST_F(GarageSceneTest, TheStorePanelsItemsTakeTheirRewards) {
    OpenMenu();
    menu->Show_StorePanel();
    Store_Rewarded* store = menu->storePanel->GetComponent<Store_Rewarded>();
    ASSERT_TRUE(store);
    EXPECT_EQ(Store_Rewarded::instance.Get(), store);
    ASSERT_EQ(store->all_RBA_Btns.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(store->all_RBA_Btns[static_cast<size_t>(i)]);
        EXPECT_EQ(store->all_RBA_Btns[static_cast<size_t>(i)]->itemID, i);
    }
    RewardByAdButton* levels = store->all_RBA_Btns[1];
    EXPECT_TRUE(levels->GetComponent<Button>()->interactable);
    const int needed = levels->rewardedStoreItemsData->Of(1).numberOfAdsToUnlock;
    EXPECT_EQ(levels->adCountField->text, "0/" + std::to_string(needed));
    for (int i = 0; i < needed; ++i)
        ASSERT_TRUE(RewardHandlers::Dispatch(RewardedAdPurpose::toUnlockRewardedStoreItem1));
    // The reward writes the level number straight into the key; the fallback 2 is what a store
    // without the key would give.
    EXPECT_EQ(ProgressStore::GetInt(keys::ModeExpertCurrentLockedLevel, 2), 51);
    EXPECT_EQ(store->resultTxt->text, "Congratulations!\n All levels Unlocked");
    // the shipped level tables end before 51: every level counts as open and the item is done
    EXPECT_TRUE(store->AreAllLevelsUnlocked());
    EXPECT_FALSE(levels->GetComponent<Button>()->interactable);
}

TEST(PlayerCarTurningCircle, PlausibleAndWiderForALongerWheelbaseOnTheSameLock) {
    int pairs = 0;
    for (int i = 0; i < PlayerCarBuilder::kCarCount; ++i) {
        const float circle = PlayerCarBuilder::TurningCircle(i);
        EXPECT_GE(circle, 8.0f) << "car " << i;
        EXPECT_LE(circle, 16.0f) << "car " << i;
        const PlayerCarDesign a = PlayerCarBuilder::Spec(i);
        for (int j = 0; j < PlayerCarBuilder::kCarCount; ++j) {
            const PlayerCarDesign b = PlayerCarBuilder::Spec(j);
            // Only cars with exactly the same lock are compared, shorter wheelbase first. With
            // wheelbases 2.5 and 2.7 on one lock, the pair counts once, as (2.5, 2.7); the swapped
            // order and a car against itself fail the strict comparison.
            if (a.tuning.maxSteerAngle != b.tuning.maxSteerAngle || !(a.look.wheelBase < b.look.wheelBase)) continue;
            ++pairs;
            EXPECT_LT(circle, PlayerCarBuilder::TurningCircle(j)) << "car " << i << " against car " << j;
        }
    }
    EXPECT_GT(pairs, 0) << "no two cars share a lock; the ordering goes unchecked";
}

} // namespace
