// The modes panel: a button per mode, a lock icon on each mode not yet open, and a short-lived info box
// that says how a locked mode opens.
#pragma once

#include "core/LevelsData_SO.h"

#include "platform/engine/Behaviour.h"

#include <memory>

class Text;

class ModesPanel : public Behaviour {
    PARKYARD_BEHAVIOUR(ModesPanel)
public:
    std::shared_ptr<LevelsData_SO> allLevelsData; // the four unlock targets
    GameObject* lockInfoObj = nullptr;            // the info box; active = visible
    GameObject* expertLockObj = nullptr;
    GameObject* reverseLockObj = nullptr;
    GameObject* timeLockObj = nullptr;
    GameObject* multiplayerLockObj = nullptr;
    Text* lockInfoLabel = nullptr;

    void OnEnable() override;

    void OnBeginnersModeClick();
    void OnExpertModeClick();
    void OnReverseModeClick();
    void OnTimetrialModeClick();
    void OnAIMultiplayerModeClick();

    void SetLockIconsOfModeButtons();
    // Shows the info text of `mode` and hides it 1.5 s after the latest call.
    void ShowLockInfo(int mode);
    void EnableLockInfo();
    void DisableLockInfo();

    static void Describe(TypeBuilder<ModesPanel>& t);

private:
    void OpenOrExplain(int mode);
};
