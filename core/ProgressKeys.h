// Every key of the progress store, quoted exactly once here. Each key always holds one type; the
// comment names it and the default every read passes.
#pragma once

#include "core/GameModes.h"

#include <string>

namespace keys {
inline constexpr const char* Coins = "COINS";                                                 // int, 0
inline constexpr const char* ModeEasyCurrentLockedLevel = "Mode_Easy_CurrentLockedLevel";     // int, 2
inline constexpr const char* ModeExpertCurrentLockedLevel = "Mode_Expert_CurrentLockedLevel"; // int, 2
inline constexpr const char* ModeReverseExpertCurrentLockedLevel =
    "Mode_ReverseExpert_CurrentLockedLevel"; // int, 2
inline constexpr const char* ModeTimeTrialExpertCurrentLockedLevel =
    "Mode_TimeTrialExpert_CurrentLockedLevel"; // int, 2
inline constexpr const char* ModeAiMultiplayerExpertCurrentLockedLevel =
    "Mode_AiMultiplayerExpert_CurrentLockedLevel";                          // int, 2
inline constexpr const char* ExpertMode = "EXPERT_MODE";                    // int, 0
inline constexpr const char* ReverseExpertMode = "REVERSE_EXPERT_MODE";     // int, 0
inline constexpr const char* TimeTrialMode = "TIMETRIAL_MODE";              // int, 0
inline constexpr const char* AiMultiplayerMode = "AI_MULTIPLAYER_MODE";     // int, 0
inline constexpr const char* ShowTutorial = "ShowTutorial";                 // int, 0
inline constexpr const char* PlayerCar = "PLAYER_CAR";                      // int, 0
inline constexpr const char* RemoveAds = "RemoveAds";                       // int, 0
inline constexpr const char* IsFirstTimePlayed = "IsFirstTimePlayed";       // int, 0
inline constexpr const char* CarHandleControl = "CAR_HANDLE_CONTROL";       // int, 0
inline constexpr const char* GameGraphicsQuality = "GAME_GRAPHICS_QUALITY"; // int, 0
inline constexpr const char* Rated = "RATED";                               // int, 0
inline constexpr const char* GameSound = "GAME_SOUND";                      // float, 0.5
inline constexpr const char* GameMusic = "GAME_MUSIC";                      // float, 0.5

// The driving aids, each 1 on or 0 off; all three start on.
inline constexpr const char* AidSensors = "AID_SENSORS";        // int, 1
inline constexpr const char* AidGuides = "AID_GUIDES";          // int, 1
inline constexpr const char* AidCameraPull = "AID_CAMERA_PULL"; // int, 1
// The on-screen controls' size and hand: settings of the game's own.
inline constexpr const char* ControlsScale = "CONTROLS_SCALE";            // int, 100 (percent, 80 ... 130)
inline constexpr const char* ControlsLeftHanded = "CONTROLS_LEFT_HANDED"; // int, 0 (1: left-handed)
// The ghost of the best drive on a run: 1 shown, 0 hidden.
inline constexpr const char* GhostShown = "GHOST_SHOWN"; // int, 1

// "IS_CAR_" + n + "_LOCKED": int, 0; 1 means car n is unlocked.
inline std::string IsCarLocked(int car) {
    return "IS_CAR_" + std::to_string(car) + "_LOCKED";
}
// "NO_OF_ADS_WATCHED_FOR_CAR_" + n: int, 0.
inline std::string AdsWatchedForCar(int car) {
    return "NO_OF_ADS_WATCHED_FOR_CAR_" + std::to_string(car);
}
// "NO_OF_ADS_WATCHED_FOR_ITEM_" + n: int, 0.
inline std::string AdsWatchedForItem(int item) {
    return "NO_OF_ADS_WATCHED_FOR_ITEM_" + std::to_string(item);
}
// "InAppOffer_" + n + "_IsPurchased": int, never read.
inline std::string InAppOfferPurchased(int item) {
    return "InAppOffer_" + std::to_string(item) + "_IsPurchased";
}

// A level's stars and the numbers of the run that earned them, per mode (ModeName) and level number:
// "STARS_" + mode + "_" + n: int, 0 (none earned yet; 1 ... 3).
inline std::string Stars(GameModes mode, int level) {
    return "STARS_" + ModeName(mode) + "_" + std::to_string(level);
}
// "BEST_HEADING_" / "BEST_DISTANCE_" / "BEST_TIME_" + mode + "_" + n: float, 0 (degrees, metres,
// seconds); "BEST_CONTACTS_" + mode + "_" + n: int, 0.
inline std::string BestHeading(GameModes mode, int level) {
    return "BEST_HEADING_" + ModeName(mode) + "_" + std::to_string(level);
}
inline std::string BestDistance(GameModes mode, int level) {
    return "BEST_DISTANCE_" + ModeName(mode) + "_" + std::to_string(level);
}
inline std::string BestTime(GameModes mode, int level) {
    return "BEST_TIME_" + ModeName(mode) + "_" + std::to_string(level);
}
inline std::string BestContacts(GameModes mode, int level) {
    return "BEST_CONTACTS_" + ModeName(mode) + "_" + std::to_string(level);
}
} // namespace keys
