// The window run: the game in an SDL window drawn by the GL renderer, or one picture of it with
// --screenshot. Input events reach the input layer through the window's event listeners.
#include "app/Runs.h"
#include "app/Startup.h"
#include "app/inspect/Inspector.h"

#include "platform/input/SdlInput.h"
#include "platform/render/Window.h"
#include "platform/render/WindowLoop.h"

int RunWindow(const Options& options) {
    Window::AddEventListener(SdlInput::HandleEvent);
    // after the widgets' module (installed at start-up) and before the renderer the loop adds last,
    // so the overlay is drawn over the widgets
    if (options.inspect) Inspector::Install(options.inspectAt);

    WindowLoopOptions loop;
    loop.startScene = StartSceneFor(options, true);
    loop.screenshotPath = options.screenshot;
    loop.screenshotAfter = static_cast<float>(options.screenshotAfter);
    return RunWindowLoop(loop);
}
