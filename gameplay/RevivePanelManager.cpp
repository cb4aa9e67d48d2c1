// The revive panel's options: coins or a rewarded advert pay for a revive, continue revives the run.
#include "gameplay/RevivePanelManager.h"

#include "core/ProgressKeys.h"
#include "gameplay/GamePlayManager.h"
#include "services/AdsManager_VRK.h"
#include "services/RewardHandlers.h"

#include "platform/storage/ProgressStore.h"
#include "platform/ui/Button.h"

namespace {
void SetActive(GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
} // namespace

// The lambda runs when a revival reward arrives, so a watched advert reaches the same continue
// panel as a coin payment, while OnReviveOpted_throughAD itself only makes the request.
void RevivePanelManager::Awake() {
    reward_ = RewardHandlers::Register(RewardedAdPurpose::forRevival, [this] { ShowInnerPanel(1); });
}

// Going back to panel 0 on each enabling keeps a continue panel left from an earlier revive from
// showing before a new payment, and the balance is read afresh because it may have changed since.
void RevivePanelManager::OnEnable() {
    SetCoinsButtonState();
    ShowInnerPanel(0);
    SetActive(adNotAvailableInfo, false);
}

// A balance equal to the price is enough: at a price of 100, 100 coins enable the button and 99
// show the label instead.
void RevivePanelManager::SetCoinsButtonState() {
    const bool affordable = ProgressStore::GetInt(keys::Coins, 0) >= priceInCoins;
    if (throughCoinsBtn) throughCoinsBtn->interactable = affordable;
    SetActive(insuffImageLabel, !affordable);
}

void RevivePanelManager::ShowInnerPanel(int panelNum) {
    if (panelNum == 0) {
        // With no run controller the mode is unknown and the options are shown.
        GamePlayManager* run = GamePlayManager::instance.Get();
        // The AI race offers no revive: its options stay hidden.
        SetActive(reviveOptionsPanel, !(run && run->currentMode == GameModes::aiMultiplayer));
        SetActive(continuePanel, false);
    } else if (panelNum == 1) {
        SetActive(reviveOptionsPanel, false);
        SetActive(continuePanel, true);
    }
}

// The balance is read again rather than taken from the button's state, and the early return keeps
// it from going below zero. With 250 coins and a price of 100, 150 are stored before the continue
// panel opens.
void RevivePanelManager::OnReviveOpted_throughCoins() {
    const int coins = ProgressStore::GetInt(keys::Coins, 0);
    if (coins < priceInCoins) return;
    ProgressStore::SetInt(keys::Coins, coins - priceInCoins);
    ShowInnerPanel(1);
}

void RevivePanelManager::OnReviveOpted_throughAD() {
    // ask, then show whatever the answer; without an ads manager no advert is ever ready
    AdsManager_VRK* ads = AdsManager_VRK::instance.Get();
    // Read before the advert is requested, so the answer describes the moment of the press.
    const bool available = ads && ads->Is_RewardedVideoAdAvailable();
    if (ads) ads->Show_RewardedVideoAd(RewardedAdPurpose::forRevival);
    if (!available) {
        // Hidden first so that a repeated press activates the notice afresh even if it is still
        // showing.
        SetActive(adNotAvailableInfo, false);
        SetActive(adNotAvailableInfo, true);
    }
}

void RevivePanelManager::CancelRevive() {
    if (GamePlayManager* run = GamePlayManager::instance.Get()) run->Show_FailPanel("FAIL");
}

void RevivePanelManager::OnSuccessfullRevival() {
    if (GamePlayManager* run = GamePlayManager::instance.Get()) run->OnRevival();
}

void RevivePanelManager::Describe(TypeBuilder<RevivePanelManager>& t) {
    t.Field("priceInCoins", &RevivePanelManager::priceInCoins);
    t.Op("SetCoinsButtonState", &RevivePanelManager::SetCoinsButtonState);
    t.Op("ShowInnerPanel", &RevivePanelManager::ShowInnerPanel);
    t.Op("OnReviveOpted_throughCoins", &RevivePanelManager::OnReviveOpted_throughCoins);
    t.Op("OnReviveOpted_throughAD", &RevivePanelManager::OnReviveOpted_throughAD);
    t.Op("CancelRevive", &RevivePanelManager::CancelRevive);
    t.Op("OnSuccessfullRevival", &RevivePanelManager::OnSuccessfullRevival);
}

PARKYARD_REGISTER(RevivePanelManager);
