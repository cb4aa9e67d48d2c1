// The headless loop: the same frames as a window run, of a fixed 1/60 s, with no renderer; and the
// console script that either kind of run may take.
#include "app/Runs.h"
#include "app/Startup.h"
#include "app/console/Console.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

int RunScript(const Options& options, FrameDriver* frames) {
    Console console(options.script == "-" ? "stdin" : options.script, frames);
    if (options.script == "-") return console.Run(std::cin);
    std::ifstream file(options.script);
    if (!file) {
        std::fprintf(stderr, "parkyard: cannot read the script '%s'\n", options.script.c_str());
        return 2;
    }
    int code = console.Run(file);
    // a read that fails midway ends the lines early; the rest of the script must not count as held
    if (code == 0 && file.bad()) {
        std::fprintf(stderr, "parkyard: reading the script '%s' failed\n", options.script.c_str());
        return 2;
    }
    return code;
}

int RunHeadless(const Options& options) {
    std::string start = StartSceneFor(options, false);
    if (!start.empty() && !SceneManager::LoadSceneNow(start)) {
        std::fprintf(stderr, "parkyard: no scene '%s'\n", start.c_str());
        return 2;
    }
    if (!options.script.empty()) return RunScript(options, nullptr);
    long frames = 600;
    if (options.frames)
        frames = *options.frames;
    else if (options.seconds)
        frames = static_cast<long>(std::ceil(*options.seconds / Engine::kHeadlessFrame - 1e-9));
    Engine& engine = Engine::Get();
    // the game's quit button ends the run after its frame, as it ends a window run
    for (long i = 0; i < frames && !engine.quitRequested(); ++i)
        engine.Step(Engine::kHeadlessFrame);
    return 0;
}
