// Names and keys per mode.
#include "core/GameModes.h"

#include "core/ProgressKeys.h"

// A value outside the enum's table comes back as its number, so 7 gives "7" and not an empty name.
std::string ModeName(GameModes mode) {
    if (auto name = EnumName(mode)) return std::string(*name);
    return std::to_string(static_cast<int>(mode));
}

// There is no default case, so a compiler that checks switches over enums can point out a newly
// added mode. An empty result must not be used as a key.
std::string CurrentLockedLevelKey(GameModes mode) {
    switch (mode) {
    case GameModes::beginner: return keys::ModeEasyCurrentLockedLevel;
    case GameModes::expert: return keys::ModeExpertCurrentLockedLevel;
    case GameModes::reverseExpert: return keys::ModeReverseExpertCurrentLockedLevel;
    case GameModes::timetrial: return keys::ModeTimeTrialExpertCurrentLockedLevel;
    case GameModes::aiMultiplayer: return keys::ModeAiMultiplayerExpertCurrentLockedLevel;
    case GameModes::realMultiplayer: break;
    }
    return {};
}

std::string ModeUnlockKey(GameModes mode) {
    switch (mode) {
    case GameModes::expert: return keys::ExpertMode;
    case GameModes::reverseExpert: return keys::ReverseExpertMode;
    case GameModes::timetrial: return keys::TimeTrialMode;
    case GameModes::aiMultiplayer: return keys::AiMultiplayerMode;
    default: break;
    }
    return {};
}

// The last step is timetrial to aiMultiplayer. Both multiplayer modes return themselves, so a
// caller can detect the end by comparing the result with its argument.
GameModes NextMode(GameModes mode) {
    switch (mode) {
    case GameModes::beginner: return GameModes::expert;
    case GameModes::expert: return GameModes::reverseExpert;
    case GameModes::reverseExpert: return GameModes::timetrial;
    case GameModes::timetrial: return GameModes::aiMultiplayer;
    default: return mode;
    }
}
