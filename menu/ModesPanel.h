// The modes panel: a button per mode, a lock icon on each mode not yet open, and a short-lived info box
// that says how a locked mode opens.
#pragma once

#include "core/LevelsData_SO.h"

#include "platform/engine/Behaviour.h"

#include <array>
#include <memory>
#include <string>

class Text;

// A mode's stars as its button shows them: "★ 12 / 60" (earned of three per level).
std::string StarsTotalText(int earned, int levels);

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
    // Each mode's stars, on its button, in the order beginner, expert, reverse, time trial, race.
    std::array<Text*, 5> starTotalLabels{};
    int totalStars = 0; // earned over every mode, as last shown

    void OnEnable() override;

    void OnBeginnersModeClick();
    void OnExpertModeClick();
    void OnReverseModeClick();
    void OnTimetrialModeClick();
    void OnAIMultiplayerModeClick();

    void SetLockIconsOfModeButtons();
    // Counts the stars stored for each mode's levels into the labels.
    void UpdateStarTotals();
    // Shows the info text of `mode` and hides it 1.5 s after the latest call.
    void ShowLockInfo(int mode);
    void EnableLockInfo();
    void DisableLockInfo();

    static void Describe(TypeBuilder<ModesPanel>& t);

private:
    void OpenOrExplain(int mode);
};
