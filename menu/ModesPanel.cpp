// The mode buttons read their unlock keys afresh at each press; the lock icons only when the panel opens.
#include "menu/ModesPanel.h"

#include "core/GameModes.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuRules.h"

#include "platform/storage/ProgressStore.h"
#include "platform/ui/Text.h"

namespace {
void SetActive(GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
void OpenLevelSelection(GameModes mode) {
    if (auto* menu = menu::MainMenuManager::Instance()) menu->Show_LevelSelectionPanel(mode);
}
// Any nonzero stored value counts as open; the fallback passed for the key is 0, which means
// locked.
bool Unlocked(int mode) {
    return ProgressStore::GetInt(ModeUnlockKey(static_cast<GameModes>(mode)), 0) != 0;
}
} // namespace

// A hide still pending from an earlier showing is dropped and the box starts closed, so the panel
// opens with no old explanation on it.
void ModesPanel::OnEnable() {
    CancelInvoke("DisableLockInfo");
    DisableLockInfo();
    SetLockIconsOfModeButtons();
}

void ModesPanel::SetLockIconsOfModeButtons() {
    // The order must follow the mode numbers 1 to 4, since mode m takes icons[m - 1]; swapping two
    // entries would put a lock on the wrong button.
    GameObject* icons[] = {expertLockObj, reverseLockObj, timeLockObj, multiplayerLockObj};
    for (int mode = 1; mode <= 4; ++mode)
        SetActive(icons[mode - 1], !Unlocked(mode));
}

// Beginner mode has no unlock key check. Any explanation on show is closed at once, together with
// its timer.
void ModesPanel::OnBeginnersModeClick() {
    CancelInvoke("DisableLockInfo");
    DisableLockInfo();
    OpenLevelSelection(GameModes::beginner);
}

// The four lockable modes share this path, so a press either opens the level selection or explains
// the lock.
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
    // Targets are stored from index 0, so mode 2 reads entry 1. Without level data, or for another
    // mode number, the target stays 0.
    if (allLevelsData && mode >= 1 && mode <= 4)
        target = allLevelsData->ModeUnlockTargets()[static_cast<size_t>(mode - 1)];
    if (lockInfoLabel) lockInfoLabel->text = LockInfoText(mode, target);
    // The older timer has to go before a new one is set: with presses at 0 s and 1 s, the box
    // would otherwise close at 1.5 s instead of 2.5 s.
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
    t.Op("SetLockIconsOfModeButtons", &ModesPanel::SetLockIconsOfModeButtons);
    t.Op("ShowLockInfo", &ModesPanel::ShowLockInfo);
    // The entry after this one carries the same name string that Invoke and CancelInvoke use
    // above, so a rename has to change them together.
    t.Op("EnableLockInfo", &ModesPanel::EnableLockInfo);
    t.Op("DisableLockInfo", &ModesPanel::DisableLockInfo);
}

PARKYARD_REGISTER(ModesPanel);
