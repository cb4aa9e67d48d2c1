// Game time. The time scale multiplies frame time and fixed steps; at 0 no fixed step runs and
// delayed calls and routines wait, while unscaled time runs on.
#pragma once

#include <cstdint>

class Time {
public:
    // 0 while held; otherwise the scale last set.
    static float timeScale();
    // Negative scales are refused with a log line and read as 0. While time is held the scale is
    // kept and takes effect when the hold ends.
    static void SetTimeScale(float scale);
    // Holds game time at 0 whatever the game sets meanwhile (a full-screen advert over the game);
    // released, the scale the game set last counts again.
    static void SetHeld(bool held);
    static bool held();
    // Scaled seconds of this frame; inside FixedUpdate and the physics step, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime(); // 0.02 s of game time
    static void SetFixedDeltaTime(float seconds);
    // Game seconds since start; inside a fixed step, the time of that step.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static bool inFixedTimeStep();
    static int64_t frameCount();
    // Wall-clock seconds since the process started; for frame pacing and timestamps, never rules.
    static double realtimeSinceStartup();
};
