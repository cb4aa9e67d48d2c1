// The second ad network's side of the game: an interstitial and a rewarded video cached at the
// network's default location, readiness and show for the ads manager, and a completed rewarded video
// handed to the ads manager's reward dispatch. Its notifications reach it only while it is active.
#pragma once

#include "platform/engine/Behaviour.h"

class ChartboostManager : public Behaviour {
    PARKYARD_BEHAVIOUR(ChartboostManager)
public:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    bool CB_IsInterstitialAvailable() const;
    bool CB_IsRewardedVideoAvailable() const;
    // Shows the cached interstitial, or logs "Chartboost Interstitial NOT Available".
    void CB_ShowInterstitial();
    // Shows the rewarded video without asking first: the ads manager has.
    void CB_ShowRewardedVideo();
    bool IsChartboostInitialized() const;

    static void Describe(TypeBuilder<ChartboostManager>& t);

private:
    int token_ = 0;
};
