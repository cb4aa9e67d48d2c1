// The window run: the game in an SDL window drawn by the GL renderer, or one picture of it with
// --screenshot. Input events reach the input layer through the window's event listeners.
#include "app/LibraryPins.h"
#include "app/Runs.h"
#include "app/Startup.h"
#include "app/inspect/Inspector.h"

#include "platform/engine/Log.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Window.h"
#include "platform/render/WindowLoop.h"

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
} // namespace

int RunWindow(const Options& options) {
    Window::AddEventListener(SdlInput::HandleEvent);
#ifdef PARKYARD_SANITIZE
    static LibraryPins pins;
    Engine::Get().AddModule(&pins);
#endif
    // after the widgets' module (installed at start-up) and before the renderer the loop adds last,
    // so the overlay is drawn over the widgets
    if (options.inspect) Inspector::Install(options.inspectAt);

    WindowLoopOptions loop;
    loop.startScene = StartSceneFor(options, true);
    loop.screenshotPath = options.screenshot;
    loop.screenshotAfter = static_cast<float>(options.screenshotAfter);
    // wall time here; the loop reads 0 as "until the window closes"
    if (options.seconds) loop.maxSeconds = std::max(*options.seconds, 1e-6);
    size_t logMark = Log::Count();
    int status = RunWindowLoop(loop);
    if (status != 0) ReportFailure(logMark);
    return status;
}
