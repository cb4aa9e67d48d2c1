/*
 * Stores the offered level and its text when SetData is called, and turns a WatchAD call into a
 * rewarded advert request by looking up the purpose that belongs to the mode.
 */
#include "menu/LevelUnlock_AD.h"

#include "menu/MenuRules.h"
#include "menu/RewardedOffer.h"
#include "services/AdRules.h"

#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

void LevelUnlock_AD::SetData(int currentLockedLevel) {
    levelToUnlock = currentLockedLevel;
    if (infoField) infoField->text = UnlockOfferText(currentLockedLevel);
}

void LevelUnlock_AD::WatchAD(int mode) {
    std::optional<RewardedAdPurpose> purpose = LevelUnlockPurpose(mode);
    // Without a purpose there is nothing to request, so the call ends with a log line and the
    // adNotAvailableInfo notice.
    if (!purpose) {
        Log::Warning("LevelUnlock_AD: WatchAD(" + std::to_string(mode) + ") names no level screen");
        RestartNotice(adNotAvailableInfo);
        return;
    }
    OfferRewardedAdvert(*purpose, adNotAvailableInfo);
}

void LevelUnlock_AD::Describe(TypeBuilder<LevelUnlock_AD>& t) {
    t.Field("levelToUnlock", &LevelUnlock_AD::levelToUnlock);
    t.Op("SetData", &LevelUnlock_AD::SetData);
    t.Op("WatchAD", &LevelUnlock_AD::WatchAD);
}

PARKYARD_REGISTER(LevelUnlock_AD);
