// What the driving aids cost a frame of play: the same scripted half minute of expert 8, backing and
// weaving along the long wall where the sensors beep, the guide lines bend and the camera pulls in,
// with every aid on against every aid off, alternated in this run and the best of eleven each (the
// machines are shared, and the quickest run is the one least disturbed).
#include "app/Options.h"
#include "bench/BenchGame.h"
#include "core/MainMenuManager.h"
#include "core/ProgressKeys.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/storage/ProgressStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {
constexpr double kGameSeconds = 30.0;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SetAids(bool on) {
    for (const char* key : {keys::AidSensors, keys::AidGuides, keys::AidCameraPull})
        ProgressStore::SetInt(key, on ? 1 : 0);
}

Behaviour* Find(const char* type) {
    const TypeInfo* t = TypeRegistry::Find(type);
    return t ? Engine::Get().FindFirstOfType(*t) : nullptr;
}

// Turned round in front of the wall, in reverse: back up weaving toward it, brake, pull away, again.
double DriveHalfAMinute() {
    MainMenuManager::selectedMode = GameModes::expert;
    MainMenuManager::selectedLevel = 8;
    SceneManager::LoadSceneNow("3_Gameplay");
    Engine& engine = Engine::Get();
    engine.RunFrames(2);
    Behaviour* input = Find("MobileInputManager");
    Behaviour* run = Find("GamePlayManager");
    GameObject* car = GameObject::Find("allPlayerVehicles[0]");
    if (!input || !run || !car) return 0.0;
    auto call = [](Behaviour* b, const char* op) { b->CallOperation(op); };
    const long frames = static_cast<long>(kGameSeconds * 60.0);
    double t0 = Now();
    for (long f = 0; f < frames; ++f) {
        long phase = f % 240;
        if (phase == 0) {
            car->transform()->SetPositionAndRotation({-12, 0, 1}, Quat::Euler(0, 180, 0));
            call(input, "ChangeGear"); // into reverse on even passes, out of it on odd ones
            call(input, "OnThrottleButtonDown");
            call(input, (f / 240) % 2 ? "OnLeftSteerButtonDown" : "OnRightSteerButtonDown");
        }
        if (phase == 120) {
            call(input, "OnThrottleButtonUp");
            call(input, "OnLeftSteerButtonUp");
            call(input, "OnRightSteerButtonUp");
            call(input, "OnBrakeButtonDown");
        }
        if (phase == 200) call(input, "OnBrakeButtonUp");
        if (Time::timeScale() == 0.0f) call(run, "RestartLevel");
        engine.Step(Engine::kHeadlessFrame);
    }
    return Now() - t0;
}
} // namespace

int main() {
    Options options;
    options.headless = true;
    const std::filesystem::path data = bench::StartBenchGame(options, "aids");

    double bestOn = 1e9, bestOff = 1e9;
    for (int round = 0; round < 11; ++round) {
        SetAids(false);
        bestOff = std::min(bestOff, DriveHalfAMinute());
        SetAids(true);
        bestOn = std::min(bestOn, DriveHalfAMinute());
    }
    std::printf("every aid off: %.1f ms for %.0f s of play\n", bestOff * 1e3, kGameSeconds);
    std::printf("every aid on:  %.1f ms\n", bestOn * 1e3);
    std::printf("BENCH aids.step_ratio %.3f x goal <= 1.1\n", bestOff > 0 ? bestOn / bestOff : 0.0);
    StopGame();
    std::filesystem::remove_all(data);
    return 0;
}
