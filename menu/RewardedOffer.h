// What every offer of a reward for an advert in the menu does when its button is pressed, and the
// short-lived notice it shows when no advert is ready.
#pragma once

#include "services/AdFamilies.h"

#include "platform/engine/Behaviour.h"

// Asks the ads manager whether a rewarded advert is ready, asks it to show one for `purpose` whatever
// the answer, and when none was ready (or there is no ads manager) shows `notice` afresh, so that its
// appearance plays again. The reward, if one comes, arrives through the purpose's handler.
void OfferRewardedAdvert(RewardedAdPurpose purpose, GameObject* notice);
// Shows `notice` afresh: off, then on.
void RestartNotice(GameObject* notice);

// Sits on a notice: a passing word, not a panel the player must close. It hides its object
// kSeconds after the latest time it was shown.
class PassingNotice : public Behaviour {
    PARKYARD_BEHAVIOUR(PassingNotice)
public:
    static constexpr float kSeconds = 2.0f;

    void OnEnable() override;
    void Hide();

    static void Describe(TypeBuilder<PassingNotice>& t);
};
