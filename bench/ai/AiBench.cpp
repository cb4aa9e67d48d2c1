// The AI opponent's costs, each against a baseline in this run: a level start of the AI race with
// the largest record the build ships, against a start of the same level in expert mode; and a
// physics step of a recording run with the recorder sampling, against the same run with it switched
// off. Each figure is the median of the rounds' own ratios, the two halves of a round back to back,
// so drift over the run cancels.
#include "ai/DrivingRecord.h"
#include "ai/StateRecorder.h"
#include "app/Options.h"
#include "bench/BenchGame.h"
#include "core/MainMenuManager.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeInfo.h"
#include "platform/storage/Resources.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {
constexpr int kRounds = 15;
constexpr int kLevels = 20;
constexpr int kDriveFrames = 2400; // 40 s of game time: 2,000 samples, inside the recorder's cap
constexpr int kRecorderLevel = 5;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A level start as the menu hands it over: the scene loaded and its first frame, in which the run
// sets the level up (and the AI car reads its record).
double StartLevel(GameModes mode, int level) {
    MainMenuManager::selectedMode = mode;
    MainMenuManager::selectedLevel = level;
    MainMenuManager::isRecordingMode = false;
    double t0 = Now();
    SceneManager::LoadSceneNow("3_Gameplay");
    Engine::Get().Step(Engine::kHeadlessFrame);
    return Now() - t0;
}

// The level whose shipped record is the largest, and its size in bytes; 0 when none is found.
std::pair<int, uintmax_t> LargestRecord() {
    std::pair<int, uintmax_t> largest{0, 0};
    for (int level = 1; level <= kLevels; ++level) {
        std::optional<std::string> file = Resources::FindFile(driving_record::ResourceName(level));
        std::error_code ec;
        uintmax_t size = file ? std::filesystem::file_size(*file, ec) : 0;
        if (!ec && size > largest.second) largest = {level, size};
    }
    return largest;
}

// Wall time of the frames' fixed steps alone (every FixedUpdate and the physics step after it),
// from the frame's start to the hand-over to Update.
class StepClock : public EngineModule {
public:
    double seconds = 0.0;
    void BeginFrame() override { began_ = Now(); }
    void BeforeUpdate() override { seconds += Now() - began_; }

private:
    double began_ = 0.0;
};

Behaviour* Find(const char* type) {
    const TypeInfo* t = TypeRegistry::Find(type);
    return t ? Engine::Get().FindFirstOfType(*t) : nullptr;
}

// The fixed steps of a recording run of gas with a slow weave of the steer buttons; the recorder samples or
// not. A recording run has lives enough that the car never crashes out, and the drive never parks, so both
// halves step the same world through the same states.
double RecordingDrive(bool sampling, int* samples) {
    MainMenuManager::selectedMode = GameModes::expert;
    MainMenuManager::selectedLevel = kRecorderLevel;
    MainMenuManager::isRecordingMode = true;
    SceneManager::LoadSceneNow("3_Gameplay");
    Engine& engine = Engine::Get();
    engine.Step(Engine::kHeadlessFrame);
    auto* recorder = static_cast<StateRecorder*>(Find("StateRecorder"));
    Behaviour* input = Find("MobileInputManager");
    if (recorder) recorder->SetEnabled(sampling);
    if (input) input->CallOperation("OnThrottleButtonDown");
    StepClock clock;
    engine.AddModule(&clock);
    for (int f = 0; f < kDriveFrames; ++f) {
        if (input && f % 90 == 0) {
            input->CallOperation("OnRightSteerButtonUp");
            input->CallOperation("OnLeftSteerButtonUp");
            if ((f / 90) % 4 == 1) input->CallOperation("OnRightSteerButtonDown");
            if ((f / 90) % 4 == 3) input->CallOperation("OnLeftSteerButtonDown");
        }
        engine.Step(Engine::kHeadlessFrame);
    }
    engine.RemoveModule(&clock);
    if (samples) *samples = recorder ? recorder->sampleCount() : 0;
    MainMenuManager::isRecordingMode = false;
    return clock.seconds;
}
} // namespace

int main() {
    Options options;
    options.headless = true;
    const std::filesystem::path data = bench::StartBenchGame(options, "ai");

    auto [level, bytes] = LargestRecord();
    if (level == 0) {
        std::printf("no shipped record found (the release build makes them: the records target)\n");
    } else {
        std::vector<double> ratios, race, expert;
        StartLevel(GameModes::expert, level); // the first start pays for caches
        for (int round = 0; round < kRounds; ++round) {
            const double a = StartLevel(GameModes::aiMultiplayer, level);
            const double e = StartLevel(GameModes::expert, level);
            race.push_back(a);
            expert.push_back(e);
            ratios.push_back(a / e);
        }
        // what reading the record alone costs, for the reader of the figure below
        std::vector<double> reads;
        for (int round = 0; round < 5; ++round) {
            std::optional<std::string> text = Resources::LoadText(driving_record::ResourceName(level));
            double t0 = Now();
            bool ok = text && driving_record::Parse(std::move(*text), driving_record::ResourceName(level));
            reads.push_back(ok ? Now() - t0 : 0.0);
        }
        std::printf(
            "level %d, record of %.1f MB: AI race start %.1f ms, expert start %.1f ms, record parse %.1f ms "
            "(medians)\n",
            level, static_cast<double>(bytes) / 1e6, Median(race) * 1e3, Median(expert) * 1e3,
            Median(reads) * 1e3);
        std::printf("BENCH ai.race_start_ratio %.2f x goal <= 1.5\n", Median(ratios));
    }

    std::vector<double> ratios, sampled, plain;
    int samples = 0;
    for (int round = 0; round < kRounds; ++round) {
        // the order flips each round, so neither half always runs on a warmer machine
        const bool first = round % 2 == 0;
        const double a = RecordingDrive(first, first ? &samples : nullptr);
        const double b = RecordingDrive(!first, first ? nullptr : &samples);
        sampled.push_back(first ? a : b);
        plain.push_back(first ? b : a);
        ratios.push_back(sampled.back() / plain.back());
    }
    const double steps = samples > 0 ? samples : 1;
    std::printf(
        "recording run of %d frames, %d samples: %.2f us a step sampling, %.2f us without (medians)\n",
        kDriveFrames, samples, Median(sampled) / steps * 1e6, Median(plain) / steps * 1e6);
    std::printf("BENCH ai.recorder_step_ratio %.3f x goal <= 1.05\n", Median(ratios));
    StopGame();
    std::filesystem::remove_all(data);
    return 0;
}
