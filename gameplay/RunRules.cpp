// The run controller's decisions; the tables they follow are the game's rules, tested case by case.
#include "gameplay/RunRules.h"

#include "platform/engine/FloatText.h"

#include <charconv>
#include <cmath>

// Answers the run's questions from the arguments alone, keeping no state and changing none, so the
// same input gives the same answer and the functions can be called in any order. The caller
// applies what comes back: it sets the time scale, stores the unlock keys and shows the texts. An
// empty optional tells it to leave the present value alone, which is different from a zero or an
// empty string.
const char* FlagText(bool flag) {
    return flag ? "True" : "False";
}

// The text is built from the range that was written, so it needs no terminating zero; a failed
// conversion gives "NaN".
std::string NumberText(float value) {
    char buffer[32];
    auto [end, ec] = float_text::ToChars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

std::string CountdownText(float seconds) {
    // Truncate, never round: the player sees 0s only once the time is really up.
    const int s = static_cast<int>(seconds);
    const int m = s / 60;
    const int r = s % 60;
    // 65 seconds splits into m = 1 and r = 5, giving "1m 05s"; 120 gives "2m 00s". Below a minute
    // only 1 to 9 are padded, so zero stays "0s".
    if (s >= 60) return std::to_string(m) + (r < 10 ? "m 0" : "m ") + std::to_string(r) + "s";
    if (r >= 1 && r <= 9) return "0" + std::to_string(r) + "s";
    return std::to_string(r) + "s";
}

// 100 lives still show as a number and 101 as the symbol, so the 10000 that StartingLives can hand
// out shows as the symbol.
std::string LivesLabelText(int lives, const std::string& infiniteSymbol) {
    return lives <= 100 ? std::to_string(lives) : infiniteSymbol;
}

// 20 is the usual count from StartingLives, so a fresh run fills the bar and 5 lives give 0.25.
// 10000 lives give 500, which the bar has to limit; change this divisor along with the starting
// count.
float LivesBarFill(int lives) {
    return static_cast<float>(lives) / 20.0f;
}

Color LivesBarColor(int lives) {
    if (lives > 10) return {0.0f, 1.0f, 0.0f, 1.0f};
    if (lives >= 5) return {1.0f, 0.9215686f, 0.0156863f, 1.0f};
    return {1.0f, 0.0f, 0.0f, 1.0f};
}

ModeFlags ModeFlagsFor(GameModes mode) {
    return {mode == GameModes::reverseExpert, mode == GameModes::timetrial};
}

int StartingLives(GameModes mode, bool isRecordingMode) {
    return isRecordingMode || mode == GameModes::aiMultiplayer ? 10000 : 20;
}

PanelEffects PanelEffectsFor(GameplayUIPanel panel) {
    switch (panel) {
    case GameplayUIPanel::playPanel:
        return {1.0f, true, false, false};
    case GameplayUIPanel::pausePanel:
    case GameplayUIPanel::failPanel:
    case GameplayUIPanel::completePanel:
    case GameplayUIPanel::settingsPanel:
        return {0.0f, false, true, true};
    case GameplayUIPanel::revivePanel:
        return {0.0f, false, true, false};
    case GameplayUIPanel::loadingPanel:
    case GameplayUIPanel::fake_loadingPanel:
        return {std::nullopt, false, true, false};
    case GameplayUIPanel::none:
        break;
    }
    return {};
}

std::optional<int> LockedLevelAfterCompletion(int currentLevel, int totalLevels, int stored) {
    if (currentLevel >= totalLevels) return std::nullopt;
    // With level 3 done, level 4 is open and 5 is the first locked one, so 5 is stored. A stored 5
    // or more stays, so replaying an early level does not lock later ones again.
    if (stored >= currentLevel + 2) return std::nullopt;
    return currentLevel + 2;
}

namespace {
// Indexed like ModeUnlockState's targets and keys; the three orders must stay the same, or the
// message names a mode other than the one unlocked.
const char* const kUnlockMessages[4] = {
    "CONGRATULATIONS!!!\nYou have unlocked 'Expert Mode'.",
    "CONGRATULATIONS!!!\nYou have unlocked 'Reverse Mode'.",
    "CONGRATULATIONS!!!\nYou have unlocked 'Time Trial Mode'.",
    "CONGRATULATIONS!!!\nYou have unlocked 'Multiplayer Mode'.",
};

CompletionMessage BeginnerCompletion(int currentLevel, int totalLevels, const ModeUnlockState& u) {
    CompletionMessage out;
    bool allTargets = true, allLocked = true;
    for (int i = 0; i < 4; ++i) {
        allTargets = allTargets && currentLevel == u.targets[i];
        allLocked = allLocked && u.keys[i] == 0;
    }
    // Needs all four targets to equal this level and all four keys to be 0. With the default
    // targets, completing level 10 unlocks everything at once; if one key is already set, the loop
    // below takes over and unlocks just the first mode still locked.
    if (allTargets && allLocked) {
        out.unlock = {true, true, true, true};
        out.text = "CONGRATULATIONS!!!\nYou have unlocked Expert, Reverse, Timetrial & Multiplayer Mode.";
        return out;
    }
    // With differing targets one completion unlocks at most one mode: the first whose target it meets.
    for (int i = 0; i < 4; ++i) {
        if (currentLevel == u.targets[i] && u.keys[i] == 0) {
            out.unlock[i] = true;
            out.text = kUnlockMessages[i];
            return out;
        }
    }
    // The empty string is a real value that clears the message line, unlike nullopt, which leaves
    // the old text standing.
    out.text = currentLevel == totalLevels ? "Press NEXT button to Start 'Expert Mode'" : "";
    return out;
}
} // namespace

// Only the beginner branch can set unlock flags; the other modes return them all false.
// realMultiplayer also leaves the text at nullopt.
CompletionMessage CompletionMessageFor(GameModes mode, int currentLevel, int totalLevels,
                                       const ModeUnlockState& unlocks) {
    const bool last = currentLevel == totalLevels;
    CompletionMessage out;
    switch (mode) {
    case GameModes::beginner:
        return BeginnerCompletion(currentLevel, totalLevels, unlocks);
    case GameModes::expert:
        out.text = last ? "Press NEXT button to Start 'Reverse Mode'" : "";
        break;
    case GameModes::reverseExpert:
        out.text = last ? "Press NEXT button to Start 'Time Trial Mode'" : "";
        break;
    case GameModes::timetrial:
        out.text = last ? "Press NEXT button to Start 'Multiplayer Mode'" : "";
        break;
    case GameModes::aiMultiplayer:
        out.text = last ? "More Levels Coming Soon!" : "";
        break;
    case GameModes::realMultiplayer:
        break;
    }
    return out;
}

LevelRef NextLevelAfter(LevelRef current, int totalLevels) {
    // Level 4 of 10 leads to level 5 in the same mode; only at the last level does NextMode
    // decide.
    if (current.level < totalLevels) return {current.mode, current.level + 1};
    const GameModes next = NextMode(current.mode);
    // A mode that follows itself ends the chain; without this test its last level would lead back
    // to its own level 1.
    if (next == current.mode) return current; // the last level again
    return {next, 1};
}

std::string LevelEventName(const std::string& prefix, int versionCode) {
    return prefix + std::to_string(versionCode);
}

std::string LevelEventParameterName(GameModes mode) {
    return ModeName(mode) + "_Mode_Level";
}

int FailReasonOf(bool isTimeBasedLevel, float timeCounterInSecs) {
    // Both conditions matter: a counter at 0 in an untimed level still counts as a crash, as does
    // a timed run that fails with seconds left.
    return isTimeBasedLevel && timeCounterInSecs <= 0.0f ? 1 : 0;
}

std::string ReviveReasonText(int failReason) {
    return failReason == 1 ? "You ran out of time!" : "Your car crashed!";
}

Vector3 StartEulerAngles(Vector3 startPointEuler, GameModes mode, bool hasReverseParking) {
    // The mode is tested as well as the flag, so a beginner run keeps the start point's heading
    // even if the flag is set. A start yaw of 90 becomes 270 otherwise.
    if (mode != GameModes::beginner && hasReverseParking)
        return startPointEuler + Vector3(0.0f, 180.0f, 0.0f);
    return startPointEuler;
}
