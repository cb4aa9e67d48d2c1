// The values the menu hands to a gameplay run, and the menu's panels. They live in memory for the life of the
// process and survive every scene change; nothing stores them.
#pragma once

#include "core/GameModes.h"

#include "platform/engine/Behaviour.h"

#include <string>

// The menu controller's panels; 1 … 10 follow the order of its panel fields.
enum class MainMenuUIPanel {
    none = 0,
    mainPanel = 1,
    shopPanel = 2,
    modePanel = 3,
    levelSelectionPanel = 4,
    storePanel = 5,
    settingsPanel = 6,
    policyPanel = 7,
    quitPanel = 8,
    matchMakingPanel = 9,
    loadingPanel = 10
};
template <> struct EnumNames<MainMenuUIPanel> {
    static constexpr EnumEntry entries[] = {{0, "none"},
                                            {1, "mainPanel"},
                                            {2, "shopPanel"},
                                            {3, "modePanel"},
                                            {4, "levelSelectionPanel"},
                                            {5, "storePanel"},
                                            {6, "settingsPanel"},
                                            {7, "policyPanel"},
                                            {8, "quitPanel"},
                                            {9, "matchMakingPanel"},
                                            {10, "loadingPanel"}};
};

// The hand-over values, as statics of the type the menu's controller derives from (menu/), so the run
// reads them without knowing the menu.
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
