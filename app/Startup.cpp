// Start-up shared by headless and window runs, so both execute the same game.
#include "app/Startup.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/UiSystem.h"
#include "scenes/ConsoleTestScene.h"
#include "scenes/DemoScene.h"

#include <cstdio>

bool StartGame(const Options& options, bool window) {
    if (!options.assetsDir.empty()) DataFolder::SetPath(options.assetsDir);
    std::string dataDir = options.dataDir.empty() ? ProgressStore::DefaultFolder() : options.dataDir;
    if (!ProgressStore::Open(dataDir))
        std::fprintf(stderr, "parkyard: progress cannot be stored in '%s'; it will last only this run\n",
                     dataDir.c_str());
    // the widgets install input before themselves; sound goes to the device only in a window
    UiSystem::Install();
    AudioSystem::Install(window ? AudioBackend::Device : AudioBackend::Silent);
    RegisterDemoScene();
    RegisterConsoleTestScene();
    return true;
}

void StopGame() { ProgressStore::Close(); }
