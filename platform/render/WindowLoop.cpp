// Window runs: real frame times, paced by the display, or fixed frames for a screenshot.
#include "platform/render/WindowLoop.h"

#include "platform/engine/BrowserPage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Without an X or Wayland display a screenshot or a script still works through SDL's offscreen (EGL) driver.
void ChooseVideoDriver(bool fixedFrames) {
    if (BrowserPage::kInBrowser) return; // the page's canvas is the only display
    bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (fixedFrames && !hasDisplay && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
}
} // namespace

int RunWindowLoop(const WindowLoopOptions& options) {
    bool screenshot = !options.screenshotPath.empty();
    ChooseVideoDriver(screenshot);
    Window window;
    if (!window.Open(options.width, options.height, options.title)) return 1;
    int status = 0;
    {
        GlRenderer renderer;
        if (!renderer.Init()) return 1;
        Engine& engine = Engine::Get();
        engine.AddModule(&renderer);
        if (!options.startScene.empty() && !SceneManager::LoadSceneNow(options.startScene)) status = 1;

        int screenshotFrame =
            std::max(1, static_cast<int>(std::ceil(options.screenshotAfter / Engine::kHeadlessFrame)));
        double start = Time::realtimeSinceStartup();
        double last = start;
        for (int frame = 1; status == 0 && window.PumpEvents(); ++frame) {
            double now = Time::realtimeSinceStartup();
            // A long stall (a dragged window, a breakpoint) counts as one slow frame, not a leap.
            double dt = screenshot ? Engine::kHeadlessFrame : std::clamp(now - last, 0.0, 0.1);
            last = now;
            engine.Step(dt);
            if (screenshot && frame >= screenshotFrame) {
                if (!window.SaveScreenshot(options.screenshotPath)) status = 1;
                break;
            }
            window.Present();
            if (engine.quitRequested()) break;
            if (options.maxSeconds > 0 && now - start >= options.maxSeconds) break;
        }
        engine.RemoveModule(&renderer);
    }
    window.Close();
    return status;
}

SteppedWindow::SteppedWindow() = default;

SteppedWindow::~SteppedWindow() {
    Close();
}

bool SteppedWindow::Open(int width, int height, const std::string& title) {
    ChooseVideoDriver(true);
    if (!window_.Open(width, height, title)) return false;
    // a script's frames are fixed: showing them at the display's rate would only slow the run
    window_.SetFramePacing(false);
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init()) {
        Close();
        return false;
    }
    Engine::Get().AddModule(renderer_.get());
    return true;
}

bool SteppedWindow::Step() {
    if (!renderer_ || window_.closeRequested()) return false;
    if (unshown_) window_.Present();
    unshown_ = false;
    if (!window_.PumpEvents()) return false;
    Engine::Get().Step(Engine::kHeadlessFrame);
    unshown_ = true;
    return true;
}

void SteppedWindow::FinishDrawing() const {
    if (renderer_) gl.Finish();
}

bool SteppedWindow::SaveScreenshot(const std::string& path) const {
    return window_.SaveScreenshot(path);
}

void SteppedWindow::Close() {
    if (renderer_) {
        if (unshown_ && !window_.closeRequested()) window_.Present();
        unshown_ = false;
        Engine::Get().RemoveModule(renderer_.get());
        renderer_.reset();
    }
    window_.Close();
}
