// One cell of a level screen's grid: its number, and an icon for locked, to play or completed.
#pragma once

#include "platform/engine/Behaviour.h"

#include <array>

class Image;
class Text;

class LevelButton : public Behaviour {
    PARKYARD_BEHAVIOUR(LevelButton)
public:
    int assignedNumber = 0; // the level shown and started
    bool isLocked = true;   // the last locked state given; nothing reads it
    Text* levelNumberLabel = nullptr;
    Behaviour* labelAnimation = nullptr; // on the label; enabled only while the level is the one to play
    GameObject* completedIcon = nullptr;
    GameObject* toPlayIcon = nullptr;
    GameObject* toPlayIcon2 = nullptr; // left as the scene made it
    GameObject* lockedIcon = nullptr;

    GameObject* starsRow = nullptr;    // the level's stars, over the number; hidden while locked
    std::array<Image*, 3> starIcons{}; // filled gold for each star earned, dim for the rest
    int shownStars = 0;                // the stars the row shows now

    void SetLabel(int num);
    // Shows `earned` stars (0 ... 3, clamped) of an open level; a locked level shows none.
    void SetStars(int earned);
    void SetState(bool is_locked, bool isToPlay);
    void OnClick();

    static void Describe(TypeBuilder<LevelButton>& t);
};
