// The game modes and what a mode selects: its level table, its progress key and its unlock key.
#pragma once

#include "platform/engine/TypeInfo.h"

#include <string>

enum class GameModes { beginner = 0, expert = 1, reverseExpert = 2, timetrial = 3, aiMultiplayer = 4, realMultiplayer = 5 };

template <>
struct EnumNames<GameModes> {
    static constexpr EnumEntry entries[] = {{0, "beginner"},      {1, "expert"},        {2, "reverseExpert"},
                                            {3, "timetrial"},     {4, "aiMultiplayer"}, {5, "realMultiplayer"}};
};

// The mode's name exactly as written in analytics parameters ("beginner", "reverseExpert", ...).
std::string ModeName(GameModes mode);
// True for every mode that plays the expert level table (all but beginner).
inline bool UsesExpertLevels(GameModes mode) { return mode != GameModes::beginner; }
// The mode's current-locked-level key; empty for realMultiplayer, which has none.
std::string CurrentLockedLevelKey(GameModes mode);
// The mode's unlock key; empty for beginner (always open) and realMultiplayer.
std::string ModeUnlockKey(GameModes mode);
// The mode a finished mode leads to at its last level; the same mode when it leads nowhere.
GameModes NextMode(GameModes mode);
