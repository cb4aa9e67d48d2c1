// Fills the level data asset from assets/levels/: the unlock targets and table lengths of
// LevelsData.json, and each level's countdown from its layout file.
#pragma once

#include "core/GameModes.h"
#include "core/LevelLayout.h"
#include "core/LevelsData_SO.h"

#include <string>
#include <vector>

// The asset together with the layouts it was made from, so the gameplay builder reads each file once.
struct LevelCatalogue {
    LevelsData_SO data;
    std::vector<LevelLayout> beginnerLayouts; // index = level number, 0 the tutorial slot
    std::vector<LevelLayout> expertLayouts;
};

class LevelsDataLoader {
public:
    static constexpr const char* kDataPath = "levels/LevelsData.json";
    static constexpr int kDefaultLevelCount = 21; // the tutorial slot and 20 levels per table

    // Reads LevelsData.json and every layout it counts. A broken LevelsData.json logs one line and
    // gives the defaults (targets 10, 21 levels per table); a broken layout plays the default yard.
    static LevelCatalogue Load();
    // Reads the targets and table lengths from LevelsData.json text into `data` (tables resized, each
    // entry numbered); false, with `data` at the defaults and `error` set, when the text is broken.
    static bool ParseData(std::string text, const std::string& source, LevelsData_SO& data,
                          std::string* error);
    // The length of the mode's table in LevelsData.json, the tutorial slot 0 included, defaults and all,
    // without reading the layouts.
    static int LevelCountOf(GameModes mode);
    // Entry n of each table takes the countdown of layout n; tables and layout lists must be equally long.
    static void TakeTimesFromLayouts(LevelsData_SO& data, const std::vector<LevelLayout>& beginner,
                                     const std::vector<LevelLayout>& expert);
};
