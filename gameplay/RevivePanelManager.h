// The revive panel: the player pays coins or watches a rewarded advert to continue a run, then
// continues; cancelling fails the run. The AI race offers no revive.
#pragma once

#include "services/RewardHandlers.h"

#include "platform/engine/Behaviour.h"

class Button;
class Text;

class RevivePanelManager : public Behaviour {
    PARKYARD_BEHAVIOUR(RevivePanelManager)
public:
    GameObject* reviveOptionsPanel = nullptr; // pay with coins, watch an advert
    GameObject* continuePanel = nullptr;      // shown once a revive is paid for
    Button* throughCoinsBtn = nullptr;
    Text* reasonText = nullptr;               // why the run stopped
    GameObject* insuffImageLabel = nullptr;   // shown when the balance is below the price
    GameObject* adNotAvailableInfo = nullptr; // no rewarded advert is ready
    int priceInCoins = 100;

    // Takes the rewards of adverts watched for a revival from now on, while this panel exists.
    void Awake() override;
    void OnEnable() override;
    // The coins button works only while the balance covers the price.
    void SetCoinsButtonState();
    // 0: the options (none in the AI race); 1: the continue panel; other values change nothing.
    void ShowInnerPanel(int panelNum);
    void OnReviveOpted_throughCoins();
    void OnReviveOpted_throughAD();
    void CancelRevive();
    void OnSuccessfullRevival();

    static void Describe(TypeBuilder<RevivePanelManager>& t);

private:
    RewardHandlerLink reward_;
};
