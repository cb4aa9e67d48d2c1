/*
 * Starts one headless game on a temporary progress folder, steps it by fixed frames and deletes
 * the folder at the end. The constructor notes in started_ whether the start worked, and both Load
 * and the destructor go by that flag. Load passes the car through the progress store and the rest
 * through the menu's static fields, so all are set before the scene loads.
 */
#include "tools/runkit/HeadlessGame.h"

#include "app/Options.h"
#include "app/Startup.h"
#include "core/MainMenuManager.h"
#include "core/ProgressKeys.h"
#include "gameplay/GamePlayManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/ProgressStore.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

HeadlessGame::HeadlessGame(const std::string& assets, bool verbose) {
    std::string folder = (std::filesystem::temp_directory_path() / "parkyard-run-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place; on failure folder_ stays empty, so the
    // destructor deletes nothing.
    if (!mkdtemp(folder.data())) {
        error_ = "cannot make a progress folder";
        return;
    }
    folder_ = folder;
    Log::SetEcho(verbose);
    Random::InitState(1);
    Options options;
    options.headless = true;
    options.dataDir = folder_;
    options.assetsDir = assets;
    error_ = StartGame(options, false);
    started_ = error_.empty();
    if (started_) ProgressStore::SetInt(keys::ShowTutorial, 1);
}

HeadlessGame::~HeadlessGame() {
    // The game stops first, since this folder is its data directory.
    if (started_) StopGame();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

GamePlayManager* HeadlessGame::Load(GameModes mode, int level, int car, bool recording) {
    if (!started_) return nullptr;
    ProgressStore::SetInt(keys::PlayerCar, car);
    MainMenuManager::selectedMode = mode;
    MainMenuManager::selectedLevel = level;
    MainMenuManager::isRecordingMode = recording;
    if (!SceneManager::LoadSceneNow("3_Gameplay")) {
        error_ = "no gameplay scene";
        return nullptr;
    }
    Frame();
    GamePlayManager* game = GamePlayManager::instance.Get();
    if (!game) error_ = "the gameplay scene has no run controller";
    return game;
}

void HeadlessGame::Frame() {
    Engine::Get().Step(Engine::kHeadlessFrame);
}
