// The run controller's decisions as plain functions over plain values: the countdown's text, the
// lives display, what a mode sets up, what each panel does, the progress a completion stores, the
// complete panel's message and where "next" leads.
#pragma once

#include "core/GameModes.h"
#include "core/GameplayTypes.h"

#include "platform/engine/Math.h"

#include <array>
#include <optional>
#include <string>

// "True" or "False", as the run's log lines write a flag.
const char* FlagText(bool flag);
// A number as the log lines write it: the shortest text that reads back as the same float ("0.5", "1").
std::string NumberText(float value);

// The countdown for `seconds` left, truncated to whole seconds: "1m 05s", "2m 10s", "09s", "42s", "0s".
std::string CountdownText(float seconds);

// The lives number, or `infiniteSymbol` above 100 lives.
std::string LivesLabelText(int lives, const std::string& infiniteSymbol);
// Fill of the lives bar: lives / 20 (the bar keeps it within 0 … 1).
float LivesBarFill(int lives);
// Green above 10 lives, yellow from 5 to 10, red at 4 or fewer.
Color LivesBarColor(int lives);

struct ModeFlags {
    bool hasReverseParking = false;
    bool isTimeBasedLevel = false;
};
// Reverse parking in reverseExpert, the countdown in timetrial, neither elsewhere.
ModeFlags ModeFlagsFor(GameModes mode);
// Lives a level starts with: 10000 when recording or in the AI race, otherwise 20.
int StartingLives(GameModes mode, bool isRecordingMode);

// What opening a panel does besides showing its object.
struct PanelEffects {
    std::optional<float> timeScale; // nullopt: the caller's time scale stays
    bool engineSound = false;       // the car's engine sound on
    bool banner = false;            // banner advert at the top (false: hidden, or untouched for none)
    bool interstitial = false;      // an interstitial advert unless adverts are removed
};
PanelEffects PanelEffectsFor(GameplayUIPanel panel);

// The current-locked-level value to store after completing `currentLevel` of `totalLevels`, given
// the `stored` one; nullopt when it stays (the last level, or already open further).
std::optional<int> LockedLevelAfterCompletion(int currentLevel, int totalLevels, int stored);

// Mode unlock keys in the order they are tested and stored: expert, reverse expert, time trial, AI race.
struct ModeUnlockState {
    std::array<int, 4> targets{10, 10, 10, 10}; // the beginner level that unlocks each mode
    std::array<int, 4> keys{0, 0, 0, 0};        // the stored unlock values (1 = unlocked)
};
struct CompletionMessage {
    std::optional<std::string> text; // nullopt: the message line keeps what it shows
    std::array<bool, 4> unlock{};    // the mode unlock keys to store 1 in, in order
};
// The complete panel's message line after `currentLevel` of `totalLevels` in `mode`, and the modes
// a beginner completion unlocks.
CompletionMessage CompletionMessageFor(GameModes mode, int currentLevel, int totalLevels,
                                       const ModeUnlockState& unlocks);

struct LevelRef {
    GameModes mode = GameModes::beginner;
    int level = 0;
    bool operator==(const LevelRef&) const = default;
};
// Where "next" leads from `current`: the next level, at a mode's last level the next mode's level 1,
// and in the AI race and realMultiplayer the same last level again.
LevelRef NextLevelAfter(LevelRef current, int totalLevels);

// The analytics event's name, "level_start_vc 1", from its prefix and the version number.
std::string LevelEventName(const std::string& prefix, int versionCode);
// Its one parameter's name: the mode's name followed by "_Mode_Level".
std::string LevelEventParameterName(GameModes mode);

// Why a run failed, as the revive panel takes it: 1 when the countdown of a timed level ran out,
// otherwise 0 (a crash; the AI race offers no revive).
int FailReasonOf(bool isTimeBasedLevel, float timeCounterInSecs);
// The revive panel's reason: 1 is the countdown, anything else a crash.
std::string ReviveReasonText(int failReason);
// The car's starting Euler angles, in degrees: the start point's, turned by 180° about up in a
// reverse-parking run of an expert-table mode.
Vector3 StartEulerAngles(Vector3 startPointEuler, GameModes mode, bool hasReverseParking);
