// The rewarded store: four items, each earned by watching its number of rewarded adverts to their
// reward (0 no forced adverts, 1 all modes and levels, 2 all cars, 3 everything). Each item has a
// RewardByAdButton that counts the adverts watched for it; the store grants the items, greys out the
// buttons of items whose effect already holds and shows a congratulation pop-up. The effects are
// plain progress values that the rest of the game reads.
#pragma once

#include "core/LevelsData_SO.h"
#include "menu/UnlockData.h"
#include "services/RewardHandlers.h"

#include "platform/engine/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

class Garage;
class Text;

class RewardByAdButton : public Behaviour {
    PARKYARD_BEHAVIOUR(RewardByAdButton)
public:
    int itemID = 0; // 0 … 3: the item this button earns
    std::shared_ptr<RewardedStoreData_SO> rewardedStoreItemsData;
    Text* adCountField = nullptr;             // watched/needed
    Text* infoField = nullptr;                // what remains to do
    GameObject* adNotAvailableInfo = nullptr; // the notice that no advert is ready (a PassingNotice)

    void OnEnable() override;

    void SetData();
    // The button's press: a rewarded advert for the item's purpose.
    void WatchAD();
    // One more advert for the item; grants it (or everything) when its number is reached.
    void OnAD_WatchedCompletely();

    static void Describe(TypeBuilder<RewardByAdButton>& t);

private:
    // Item `item` of the data, or a record of defaults without data.
    ItemInformation Item(int item) const;
};

class Store_Rewarded : public Behaviour {
    PARKYARD_BEHAVIOUR(Store_Rewarded)
public:
    static inline Handle<Store_Rewarded> instance; // the registered store
    Text* totalCoinsLabel = nullptr;
    std::vector<RewardByAdButton*> all_RBA_Btns; // by item
    GameObject* popUpPanel = nullptr;
    Text* resultTxt = nullptr;
    // The level tables, for the test that every level of every mode is open.
    std::shared_ptr<LevelsData_SO> allLevelsData;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // The reward for purposes 9 … 12: forwards to the button of `item_id`.
    void OnAD_WatchedCompletely(int item_id);
    void UnlockItem(int item_id);
    void UpdateOfferButtonState_RBA();
    void ShowPurchaseResultPopUp(const std::string& text);
    void ClosePurchaseResultPopUp();
    void UpdateCoinsLabelUI();

    // Whether every mode's locked level lies past its last level.
    bool AreAllLevelsUnlocked() const;

    static void Describe(TypeBuilder<Store_Rewarded>& t);

private:
    static Garage* MenuGarage();
    // The last level of `mode`'s table (0 beginner; the others share the expert table).
    int LastLevel(int mode) const;
    void RemoveAds();
    void UnlockAllLevels();
    void UnlockAllCars();
    std::vector<RewardHandlerLink> rewards_;
};
