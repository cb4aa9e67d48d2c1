#include "menu/LevelUnlock_AD.h"

#include "menu/MenuRules.h"

#include "platform/ui/Text.h"

void LevelUnlock_AD::SetData(int currentLockedLevel) {
    levelToUnlock = currentLockedLevel;
    if (infoField) infoField->text = UnlockOfferText(currentLockedLevel);
}

void LevelUnlock_AD::WatchAD(int mode) {
    // An advert is asked of the ads manager only while one is alive, and none is in this build: no
    // advert is ready, so the notice plays again whatever the mode.
    (void)mode;
    RestartNotAvailableInfo();
}

void LevelUnlock_AD::RestartNotAvailableInfo() {
    if (!adNotAvailableInfo) return;
    adNotAvailableInfo->SetActive(false);
    adNotAvailableInfo->SetActive(true);
    // the notice is a passing word, not a panel the player must close
    CancelInvoke("HideNotAvailableInfo");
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
