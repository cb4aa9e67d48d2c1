/*
 * Pairs the advert request with a notice fallback; RestartNotice's switch off and on is what runs
 * OnEnable, which restarts the notice's countdown.
 */
#include "menu/RewardedOffer.h"

#include "services/AdsManager_VRK.h"

#include "platform/engine/GameObject.h"

void OfferRewardedAdvert(RewardedAdPurpose purpose, GameObject* notice) {
    AdsManager_VRK* ads = AdsManager_VRK::instance.Get();
    if (!ads) {
        RestartNotice(notice);
        return;
    }
    // Read before the request, so the notice follows the state at the press.
    const bool available = ads->Is_RewardedVideoAdAvailable();
    ads->Show_RewardedVideoAd(purpose);
    if (!available) RestartNotice(notice);
}

void RestartNotice(GameObject* notice) {
    if (!notice) return;
    notice->SetActive(false);
    notice->SetActive(true);
}

void PassingNotice::OnEnable() {
    // Shown again after 1.5 s, the notice hides at 3.5 s, not 2.
    CancelInvoke("Hide");
    Invoke("Hide", kSeconds);
}

void PassingNotice::Hide() {
    gameObject()->SetActive(false);
}

void PassingNotice::Describe(TypeBuilder<PassingNotice>& t) {
    t.Op("Hide", &PassingNotice::Hide);
}

PARKYARD_REGISTER(PassingNotice);
