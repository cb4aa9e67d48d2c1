/*
 * Turns completed rewarded adverts into store items. A press leaves through OfferRewardedAdvert
 * with the item's purpose; the reward comes back through the handler registered in Awake, which
 * hands it by item number to the matching button. The button raises the stored count and, on
 * reaching the item's number, calls UnlockItem on the store. Counts and most effects live in
 * ProgressStore, which both classes read afresh, so the button states are worked out from stored
 * values and the garage instead of being remembered here.
 */
#include "menu/Store_Rewarded.h"

#include "core/GameModes.h"
#include "core/ProgressKeys.h"
#include "menu/Garage.h"
#include "menu/MainMenuManager.h"
#include "menu/RewardedOffer.h"
#include "menu/UnlockRules.h"
#include "services/AdsManager_VRK.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kItems = RewardedStoreData_SO::kItemCount;
// Indexed by item number, both for the button's press and for the handlers in Awake, so the order
// must match the cases of UnlockItem.
constexpr RewardedAdPurpose kPurposes[kItems] = {
    RewardedAdPurpose::toUnlockRewardedStoreItem0, RewardedAdPurpose::toUnlockRewardedStoreItem1,
    RewardedAdPurpose::toUnlockRewardedStoreItem2, RewardedAdPurpose::toUnlockRewardedStoreItem3};

int Watched(int item) {
    return ProgressStore::GetInt(keys::AdsWatchedForItem(item), 0);
}

// The value item 1 stores in every mode's locked level, at the least.
constexpr int kAllLevelsLockedLevel = 51;

} // namespace

// ---- an item's button

ItemInformation RewardByAdButton::Item(int item) const {
    // Without data the record still needs the default 5 adverts, so a counter can read "2/5".
    return rewardedStoreItemsData ? rewardedStoreItemsData->Of(item) : ItemInformation{item};
}

void RewardByAdButton::OnEnable() {
    // a notice left showing when the store went is old news when it opens again
    if (adNotAvailableInfo) adNotAvailableInfo->SetActive(false);
    SetData();
}

// Rebuilds both texts from the stored count: with 3 of 5 watched they read "3/5" and ask for 2
// more. Past the number StoreItemInfoText returns nullopt and the info field keeps its earlier
// words.
void RewardByAdButton::SetData() {
    const ItemInformation item = Item(itemID);
    const int needed = item.numberOfAdsToUnlock, watched = Watched(itemID);
    if (adCountField) adCountField->text = AdCountText(watched, needed);
    if (std::optional<std::string> info = StoreItemInfoText(watched, needed, item.rewardItemName);
        info && infoField)
        infoField->text = *info;
    // the item can no longer be earned by counting: its number must have been lowered since
    if (watched > needed)
        Log::Warning("RewardByAdButton: item " + std::to_string(itemID) + " has " + std::to_string(watched) +
                     " adverts counted, past its " + std::to_string(needed));
}

void RewardByAdButton::WatchAD() {
    // itemID is a public field, so it is checked before it indexes kPurposes; a number outside 0
    // to 3 gets the same notice as a missing advert.
    if (itemID < 0 || itemID >= kItems) {
        Log::Warning("RewardByAdButton: item " + std::to_string(itemID) + " is none of the store's");
        RestartNotice(adNotAvailableInfo);
        return;
    }
    OfferRewardedAdvert(kPurposes[itemID], adNotAvailableInfo);
}

// The raised count is stored first and everything after works on the value read back, so progress
// is kept even when the item is not yet earned.
void RewardByAdButton::OnAD_WatchedCompletely() {
    ProgressStore::SetInt(keys::AdsWatchedForItem(itemID), Watched(itemID) + 1);
    const int count = Watched(itemID), needed = Item(itemID).numberOfAdsToUnlock;
    if (adCountField) adCountField->text = AdCountText(count, needed);
    // Only an exact hit grants: with a need of 5 the fifth advert goes on, while the fourth just
    // refreshes the texts.
    if (count != needed) {
        SetData();
        return;
    }
    if (infoField) infoField->text = "DONE!";
    auto neededOf = [this](int item) { return Item(item).numberOfAdsToUnlock; };
    // Earning everything fills the other items' counts too, which also makes the singlesDone test
    // below come out true.
    if (itemID == 3)
        for (int item = 0; item < kItems; ++item)
            ProgressStore::SetInt(keys::AdsWatchedForItem(item), neededOf(item));
    // Completing the last of items 0 to 2 earns item 3 as well. With items 0 and 1 at 5/5, the
    // fifth advert for item 2 sets item 3 to its own number, and the store is asked for item 3
    // instead of item 2.
    bool singlesDone = true;
    for (int item = 0; item < 3; ++item)
        singlesDone = singlesDone && Watched(item) == neededOf(item);
    Store_Rewarded* store = Store_Rewarded::instance.Get();
    if (singlesDone) ProgressStore::SetInt(keys::AdsWatchedForItem(3), neededOf(3));
    if (!store) {
        Log::Warning("RewardByAdButton: item " + std::to_string(itemID) +
                     " is earned but no store is registered to grant it");
        return;
    }
    store->UnlockItem(singlesDone ? 3 : itemID);
}

void RewardByAdButton::Describe(TypeBuilder<RewardByAdButton>& t) {
    t.Field("itemID", &RewardByAdButton::itemID);
    t.Op("SetData", &RewardByAdButton::SetData);
    t.Op("WatchAD", &RewardByAdButton::WatchAD);
    t.Op("OnAD_WatchedCompletely", &RewardByAdButton::OnAD_WatchedCompletely);
}

// ---- the store

void Store_Rewarded::Awake() {
    // The handler captures the item by value and looks the store up through instance when the
    // reward arrives, so it holds no pointer to this object. rewards_ keeps the links that
    // Register returns.
    for (int item = 0; item < kItems; ++item)
        rewards_.push_back(RewardHandlers::Register(kPurposes[item], [item] {
            if (Store_Rewarded* store = instance.Get())
                store->OnAD_WatchedCompletely(item);
            else
                Log::Warning("Store_Rewarded: a reward for item " + std::to_string(item) +
                             " came with no store registered; dropped");
        }));
}

void Store_Rewarded::OnEnable() {
    // A store enabled while another is still registered does not replace it.
    if (!instance) instance = this;
    UpdateOfferButtonState_RBA();
}

void Store_Rewarded::Start() {
    UpdateCoinsLabelUI();
}

void Store_Rewarded::UpdateCoinsLabelUI() {
    if (totalCoinsLabel) totalCoinsLabel->text = std::to_string(ProgressStore::GetInt(keys::Coins, 0));
}

// The button list may be shorter than the four items or hold null entries, so both are tested
// before the reward is passed on.
void Store_Rewarded::OnAD_WatchedCompletely(int item_id) {
    if (item_id < 0 || item_id >= static_cast<int>(all_RBA_Btns.size()) ||
        !all_RBA_Btns[static_cast<size_t>(item_id)]) {
        Log::Warning("Store_Rewarded: a reward for item " + std::to_string(item_id) +
                     ", which has no button; dropped");
        return;
    }
    all_RBA_Btns[static_cast<size_t>(item_id)]->OnAD_WatchedCompletely();
}

Garage* Store_Rewarded::MenuGarage() {
    menu::MainMenuManager* menu = menu::MainMenuManager::Instance();
    return menu ? menu->garage : nullptr;
}

int Store_Rewarded::LastLevel(int mode) const {
    // Needs allLevelsData to be set; both callers test it first. A table of 50 levels gives 49, an
    // empty one gives -1.
    const auto& table = mode == 0 ? allLevelsData->allLevelsInfo : allLevelsData->allExpertLevelsInfo;
    return static_cast<int>(table.size()) - 1;
}

bool Store_Rewarded::AreAllLevelsUnlocked() const {
    // Without level tables the answer is no, which leaves the offer's button enabled.
    if (!allLevelsData) return false;
    std::array<int, 5> locked{};
    // A key that was never stored reads as 2, the same default that UnlockAllLevels uses.
    for (int mode = 0; mode < 5; ++mode)
        locked[static_cast<size_t>(mode)] =
            ProgressStore::GetInt(CurrentLockedLevelKey(static_cast<GameModes>(mode)), 2);
    return AllLevelsUnlocked(locked, LastLevel(0), LastLevel(1));
}

// Works from the effects themselves, not from which items were earned, so an effect gained another
// way greys out its button too. Without a garage the cars count as locked, and items 2 and 3 stay
// enabled.
void Store_Rewarded::UpdateOfferButtonState_RBA() {
    Garage* garage = MenuGarage();
    StoreEffects effects;
    effects.removeAds = ProgressStore::GetInt(keys::RemoveAds, 0);
    effects.allLevelsUnlocked = AreAllLevelsUnlocked();
    effects.allCarsUnlocked = garage && garage->AreAllCarsUnlocked();
    std::array<bool, 4> states = StoreButtonStates(effects);
    for (size_t item = 0; item < all_RBA_Btns.size() && item < states.size(); ++item)
        if (all_RBA_Btns[item])
            if (Button* b = all_RBA_Btns[item]->GetComponent<Button>()) b->interactable = states[item];
}

void Store_Rewarded::RemoveAds() {
    // Item 3 can follow item 0, so a repeated grant stops here.
    if (ProgressStore::GetInt(keys::RemoveAds, 0) == 1) return;
    ProgressStore::SetInt(keys::RemoveAds, 1);
    if (AdsManager_VRK* ads = AdsManager_VRK::instance.Get()) ads->Hide_Banner_AD();
}

void Store_Rewarded::UnlockAllLevels() {
    for (const char* key :
         {keys::ExpertMode, keys::ReverseExpertMode, keys::TimeTrialMode, keys::AiMultiplayerMode})
        ProgressStore::SetInt(key, 1);
    // The stored value only rises. With a 60-level table LastLevel is 59, so the key becomes 60
    // and passes the test in AllLevelsUnlocked, where 51 would fail; a player already at 70 keeps
    // 70.
    for (int mode = 0; mode < 5; ++mode) {
        const std::string key = CurrentLockedLevelKey(static_cast<GameModes>(mode));
        // 51, which lies past every level of the shipped tables; never below what the player has
        // reached, nor on a level that a longer table still holds
        int locked = std::max(kAllLevelsLockedLevel, ProgressStore::GetInt(key, 2));
        if (allLevelsData) locked = std::max(locked, LastLevel(mode) + 1);
        ProgressStore::SetInt(key, locked);
    }
}

void Store_Rewarded::UnlockAllCars() {
    if (Garage* garage = MenuGarage())
        garage->UnlockAllCars();
    else
        Log::Warning("Store_Rewarded: no garage in this scene to unlock the cars");
}

// Applies the effects first, then records the item, refreshes the buttons and shows the pop-up. An
// unknown number returns before anything is stored or shown.
void Store_Rewarded::UnlockItem(int item_id) {
    switch (item_id) {
    case 0:
        RemoveAds();
        break;
    case 1:
        UnlockAllLevels();
        break;
    case 2:
        UnlockAllCars();
        break;
    case 3:
        RemoveAds();
        UnlockAllLevels();
        UnlockAllCars();
        break;
    default:
        return;
    }
    ProgressStore::SetInt(keys::InAppOfferPurchased(item_id), 1);
    // Has to come after the effects, because the button states are read back from what they
    // changed.
    UpdateOfferButtonState_RBA();
    ShowPurchaseResultPopUp(StoreResultText(item_id));
    // Earning item 3 also rewrites the counts of the other items, so each button's texts are
    // rebuilt, not just those of the one pressed.
    if (item_id == 3)
        for (RewardByAdButton* button : all_RBA_Btns)
            if (button) button->SetData();
}

void Store_Rewarded::ShowPurchaseResultPopUp(const std::string& text) {
    if (resultTxt) resultTxt->text = text;
    if (popUpPanel) popUpPanel->SetActive(true);
}

void Store_Rewarded::ClosePurchaseResultPopUp() {
    if (popUpPanel) popUpPanel->SetActive(false);
}

void Store_Rewarded::Describe(TypeBuilder<Store_Rewarded>& t) {
    t.Op("OnAD_WatchedCompletely", &Store_Rewarded::OnAD_WatchedCompletely);
    t.Op("UnlockItem", &Store_Rewarded::UnlockItem);
    t.Op("UpdateOfferButtonState_RBA", &Store_Rewarded::UpdateOfferButtonState_RBA);
    t.Op("ShowPurchaseResultPopUp", &Store_Rewarded::ShowPurchaseResultPopUp);
    t.Op("ClosePurchaseResultPopUp", &Store_Rewarded::ClosePurchaseResultPopUp);
    t.Op("UpdateCoinsLabelUI", &Store_Rewarded::UpdateCoinsLabelUI);
}

PARKYARD_REGISTER(RewardByAdButton);
PARKYARD_REGISTER(Store_Rewarded);
