// What the adverts cost a frame of play: an expert level with the gas held, in a 1280x720 window
// under SDL's offscreen driver when no display is set (headless when there is no GL), first with the
// advert canvas hidden and no banner, then with the local network's banner shown at the top and the
// canvas painting it, in alternating blocks of frames; the figure is the ratio of the medians.
#include "app/Options.h"
#include "bench/BenchDrawing.h"
#include "bench/BenchGame.h"
#include "core/MainMenuManager.h"
#include "core/ProgressKeys.h"
#include "scenes/AdvertCanvas.h"
#include "services/AdsManager_VRK.h"
#include "vehicle/MobileInputManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "platform/services/LocalAdStage.h"
#include "platform/storage/ProgressStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {
constexpr int kRounds = 12;
constexpr int kBlock = 60; // frames per block, after a few unmeasured ones

using bench::Median;

// The adverts' share of the frame, on or off: the canvas and the banner it paints.
void Adverts(AdvertCanvas* canvas, bool on, Window* window) {
    canvas->gameObject()->SetActive(on);
    canvas->PreviewAdvert(on ? "banner" : "hideBanner");
    for (int i = 0; i < 3; ++i)
        bench::DrawnFrameMs(window);
}
} // namespace

int main() {
    bench::UseOffscreenWithoutDisplay();
    Options options;
    options.adverts = AdvertFill::always; // a headless run's networks fill nothing unless asked
    const std::filesystem::path data = bench::StartBenchGame(options, "services");
    ProgressStore::SetInt(keys::IsFirstTimePlayed, 1);
    ProgressStore::SetInt(keys::ShowTutorial, 1);
    // the measure is the banner's: no interstitial when the held gas ends the run on the fail panel
    ProgressStore::SetInt(keys::RemoveAds, 1);

    Window window;
    std::unique_ptr<GlRenderer> renderer =
        bench::OpenDrawing(window, "bench_services", "frames are measured headless");
    Window* shown = renderer ? &window : nullptr;

    MainMenuManager::selectedMode = GameModes::expert;
    MainMenuManager::selectedLevel = 1;
    SceneManager::LoadSceneNow("3_Gameplay");
    for (int i = 0; i < 30; ++i)
        bench::DrawnFrameMs(shown);
    // the app-open advert due 6.5 s after the start would cover the measured frames
    if (AdsManager_VRK* ads = AdsManager_VRK::instance.Get()) ads->CancelInvoke("ShowAppOpenAdOnSplash");
    AdvertCanvas* canvas = AdvertCanvas::Install();
    canvas->PreviewAdvert("banner");
    // the banner's load answers after its latency
    for (int i = 0; i < 120 && !canvas->bannerAdvert->activeSelf(); ++i)
        bench::DrawnFrameMs(shown);
    if (!canvas->bannerAdvert->activeSelf()) std::printf("bench_services: the banner did not load\n");
    if (MobileInputManager::instance) MobileInputManager::instance->OnThrottleButtonDown();

    std::vector<double> without, with, ratios;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<double> off, on;
        Adverts(canvas, false, shown);
        for (int f = 0; f < kBlock; ++f)
            off.push_back(bench::DrawnFrameMs(shown));
        Adverts(canvas, true, shown);
        for (int f = 0; f < kBlock; ++f)
            on.push_back(bench::DrawnFrameMs(shown));
        ratios.push_back(Median(on) / Median(off));
        without.insert(without.end(), off.begin(), off.end());
        with.insert(with.end(), on.begin(), on.end());
    }
    std::printf("frame of play%s: %.3f ms without the adverts, %.3f ms with the banner shown\n",
                renderer ? " (drawn)" : " (headless)", Median(without), Median(with));
    std::printf("BENCH services.frame_ratio %.3f x goal <= 1.05\n", Median(ratios));

    SceneManager::LoadSceneNow("2_MainMenu");
    if (renderer) {
        Engine::Get().RemoveModule(renderer.get());
        renderer.reset();
    }
    StopGame();
    window.Close();
    std::filesystem::remove_all(data);
    return 0;
}
