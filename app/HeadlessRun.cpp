// The headless loop: the same frames as a window run, of a fixed 1/60 s, with no renderer.
#include "app/Runs.h"

#include "platform/engine/Engine.h"

#include <cmath>
#include <cstdio>

int RunHeadless(const Options& options) {
    long frames = 600;
    if (options.frames) frames = *options.frames;
    else if (options.seconds) frames = static_cast<long>(std::ceil(*options.seconds / Engine::kHeadlessFrame - 1e-9));
    Engine& engine = Engine::Get();
    for (long i = 0; i < frames; ++i) engine.Step(Engine::kHeadlessFrame);
    return 0;
}
