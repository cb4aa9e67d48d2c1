// A headless stretch of an expert level with scripted driving and the ghost of a kept best drive
// riding along, against the same stretch of the same level with the ghost switched off, both in this
// run and taken in turns, so the ratio is the ghost's own cost per gameplay step.
#include "ai/GhostCar.h"
#include "ai/GhostDrive.h"
#include "ai/RunTape.h"
#include "app/Options.h"
#include "bench/BenchGame.h"
#include "core/MainMenuManager.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/storage/ProgressStore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {
constexpr int kLevel = 5;
constexpr long kFrames = 20 * 60; // 20 s of game time
constexpr int kRounds = 7;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Behaviour* Find(const char* type) {
    const TypeInfo* t = TypeRegistry::Find(type);
    return t ? Engine::Get().FindFirstOfType(*t) : nullptr;
}

// A minute of a slow loop round the yard, kept as the level's best drive.
void KeepBestDrive() {
    GhostDrive drive;
    drive.mode = ModeName(GameModes::expert);
    drive.level = kLevel;
    for (int i = 0; i < 3000; ++i) {
        const float a = static_cast<float>(i) * 0.002f;
        drive.samples.push_back({{8.0f * std::sin(a), 0.0f, 8.0f * std::cos(a) - 10.0f},
                                 {0.0f, std::fmod(a * 57.29578f + 90.0f, 360.0f), 0.0f}});
    }
    drive.parkTime = static_cast<float>(drive.samples.size() - 1) * drive.step;
    ghost_drive::Save(ProgressStore::folder(), drive);
}

// Loads the level with the ghost on or off; returns whether a ghost rides along.
bool LoadLevel(bool ghost) {
    GhostCar::SetShown(ghost);
    MainMenuManager::selectedMode = GameModes::expert;
    MainMenuManager::selectedLevel = kLevel;
    SceneManager::LoadSceneNow("3_Gameplay");
    Engine::Get().RunFrames(2);
    if (auto* tape = static_cast<RunTape*>(Find("RunTape"))) tape->keepBestDrives = false;
    auto* g = static_cast<GhostCar*>(Find("GhostCar"));
    return g && g->activeModel();
}

// Gas with a slow weave of the steer buttons; restarts keep the run going if the car crashes out.
double Drive() {
    Engine& engine = Engine::Get();
    Behaviour* input = Find("MobileInputManager");
    Behaviour* run = Find("GamePlayManager");
    double t0 = Now();
    input->CallOperation("OnThrottleButtonDown");
    for (long f = 0; f < kFrames; ++f) {
        if (f % 90 == 0) {
            input->CallOperation("OnRightSteerButtonUp");
            input->CallOperation("OnLeftSteerButtonUp");
            const long phase = (f / 90) % 4;
            if (phase == 1) input->CallOperation("OnRightSteerButtonDown");
            if (phase == 3) input->CallOperation("OnLeftSteerButtonDown");
        }
        if (Time::timeScale() == 0.0f) run->CallOperation("RestartLevel");
        engine.Step(Engine::kHeadlessFrame);
    }
    return Now() - t0;
}
// The quickest of the rounds for each side, and whether the ghost was there exactly when switched on.
struct Sides {
    double with = 1e9, without = 1e9;
    bool asAsked = true;
};

Sides Measure() {
    Sides sides;
    for (int round = 0; round < kRounds; ++round) {
        // in turns, the first one of each pair alternating, so drift on the machine hits both alike
        for (int k = 0; k < 2; ++k) {
            const bool ghost = (round + k) % 2 == 0;
            sides.asAsked = sides.asAsked && LoadLevel(ghost) == ghost;
            double& best = ghost ? sides.with : sides.without;
            best = std::min(best, Drive());
        }
    }
    return sides;
}

} // namespace

int main() {
    Options options;
    options.headless = true;
    const std::filesystem::path data = bench::StartBenchGame(options, "replay");
    KeepBestDrive();
    const Sides s = Measure();
    std::printf("the ghost rode along exactly when switched on: %s\n", s.asAsked ? "yes" : "NO");
    std::printf("with the ghost:    %.1f ms for %ld frames\n", s.with * 1e3, kFrames);
    std::printf("without the ghost: %.1f ms\n", s.without * 1e3);
    std::printf("BENCH replay.ghost_step_ratio %.3f x goal <= 1.05\n", s.with / s.without);
    StopGame();
    std::filesystem::remove_all(data);
    return 0;
}
