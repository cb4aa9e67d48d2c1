// The engine's table of graphics quality levels, from "Very Low" (0) to "Ultra" (5). A level sets
// how fine and how soft the shadows are; every level keeps the yard readable.
#pragma once

#include <string>
#include <vector>

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // Levels outside 0..5 are refused with a log line and change nothing.
    static void SetQualityLevel(int level);

    // What the current level asks of the renderer.
    static int shadowMapSize(); // pixels per side; 0: no shadows
    static bool softShadows();
};
