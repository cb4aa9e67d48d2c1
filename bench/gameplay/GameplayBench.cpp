// A headless minute of an expert level with scripted driving, against stepping only the same level's
// physics world for the same number of steps, both in this run; and the process's peak memory.
#include "app/Options.h"
#include "bench/BenchGame.h"
#include "core/MainMenuManager.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/VehiclePhysics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include <sys/resource.h>

namespace {
constexpr double kGameSeconds = 60.0;
constexpr int kLevel = 5;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The player's controls by name, as the on-screen buttons call them; the two behaviours are looked
// up once per load so the search is not part of what is measured.
Behaviour* gInput = nullptr;
Behaviour* gRun = nullptr;
int gRestarts = 0;

// The car's four inputs after each fixed step of the game run, so the physics-only run can drive the
// same car the same way and step the same world through the same states.
struct CarInputs {
    float steer, throttle, brake, handbrake;
};
VehiclePhysics* PlayerCar() {
    GameObject* car = GameObject::Find("allPlayerVehicles[0]");
    return car ? car->GetComponent<VehiclePhysics>() : nullptr;
}
class InputTape : public EngineModule {
public:
    std::vector<CarInputs> tape;
    VehiclePhysics* car = nullptr;
    void FixedStep(float) override {
        if (car) tape.push_back({car->steerInput, car->throttleInput, car->brakeInput, car->handbrakeInput});
    }
};

Behaviour* Find(const char* type) {
    const TypeInfo* t = TypeRegistry::Find(type);
    return t ? Engine::Get().FindFirstOfType(*t) : nullptr;
}

void Call(const char* type, const char* op) {
    Behaviour* b = std::string_view(type) == "GamePlayManager" ? gRun : gInput;
    if (b) b->CallOperation(op);
}

void LoadLevel() {
    MainMenuManager::selectedMode = GameModes::expert;
    MainMenuManager::selectedLevel = kLevel;
    SceneManager::LoadSceneNow("3_Gameplay");
    Engine::Get().RunFrames(2);
    gInput = Find("MobileInputManager");
    gRun = Find("GamePlayManager");
}

// Gas with a slow weave of the steer buttons; restarts keep the run going if the car crashes out.
double DriveOneMinute(long& fixedSteps, InputTape& tape) {
    Engine& engine = Engine::Get();
    tape.tape.clear();
    tape.car = PlayerCar();
    engine.AddModule(&tape);
    const long frames = static_cast<long>(kGameSeconds * 60.0);
    double t0 = Now();
    Call("MobileInputManager", "OnThrottleButtonDown");
    for (long f = 0; f < frames; ++f) {
        long phase = (f / 90) % 4;
        if (f % 90 == 0) {
            Call("MobileInputManager", "OnRightSteerButtonUp");
            Call("MobileInputManager", "OnLeftSteerButtonUp");
            if (phase == 1) Call("MobileInputManager", "OnRightSteerButtonDown");
            if (phase == 3) Call("MobileInputManager", "OnLeftSteerButtonDown");
        }
        if (Time::timeScale() == 0.0f) {
            Call("GamePlayManager", "RestartLevel");
            ++gRestarts;
        }
        engine.Step(Engine::kHeadlessFrame);
    }
    double elapsed = Now() - t0;
    engine.RemoveModule(&tape);
    fixedSteps = static_cast<long>(tape.tape.size());
    return elapsed;
}

double PhysicsOnly(const InputTape& tape) {
    VehiclePhysics* car = PlayerCar();
    double t0 = Now();
    for (const CarInputs& in : tape.tape) {
        if (car) {
            car->steerInput = in.steer;
            car->throttleInput = in.throttle;
            car->brakeInput = in.brake;
            car->handbrakeInput = in.handbrake;
        }
        Physics::Simulate(Time::fixedDeltaTime());
    }
    return Now() - t0;
}
} // namespace

int main() {
    Options options;
    options.headless = true;
    const std::filesystem::path data = bench::StartBenchGame(options, "gameplay");

    double bestGame = 1e9, bestPhysics = 1e9;
    for (int round = 0; round < 3; ++round) {
        LoadLevel();
        long steps = 0;
        InputTape tape;
        bestGame = std::min(bestGame, DriveOneMinute(steps, tape));
        LoadLevel();
        bestPhysics = std::min(bestPhysics, PhysicsOnly(tape));
        if (round == 0)
            std::printf("%ld physics steps in %.0f s of game time, %d restarts\n", steps, kGameSeconds,
                        gRestarts);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("game run:     %.1f ms\n", bestGame * 1e3);
    std::printf("physics only: %.1f ms\n", bestPhysics * 1e3);
    std::printf("BENCH gameplay.step_ratio %.2f x goal <= 1.5\n", bestGame / bestPhysics);
    std::printf("BENCH gameplay.peak_rss_mb %.1f MB goal <= 150\n", usage.ru_maxrss / 1024.0);
    StopGame();
    std::filesystem::remove_all(data);
    return 0;
}
