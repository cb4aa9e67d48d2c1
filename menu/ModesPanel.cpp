// The mode buttons read their unlock keys afresh at each press; the lock icons only when the panel opens.
#include "menu/ModesPanel.h"

#include "core/GameModes.h"
#include "core/ProgressKeys.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuRules.h"

#include "platform/engine/Log.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Text.h"

namespace {
// Accepts null, so icons and the info box may be left unassigned in the scene.
void SetActive(GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
void OpenLevelSelection(GameModes mode) {
    // Without a live menu controller the press has no effect.
    if (auto* menu = menu::MainMenuManager::Instance()) menu->Show_LevelSelectionPanel(mode);
}
// A missing key reads as 0 and means locked; a stored value other than 0 means open.
bool Unlocked(int mode) {
    return ProgressStore::GetInt(ModeUnlockKey(static_cast<GameModes>(mode)), 0) != 0;
}
} // namespace

std::string StarsTotalText(int earned, int levels) {
    // A negative level count is treated as 0, so the text ends in "/ 0" instead of a negative
    // maximum; `earned` is printed as given.
    return "\u2605 " + std::to_string(earned) + " / " + std::to_string(3 * (levels < 0 ? 0 : levels));
}

void ModesPanel::OnEnable() {
    // Drops a hide still pending from an earlier opening, which could otherwise close a newly
    // shown box too early.
    CancelInvoke("DisableLockInfo");
    DisableLockInfo();
    SetLockIconsOfModeButtons();
    UpdateStarTotals();
}

void ModesPanel::UpdateStarTotals() {
    // Reset before the data check, so without level data the total is 0 while the labels keep
    // their old text.
    totalStars = 0;
    if (!allLevelsData) return;
    // m is both the GameModes value and the label's position, so the two orders must match.
    for (int m = 0; m < static_cast<int>(starTotalLabels.size()); ++m) {
        const GameModes mode = static_cast<GameModes>(m);
        const auto& table =
            UsesExpertLevels(mode) ? allLevelsData->allExpertLevelsInfo : allLevelsData->allLevelsInfo;
        // A table of 21 entries gives 20 levels and a maximum of 60 stars; an empty table must not
        // give -1.
        const int levels =
            table.empty() ? 0 : static_cast<int>(table.size()) - 1; // entry 0 is the tutorial slot
        int earned = 0;
        for (int level = 1; level <= levels; ++level) {
            const int stars = ProgressStore::GetInt(keys::Stars(mode, level), 0);
            if (stars < 0 || stars > 3)
                Log::Warning("ModesPanel: " + keys::Stars(mode, level) + " holds " + std::to_string(stars) +
                             ", not 0 ... 3; counted as " + std::to_string(stars < 0 ? 0 : 3));
            // Clamps for counting only, the stored value stays: 5 counts as 3 and -2 as 0.
            earned += stars < 0 ? 0 : (stars > 3 ? 3 : stars);
        }
        // Counted even when the mode has no label.
        totalStars += earned;
        if (starTotalLabels[static_cast<size_t>(m)])
            starTotalLabels[static_cast<size_t>(m)]->text = StarsTotalText(earned, levels);
    }
}

void ModesPanel::SetLockIconsOfModeButtons() {
    // Ordered as modes 1 to 4, so mode 3 takes icons[2]; mode 0 has no icon.
    GameObject* icons[] = {expertLockObj, reverseLockObj, timeLockObj, multiplayerLockObj};
    for (int mode = 1; mode <= 4; ++mode)
        SetActive(icons[mode - 1], !Unlocked(mode));
}

// The beginner mode opens without an unlock check, and a lock text still showing is removed first.
void ModesPanel::OnBeginnersModeClick() {
    CancelInvoke("DisableLockInfo");
    DisableLockInfo();
    OpenLevelSelection(GameModes::beginner);
}

void ModesPanel::OpenOrExplain(int mode) {
    if (Unlocked(mode))
        OpenLevelSelection(static_cast<GameModes>(mode));
    else
        ShowLockInfo(mode);
}
void ModesPanel::OnExpertModeClick() {
    OpenOrExplain(1);
}
void ModesPanel::OnReverseModeClick() {
    OpenOrExplain(2);
}
void ModesPanel::OnTimetrialModeClick() {
    OpenOrExplain(3);
}
void ModesPanel::OnAIMultiplayerModeClick() {
    OpenOrExplain(4);
}

void ModesPanel::ShowLockInfo(int mode) {
    int target = 0;
    if (allLevelsData && mode >= 1 && mode <= 4)
        target = allLevelsData->ModeUnlockTargets()[static_cast<size_t>(mode - 1)];
    // A mode outside 1 … 4, or missing level data, passes the target as 0.
    if (lockInfoLabel) lockInfoLabel->text = LockInfoText(mode, target);
    // Restarts the timer: presses at 0 s and 1 s hide the box at 2.5 s, where the first timer
    // would have hidden it at 1.5 s.
    CancelInvoke("DisableLockInfo");
    EnableLockInfo();
    Invoke("DisableLockInfo", 1.5f);
}

void ModesPanel::EnableLockInfo() {
    SetActive(lockInfoObj, true);
}
void ModesPanel::DisableLockInfo() {
    SetActive(lockInfoObj, false);
}

void ModesPanel::Describe(TypeBuilder<ModesPanel>& t) {
    t.Op("OnBeginnersModeClick", &ModesPanel::OnBeginnersModeClick);
    t.Op("OnExpertModeClick", &ModesPanel::OnExpertModeClick);
    t.Op("OnReverseModeClick", &ModesPanel::OnReverseModeClick);
    t.Op("OnTimetrialModeClick", &ModesPanel::OnTimetrialModeClick);
    t.Op("OnAIMultiplayerModeClick", &ModesPanel::OnAIMultiplayerModeClick);
    t.Field("totalStars", &ModesPanel::totalStars);
    t.Op("SetLockIconsOfModeButtons", &ModesPanel::SetLockIconsOfModeButtons);
    t.Op("UpdateStarTotals", &ModesPanel::UpdateStarTotals);
    t.Op("ShowLockInfo", &ModesPanel::ShowLockInfo);
    t.Op("EnableLockInfo", &ModesPanel::EnableLockInfo);
    t.Op("DisableLockInfo", &ModesPanel::DisableLockInfo);
}

PARKYARD_REGISTER(ModesPanel);
