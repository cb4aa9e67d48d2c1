// What the drawn benchmarks share: wall-clock milliseconds, medians, and the window with the GL
// renderer that their frames draw into (SDL's offscreen driver when no display is set).
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace bench {
inline double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Before the window opens: no display means the offscreen driver, which renders the same pixels.
inline void UseOffscreenWithoutDisplay() {
    bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!hasDisplay && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// Opens `window` at 1280x720 unpaced and starts the GL renderer as an engine module; null, with a line
// saying what `skipped` means, when there is no GL.
inline std::unique_ptr<GlRenderer> OpenDrawing(Window& window, const char* program, const char* skipped) {
    window.SetFramePacing(false);
    std::unique_ptr<GlRenderer> renderer;
    if (!window.Open(1280, 720, program)) {
        std::printf("%s: no GL window (%s); %s\n", program,
                    Log::Lines().empty() ? "" : Log::Lines().back().text.c_str(), skipped);
    } else if (renderer = std::make_unique<GlRenderer>(); !renderer->Init()) {
        std::printf("%s: the GL renderer did not start; %s\n", program, skipped);
        renderer.reset();
    } else {
        Engine::Get().AddModule(renderer.get());
    }
    return renderer;
}
// One frame as the window run makes it, in milliseconds: the engine's step (the renderer draws at its
// end), then the swap. Without a window only the step.
inline double DrawnFrameMs(Window* window) {
    double t0 = NowMs();
    Engine::Get().Step(Engine::kHeadlessFrame);
    if (window) {
        gl.Finish();
        window->Present();
        window->PumpEvents();
    }
    return NowMs() - t0;
}
} // namespace bench
