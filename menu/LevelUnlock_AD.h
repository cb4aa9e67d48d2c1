// The panel under a level screen's grid that offers the lowest locked level for a rewarded advert.
#pragma once

#include "platform/engine/Behaviour.h"

class Text;

class LevelUnlock_AD : public Behaviour {
    PARKYARD_BEHAVIOUR(LevelUnlock_AD)
public:
    int levelToUnlock = 1; // the level offered
    Text* infoField = nullptr;
    GameObject* adNotAvailableInfo = nullptr; // the notice that no advert is ready (a PassingNotice)

    void SetData(int currentLockedLevel);
    // Asks for a rewarded advert for the level screen of `mode` (0 … 4).
    void WatchAD(int mode);

    static void Describe(TypeBuilder<LevelUnlock_AD>& t);
};
