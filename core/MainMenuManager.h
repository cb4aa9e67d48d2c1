// The values the menu hands to a gameplay run. They live in memory for the life of the process and
// survive every scene change; nothing stores them.
#pragma once

#include "core/GameModes.h"

#include "platform/engine/Behaviour.h"

#include <string>

class MainMenuManager : public Behaviour {
    PARKYARD_BEHAVIOUR(MainMenuManager)
public:
    static inline Handle<MainMenuManager> instance;
    static inline GameModes selectedMode = GameModes::beginner;
    static inline int selectedLevel = 0;
    static inline bool isRecordingMode = false;
    static inline std::string playerName = "Player1";
    static inline std::string opponentName = "Player2";
    static inline bool isComingFromGamePlay = false;
    static inline bool showAppOpenOnMenu = false;

    static void Describe(TypeBuilder<MainMenuManager>& t);
};
