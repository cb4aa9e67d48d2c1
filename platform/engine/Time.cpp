// Time's static face over the engine's clock.
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <chrono>
#include <string>

namespace {
// Calls here read and write the engine's one TimeState directly, so a change shows in the very
// next read. Inside a fixed step, deltaTime and the game clock answer with the fixed step's
// values, which lets the same game code run in either kind of update. A hold is a separate flag
// beside the stored scale, so releasing it needs no restore. Only realtimeSinceStartup bypasses
// the engine.
Engine::TimeState& T() { return Engine::Get().time(); }
const auto kProcessStart = std::chrono::steady_clock::now();
} // namespace

float Time::timeScale() { return T().held ? 0.0f : T().timeScale; }
void Time::SetHeld(bool held) { T().held = held; }
bool Time::held() { return T().held; }

void Time::SetTimeScale(float scale) {
    // Written as a negated >= so that NaN, which fails every comparison, is refused along with
    // negative values.
    if (!(scale >= 0.0f)) {
        Log::Warning("Time scale " + std::to_string(scale) + " refused: it must be zero or more; using 0");
        scale = 0.0f;
    }
    T().timeScale = scale;
}

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0001f) T().fixedDeltaTime = seconds;
    else Log::Warning("Fixed time step " + std::to_string(seconds) + " refused: too small");
}

float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return T().inFixedStep ? T().fixedTime : T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
bool Time::inFixedTimeStep() { return T().inFixedStep; }
int64_t Time::frameCount() { return T().frameCount; }

double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}
