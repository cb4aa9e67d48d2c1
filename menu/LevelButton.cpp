/*
 * Draws one cell of a level grid and starts its level when pressed. The level screen fills a cell
 * with SetLabel, SetState and SetStars; SetState must come before SetStars, which reads isLocked
 * to decide whether the star row shows. A press passes the assigned number to the main menu.
 */
#include "menu/LevelButton.h"

#include "menu/MainMenuManager.h"

#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace {
void SetActive(GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
} // namespace

void LevelButton::SetLabel(int num) {
    assignedNumber = num;
    if (levelNumberLabel) levelNumberLabel->text = std::to_string(num);
}

void LevelButton::SetState(bool is_locked, bool isToPlay) {
    isLocked = is_locked;
    // Locked wins over to play, so exactly one of the three states holds and one icon is chosen.
    bool toPlay = !is_locked && isToPlay;
    SetActive(lockedIcon, is_locked);
    SetActive(toPlayIcon, toPlay);
    SetActive(completedIcon, !is_locked && !isToPlay);
    if (labelAnimation) labelAnimation->SetEnabled(toPlay);
    // a locked cell takes no press, so it cannot start its level
    if (auto* button = GetComponent<Button>()) button->interactable = !is_locked;
    // the animation may have left the label faded; a resting cell shows it whole
    if (!toPlay && levelNumberLabel) levelNumberLabel->color.a = 1.0f;
}

void LevelButton::SetStars(int earned) {
    shownStars = earned < 0 ? 0 : (earned > 3 ? 3 : earned);
    SetActive(starsRow, !isLocked);
    // With 2 stars, icons 0 and 1 turn gold and icon 2 stays a faint white.
    for (size_t i = 0; i < starIcons.size(); ++i)
        if (starIcons[i])
            starIcons[i]->color = static_cast<int>(i) < shownStars ? Color{1.0f, 0.80f, 0.20f, 1}
                                                                   : Color{1.0f, 1.0f, 1.0f, 0.16f};
}

void LevelButton::OnClick() {
    Log::Info("selectedMode : " + ModeName(MainMenuManager::selectedMode));
    // Only the number is passed on, so SetLabel must have run first; without a menu instance the
    // press is just logged.
    if (auto* menu = menu::MainMenuManager::Instance()) menu->StartGame(assignedNumber);
}

void LevelButton::Describe(TypeBuilder<LevelButton>& t) {
    t.Field("assignedNumber", &LevelButton::assignedNumber);
    t.Field("isLocked", &LevelButton::isLocked);
    t.Field("shownStars", &LevelButton::shownStars);
    t.Op("SetLabel", &LevelButton::SetLabel);
    t.Op("SetStars", &LevelButton::SetStars);
    t.Op("OnClick", &LevelButton::OnClick);
}

PARKYARD_REGISTER(LevelButton);
