// Start-up shared by headless and window runs, so both execute the same game.
#include "app/Startup.h"

#include "app/BrowserHooks.h"
#include "core/DeveloperMode.h"
#include "core/LevelsDataLoader.h"
#include "core/MainMenuManager.h"
#include "core/ProgressKeys.h"
#include "devtools/autopilot/AutopilotCommands.h"
#include "devtools/console/CommandTable.h"
#include "scenes/AdvertCanvas.h"
#include "scenes/ConsoleTestScene.h"
#include "scenes/DemoScene.h"
#include "scenes/GameplayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SaveNoticeBuilder.h"
#include "scenes/ServicesBuilder.h"
#include "scenes/SplashScene.h"
#include "vehicle/SettingsRules.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/AdServices.h"
#include "platform/services/AdsConfig.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/UiSystem.h"

#include <cstdio>

namespace {
// A scene load is a quiet moment: fold the progress store's log there rather than inside a played
// frame.
class StoreCheckpoints : public EngineModule {
public:
    void SceneLoaded(Scene&) override { ProgressStore::Checkpoint(); }
};
StoreCheckpoints gStoreCheckpoints;

// The adverts' canvas, the ads manager and its companions come with the first scene, whichever it is
// (the splash, or a run started with --mode or --scene), and stay for every later one. Headless runs
// build them too, so scripts see and close the adverts the networks show.
class ServicesWithFirstScene : public EngineModule {
public:
    void SceneLoaded(Scene&) override {
        AdvertCanvas::Install();
        ServicesBuilder::EnsureServices();
    }
};
ServicesWithFirstScene gServicesWithFirstScene;

// The networks are made anew from the configuration file, with every fill rate at 0 (nothing loads,
// every advert is "not available") or at 1 (every load delivers) when the run says so.
void UseAdvertNetworks(AdvertFill fill) {
    AdsConfig::Reload();
    if (fill != AdvertFill::on) {
        const double rate = fill == AdvertFill::always ? 1.0 : 0.0;
        AdsConfig config = AdsConfig::Get();
        for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded,
                            AdKind::RewardedInterstitial, AdKind::AppOpen, AdKind::Native}) {
            config.mobileFill[kind].fillRate = rate;
            config.secondFill[kind].fillRate = rate;
        }
        AdsConfig::Set(config);
    }
    AdServices::SetMobile(nullptr);
    AdServices::SetSecond(nullptr);
}

// The developer libraries' console commands, once however often a process starts the game (tests do).
void RegisterLibraryCommands() {
    static const bool registered = (RegisterAutopilotCommands(LibraryCommands()), true);
    (void)registered;
}
} // namespace

void ApplyStoredSettings() {
    QualitySettings::SetQualityLevel(ActualQualityLevel(ProgressStore::GetInt(keys::GameGraphicsQuality, 0)));
    AudioSystem::mixer().SetEffectsVolume(ProgressStore::GetFloat(keys::GameSound, 0.5f));
}

std::string StartGame(const Options& options, bool window) {
    if (!options.assetsDir.empty()) DataFolder::SetPath(options.assetsDir);
    GameModes mode = ParseMode(options.mode).value_or(GameModes::beginner);
    if (options.level) {
        // a level past the table would start a run with no yard and no car
        int last = LevelsDataLoader::LevelCountOf(mode) - 1;
        if (*options.level > last)
            return "--level " + std::to_string(*options.level) + ": " + ModeName(mode) + " has levels 1 to " +
                   std::to_string(last) + " (0 is the tutorial)";
    }
    std::string dataDir = options.dataDir.empty() ? ProgressStore::DefaultFolder() : options.dataDir;
    InstallBrowserHooks();
    if (!ProgressStore::Open(dataDir))
        std::fprintf(stderr, "parkyard: progress cannot be stored in '%s'; it will last only this run\n",
                     dataDir.c_str());
    // the widgets install input before themselves; sound goes to the device only in a played window
    UiSystem::Install();
    SaveNoticeBuilder::Install(); // after Open, so a problem found there shows at once
    Engine::Get().AddModule(&gStoreCheckpoints);
    UseAdvertNetworks(AdvertsFill(options, window));
    // advert and analytics notifications reach the game at the start of each frame, on this thread
    MainThreadQueue::Install();
    Engine::Get().AddModule(&gServicesWithFirstScene);
    DeviceInfo::SetSystemMemoryOverride(options.deviceRamMB);
    DeveloperMode::enabled = options.developer;
    bool played = window && options.screenshot.empty() && options.script.empty();
    AudioSystem::Install(played ? AudioBackend::Device : AudioBackend::Silent);
    ApplyStoredSettings();
    RegisterDemoScene();
    RegisterConsoleTestScene();
    RegisterGameplayScene();
    RegisterMainMenuScene();
    RegisterSplashScene();
    RegisterLibraryCommands();
    if (!options.mode.empty() || options.level) {
        MainMenuManager::selectedMode = mode;
        MainMenuManager::selectedLevel = options.level.value_or(1);
    }
    return {};
}

std::string StartSceneFor(const Options& options, bool window) {
    if (!options.scene.empty()) return options.scene;
    if (!options.demo.empty()) return options.demo;
    if (!options.mode.empty() || options.level) return "3_Gameplay";
    if (!options.script.empty()) return {};
    // the game's first scene; without a menu scene a run starts on beginner level 1
    for (const char* name : {"splash", "2_MainMenu"})
        if (SceneManager::IsRegistered(name)) return name;
    if (SceneManager::IsRegistered("3_Gameplay")) {
        MainMenuManager::selectedMode = GameModes::beginner;
        MainMenuManager::selectedLevel = 1;
        return "3_Gameplay";
    }
    return window ? "demo" : "";
}

void StopGame() {
    // the sound device mixes on a thread of its own; left open, it would still read clips while the
    // process's statics are destroyed
    AudioSystem::Shutdown();
    ProgressStore::Close();
}
