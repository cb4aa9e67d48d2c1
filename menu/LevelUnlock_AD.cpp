/*
 * Turns a locked level into an offer of a rewarded advert. SetData stores and words the offer;
 * WatchAD maps the mode to an advert purpose and passes it to the ads manager. If the request
 * cannot be made or no advert is ready, a notice shows for 2 seconds.
 */
#include "menu/LevelUnlock_AD.h"

#include "menu/MenuRules.h"
#include "services/AdRules.h"
#include "services/AdsManager_VRK.h"

#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

void LevelUnlock_AD::SetData(int currentLockedLevel) {
    levelToUnlock = currentLockedLevel;
    if (infoField) infoField->text = UnlockOfferText(currentLockedLevel);
}

void LevelUnlock_AD::WatchAD(int mode) {
    std::optional<RewardedAdPurpose> purpose = LevelUnlockPurpose(mode);
    AdsManager_VRK* ads = AdsManager_VRK::instance.Get();
    if (!purpose || !ads) {
        if (!purpose)
            Log::Warning("LevelUnlock_AD: WatchAD(" + std::to_string(mode) + ") names no level screen");
        RestartNotAvailableInfo();
        return;
    }
    // ask, then show whatever the answer
    const bool available = ads->Is_RewardedVideoAdAvailable();
    // The availability was read before this call, so the notice below tells the state before the
    // request.
    ads->Show_RewardedVideoAd(*purpose);
    if (!available) RestartNotAvailableInfo();
}

void LevelUnlock_AD::RestartNotAvailableInfo() {
    if (!adNotAvailableInfo) return;
    adNotAvailableInfo->SetActive(false);
    adNotAvailableInfo->SetActive(true);
    // the notice is a passing word, not a panel the player must close
    CancelInvoke("HideNotAvailableInfo");
    // With the earlier hide cancelled, a second request 1.5 s after the first keeps the notice
    // until 3.5 s, not 2 s.
    Invoke("HideNotAvailableInfo", 2.0f);
}

void LevelUnlock_AD::HideNotAvailableInfo() {
    if (adNotAvailableInfo) adNotAvailableInfo->SetActive(false);
}

void LevelUnlock_AD::Describe(TypeBuilder<LevelUnlock_AD>& t) {
    t.Field("levelToUnlock", &LevelUnlock_AD::levelToUnlock);
    t.Op("SetData", &LevelUnlock_AD::SetData);
    t.Op("WatchAD", &LevelUnlock_AD::WatchAD);
    t.Op("HideNotAvailableInfo", &LevelUnlock_AD::HideNotAvailableInfo);
}

PARKYARD_REGISTER(LevelUnlock_AD);
