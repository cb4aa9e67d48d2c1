// The frame loop of window runs: opens the window, registers the GL renderer as the last engine
// module, loads the start scene and runs frames until the window closes or the game asks to quit
// (at the end of that frame). With a screenshot path it runs fixed 1/60 s frames (so the picture is
// repeatable), writes the PNG once the given game time has passed, and returns; without a display it
// draws through SDL's offscreen driver.
#pragma once

#include <string>

struct WindowLoopOptions {
    int width = 1280;
    int height = 720;
    std::string title = "ParkYard";
    std::string startScene;       // loaded after the window opens; empty: whatever is loaded already
    std::string screenshotPath;   // non-empty: write this PNG and stop
    float screenshotAfter = 1.0f; // seconds of game time before the picture
    double maxSeconds = 0.0;      // stop after this much wall time; 0: run until closed
};

// Returns the process exit status: 0, or 1 when the window, the renderer, the start scene or the
// screenshot failed (each logged).
int RunWindowLoop(const WindowLoopOptions& options);
