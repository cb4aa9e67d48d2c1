// The front end as a player meets it, in a 1280x720 window under SDL's offscreen driver when no
// display is set, in fixed 1/60 s frames that are not paced to a display:
// - a level button pressed in the menu, to the first frame of play, less the menu's one-second wait,
//   against loading the gameplay scene straight from the same menu (alternating, medians);
// - the menu's frame time at quality level 0;
// - the busiest expert level's frame time in play, gas held, at quality levels 0 and 5.
// Without GL the load ratio is measured headless and the frame figures are skipped.
#include "app/Options.h"
#include "app/console/ObjectPaths.h"
#include "bench/BenchDrawing.h"
#include "bench/BenchGame.h"
#include "core/LevelsDataLoader.h"
#include "core/MainMenuManager.h"
#include "core/ProgressKeys.h"
#include "gameplay/GamePlayManager.h"
#include "menu/MainMenuManager.h"
#include "vehicle/MobileInputManager.h"
#include "vehicle/PlayerVehiclesManager.h"
#include "vehicle/SettingsRules.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Window.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int kRatioLevel = 1;   // the expert level the press starts: open on a fresh store
constexpr int kRatioRounds = 15; // of each way in, after one warm-up of each
constexpr int kMaxLoadFrames = 600;
constexpr const char* kLevelButton = "uiManager_EM/all_levelButtons[0]";

using bench::Median;
using bench::NowMs;

// One frame as the window run makes it: the engine's step (the renderer draws at its end), then the
// swap. Without a window only the step.
class Frames {
public:
    Frames(Window* window, GlRenderer* renderer) : window_(window), renderer_(renderer) {}

    double Step() { return bench::DrawnFrameMs(window_); }
    void Run(int n) {
        for (int i = 0; i < n; ++i)
            Step();
    }
    bool rendered() const { return renderer_ != nullptr; }
    const Renderer::FrameStats* stats() const { return renderer_ ? &renderer_->lastFrame() : nullptr; }

private:
    Window* window_;
    GlRenderer* renderer_;
};

// The run's play panel is up and the chosen car stands active at the level's start.
bool PlayHasStarted() {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene || scene->name() != "3_Gameplay" || !GamePlayManager::instance) return false;
    const GamePlayManager& run = *GamePlayManager::instance;
    const GameObject* car =
        run.playerVehiclesManager ? run.playerVehiclesManager->currentActivePlayerVehicle : nullptr;
    return run.activeUIPanel == GameplayUIPanel::playPanel && car && car->activeInHierarchy();
}

// The menu, settled, on the expert level screen.
bool OpenExpertLevelScreen(Frames& frames) {
    SceneManager::LoadSceneNow("2_MainMenu");
    frames.Run(10);
    menu::MainMenuManager* menu = menu::MainMenuManager::Instance();
    if (!menu) return false;
    menu->Show_LevelSelectionPanel(GameModes::expert);
    frames.Run(5);
    return true;
}

// From the frame in which the menu starts loading (its one-second wait over) to the end of the first
// frame of play; negative when the press did not lead there.
double PressToPlay(Frames& frames) {
    if (!OpenExpertLevelScreen(frames)) return -1.0;
    std::vector<GameObject*> hits = FindByPath(kLevelButton);
    Button* button = hits.size() == 1 ? hits.front()->GetComponent<Button>() : nullptr;
    if (!button || !button->interactable) return -1.0;
    button->onClick.Invoke();
    double total = 0.0;
    bool loading = false;
    for (int f = 0; f < kMaxLoadFrames; ++f) {
        double ms = frames.Step();
        if (!loading) {
            menu::MainMenuManager* menu = menu::MainMenuManager::Instance();
            loading = !menu || menu->loadingObj;
        }
        if (loading) total += ms;
        if (PlayHasStarted()) return total;
    }
    return -1.0;
}

// The same hand-over values as the press leaves, and the gameplay scene loaded at once.
double DirectLoad(Frames& frames) {
    if (!OpenExpertLevelScreen(frames)) return -1.0;
    MainMenuManager::selectedMode = GameModes::expert;
    MainMenuManager::selectedLevel = kRatioLevel;
    double t0 = NowMs();
    SceneManager::LoadSceneNow("3_Gameplay");
    for (int f = 0; f < kMaxLoadFrames; ++f) {
        frames.Step();
        if (PlayHasStarted()) return NowMs() - t0;
    }
    return -1.0;
}

void MenuToPlayRatio(Frames& frames) {
    // Each round's two loads run back to back, so their ratio cancels what drifts over the run (the
    // processor's clock, the allocator's state); the median of those ratios is the figure.
    std::vector<double> viaMenu, direct, ratios;
    for (int round = -1; round < kRatioRounds; ++round) {
        double m = PressToPlay(frames);
        double d = DirectLoad(frames);
        if (m < 0 || d < 0) {
            std::printf("bench_frontend: the press on %s did not reach play; no load ratio\n", kLevelButton);
            return;
        }
        if (round >= 0) {
            viaMenu.push_back(m);
            direct.push_back(d);
            ratios.push_back(m / std::max(d, 1e-3));
        }
    }
    double m = Median(viaMenu), d = Median(direct);
    std::printf("press to play %.1f ms (the 1 s wait left out), direct load %.1f ms, %s, median of %d\n", m,
                d, frames.rendered() ? "drawn" : "headless", kRatioRounds);
    std::printf("BENCH frontend.menu_to_play_ratio %.2f x goal <= 1.2\n", Median(ratios));
}

// Sets the quality as the settings panel stores it, so the scenes' own settings agree with it.
void UseQuality(int option) {
    ProgressStore::SetInt(keys::GameGraphicsQuality, option);
    ApplyStoredSettings();
}

// A scene that changed the quality on its own would make the figure mean another level.
void ExpectQuality(int option, const char* where) {
    if (QualitySettings::GetQualityLevel() != ActualQualityLevel(option))
        std::printf("bench_frontend: %s runs at quality %d, not %d\n", where,
                    QualitySettings::GetQualityLevel(), ActualQualityLevel(option));
}

double MenuFrameMs(Frames& frames) {
    UseQuality(0);
    SceneManager::LoadSceneNow("2_MainMenu");
    frames.Run(30);
    ExpectQuality(0, "the menu");
    std::vector<double> times;
    for (int f = 0; f < 300; ++f)
        times.push_back(frames.Step());
    return Median(times);
}

void StartExpertLevel(int level) {
    MainMenuManager::selectedMode = GameModes::expert;
    MainMenuManager::selectedLevel = level;
    SceneManager::LoadSceneNow("3_Gameplay");
}

// The expert level that asks most of the renderer: the most objects drawn in its first frames of play
// (then the most triangles). Draw calls tell little here, as the renderer batches alike objects.
struct Busiest {
    int level = 1;
    Renderer::FrameStats stats;
};
Busiest BusiestExpertLevel(Frames& frames) {
    UseQuality(0);
    Busiest best;
    const int count = LevelsDataLoader::LevelCountOf(GameModes::expert);
    for (int level = 1; level < count; ++level) {
        StartExpertLevel(level);
        frames.Run(3);
        if (!PlayHasStarted()) continue;
        const Renderer::FrameStats& s = *frames.stats();
        if (std::pair(s.renderers, s.triangles) > std::pair(best.stats.renderers, best.stats.triangles))
            best = {level, s};
    }
    return best;
}

// Frames of play with the gas held and a slow weave; a run that ends (crashed, out of time) restarts.
double PlayFrameMs(Frames& frames, int level, int qualityOption, int warmup, int measured, int& drawCalls) {
    UseQuality(qualityOption);
    StartExpertLevel(level);
    frames.Run(2);
    ExpectQuality(qualityOption, "the level");
    auto* input = MobileInputManager::instance ? &*MobileInputManager::instance : nullptr;
    if (input) input->OnThrottleButtonDown();
    std::vector<double> times;
    drawCalls = 0;
    for (int f = 0; f < warmup + measured; ++f) {
        if (input && f % 60 == 0) {
            input->OnRightSteerButtonUp();
            input->OnLeftSteerButtonUp();
            if (f % 240 == 60) input->OnRightSteerButtonDown();
            if (f % 240 == 180) input->OnLeftSteerButtonDown();
        }
        if (Time::timeScale() == 0.0f && GamePlayManager::instance) {
            GamePlayManager::instance->RestartLevel();
            if (input) input->OnThrottleButtonDown();
        }
        double ms = frames.Step();
        if (f >= warmup) {
            times.push_back(ms);
            drawCalls = std::max(drawCalls, frames.stats()->drawCalls);
        }
    }
    return Median(times);
}
} // namespace

int main() {
    bench::UseOffscreenWithoutDisplay();
    Options options;
    const std::filesystem::path data = bench::StartBenchGame(options, "frontend");
    // a returning player: no first-start panel over the menu, no tutorial over the yard
    ProgressStore::SetInt(keys::IsFirstTimePlayed, 1);
    ProgressStore::SetInt(keys::ShowTutorial, 1);

    Window window;
    // the renderer's GL objects go before the window's context does
    std::unique_ptr<GlRenderer> renderer =
        bench::OpenDrawing(window, "bench_frontend", "the frame figures are skipped");
    Frames frames(renderer ? &window : nullptr, renderer.get());

    MenuToPlayRatio(frames);
    if (renderer) {
        double menuMs = MenuFrameMs(frames);
        std::printf("menu at quality 0: %.2f ms, %d draw calls\n", menuMs, frames.stats()->drawCalls);
        Busiest busiest = BusiestExpertLevel(frames);
        int calls0 = 0, calls5 = 0;
        double q0 = PlayFrameMs(frames, busiest.level, 0, 30, 240, calls0);
        double q5 = PlayFrameMs(frames, busiest.level, 3, 10, 60, calls5);
        std::printf("busiest expert level %d: %d objects, %d triangles at the start; in play at quality 0 "
                    "%.2f ms (%d draw calls), at quality 5 %.2f ms (%d draw calls, %dx multisampling)\n",
                    busiest.level, busiest.stats.renderers, busiest.stats.triangles, q0, calls0, q5, calls5,
                    renderer->msaaSamples());
        std::printf("BENCH frontend.menu_frame_ms %.2f ms goal <= 16.7\n", menuMs);
        std::printf("BENCH frontend.play_frame_ms_q0 %.2f ms goal <= 16.7\n", q0);
        std::printf("BENCH frontend.play_frame_ms_q5 %.2f ms goal <= 1000\n", q5);
        // the scene's objects go while the renderer that drew them is still there
        SceneManager::LoadSceneNow("2_MainMenu");
        Engine::Get().RemoveModule(renderer.get());
        renderer.reset();
    }
    StopGame();
    window.Close();
    std::filesystem::remove_all(data);
    return 0;
}
