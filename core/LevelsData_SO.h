// The level data asset: unlock targets and the per-mode level tables. Level n is index n; index 0 is
// the tutorial slot. Filled from a data file in the assets folder.
#pragma once

#include "core/VehicleTypes.h"

#include <array>
#include <string>
#include <vector>

struct LevelInformation {
    int levelNumber = 0;                             // kept for the designer; nothing reads it
    GearState initialGearState = GearState::drive;   // kept for the designer
    CameraType initialCamView = CameraType::back;    // kept for the designer
    int maxCollisionChances = 3;                     // kept for the designer; lives follow the mode
    bool shouldParkReverse = false;                  // kept for the designer; reverse follows the mode
    bool timeTrial = false;                          // kept for the designer; the countdown follows the mode
    int targetTimeInSecs = 30;                       // countdown start, whole seconds
};

class LevelsData_SO {
public:
    int expertModeUnlockTarget = 10;
    int reverseExpertModeUnlockTarget = 10;
    int timeTrialModeUnlockTarget = 10;
    int aiMultiplayerModeUnlockTarget = 10;
    std::vector<LevelInformation> allLevelsInfo;       // beginner
    std::vector<LevelInformation> allExpertLevelsInfo; // every other mode

    // The beginner level that unlocks expert, reverse expert, time trial and the AI race, in that order.
    std::array<int, 4> ModeUnlockTargets() const {
        return {expertModeUnlockTarget, reverseExpertModeUnlockTarget, timeTrialModeUnlockTarget,
                aiMultiplayerModeUnlockTarget};
    }
};
