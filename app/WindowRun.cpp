// The window run: the game in an SDL window drawn by the GL renderer, or one picture of it with
// --screenshot, or a console script whose every frame is drawn and shown. Played, input events reach
// the input layer through the window's event listeners; scripted, the script is the only input.
#include "app/LibraryPins.h"
#include "app/Runs.h"
#include "app/Startup.h"
#include "app/console/FrameDriver.h"
#include "app/inspect/Inspector.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Window.h"
#include "platform/render/WindowLoop.h"
#include "platform/services/AdServices.h"
#include "platform/services/Application.h"

#include <algorithm>
#include <cstdio>

namespace {
// The window layer says what failed in the log; without --verbose nobody would see it.
void ReportFailure(size_t logMark) {
    if (Log::echo()) return;
    const std::vector<LogLine>& lines = Log::Lines();
    std::string why = "the window run failed";
    size_t first = lines.size() - std::min(lines.size(), Log::Count() - logMark);
    for (size_t i = first; i < lines.size(); ++i)
        if (lines[i].level == LogLevel::Error) why = lines[i].text;
    std::fprintf(stderr, "parkyard: %s\n", why.c_str());
}

// The console's frames in a window: the same fixed frames as headless, each drawn and shown.
class WindowFrames : public FrameDriver {
public:
    explicit WindowFrames(SteppedWindow& window) : window_(window) {}
    void Step() override {
        if (!Ended()) window_.Step();
    }
    void FinishDrawing() override { window_.FinishDrawing(); }
    std::optional<std::string> Ended() const override {
        if (Engine::Get().quitRequested()) return "the game quit";
        if (window_.closed()) return "the window was closed";
        return std::nullopt;
    }
    Picture Screenshot(const std::string& file) override {
        return window_.SaveScreenshot(file) ? Picture::Written : Picture::Failed;
    }

private:
    SteppedWindow& window_;
};

int RunScriptInWindow(const Options& options) {
    const WindowLoopOptions size;
    SteppedWindow window;
    size_t logMark = Log::Count();
    if (!window.Open(size.width, size.height, size.title)) {
        ReportFailure(logMark);
        return 1;
    }
    std::string start = StartSceneFor(options, true);
    if (!start.empty() && !SceneManager::LoadSceneNow(start)) {
        std::fprintf(stderr, "parkyard: no scene '%s'\n", start.c_str());
        return 2;
    }
    WindowFrames frames(window);
    return RunScript(options, &frames);
}
} // namespace

int RunWindow(const Options& options) {
#ifdef PARKYARD_SANITIZE
    static LibraryPins pins;
    Engine::Get().AddModule(&pins);
#endif
    // after the widgets' module (installed at start-up) and before the renderer the window adds last,
    // so the overlay is drawn over the widgets
    if (options.inspect) Inspector::Install(options.inspectAt);
    // a script is a test: it must never start a browser, and no mouse over its window may change it
    if (!options.script.empty()) return RunScriptInWindow(options);
    Window::AddEventListener(SdlInput::HandleEvent);
    // the application goes to the background while the window has no focus and comes back with it,
    // which is when a phone game shows its app-open advert (scripts and pictures stay as they are)
    Window::AddFocusListener(AdServices::ReportWindowFocus);
    // controllers plugged in before the start report as arrivals in the first frames
    SdlInput::StartControllers();
    // links open in the browser only where a player can be at the window; a picture is taken by tests
    Application::UseSystemOpener(options.screenshot.empty());

    WindowLoopOptions loop;
    loop.startScene = StartSceneFor(options, true);
    loop.screenshotPath = options.screenshot;
    loop.screenshotAfter = static_cast<float>(options.screenshotAfter);
    // wall time here; the loop reads 0 as "until the window closes"
    if (options.seconds) loop.maxSeconds = std::max(*options.seconds, 1e-6);
    size_t logMark = Log::Count();
    int status = RunWindowLoop(loop);
    SdlInput::StopControllers();
    if (status != 0) ReportFailure(logMark);
    return status;
}
