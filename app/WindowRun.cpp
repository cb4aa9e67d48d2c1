// The window run: the game in an SDL window drawn by the GL renderer, or one picture of it with
// --screenshot. Input events reach the input layer through the window's event listeners.
#include "app/Runs.h"

#include "platform/engine/SceneManager.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Window.h"
#include "platform/render/WindowLoop.h"
#include "platform/ui/UiSystem.h"
#include "scenes/DemoScene.h"

int RunWindow(const Options& options) {
    RegisterDemoScene();
    UiSystem::Install();
    Window::AddEventListener(SdlInput::HandleEvent);

    WindowLoopOptions loop;
    // Until the game's own scenes exist, a window opens on the demo yard.
    loop.startScene = !options.scene.empty()           ? options.scene
                      : !options.demo.empty()          ? options.demo
                      : SceneManager::IsRegistered("splash") ? "splash"
                                                             : "demo";
    loop.screenshotPath = options.screenshot;
    loop.screenshotAfter = static_cast<float>(options.screenshotAfter);
    return RunWindowLoop(loop);
}
