#include "app/BrowserHooks.h"

#include "platform/engine/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include "app/console/Console.h"
#include "app/console/ObjectPaths.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/EventSystem.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <emscripten.h>

namespace {
class SceneReports : public EngineModule {
public:
    void SceneLoaded(Scene& scene) override { BrowserPage::SceneLoaded(scene.name()); }
};
SceneReports gSceneReports;

std::string gAnswer; // what the last entry point call has to say; read with parkyard_answer

bool StartsWithWord(const std::string& line, const char* word) {
    size_t from = line.find_first_not_of(" \t");
    if (from == std::string::npos) return false;
    std::string first = line.substr(from, line.find_first_of(" \t", from) - from);
    return first == word;
}
} // namespace

extern "C" {
// One console line between the frames of the running game: only `expect` and `print`, which run no
// frame (the page's own loop runs them). The code as a script's; what it printed in parkyard_answer.
EMSCRIPTEN_KEEPALIVE int parkyard_console_line(const char* line) {
    static std::unique_ptr<Console> console;
    if (!console) console = std::make_unique<Console>("page");
    gAnswer.clear();
    console->print = [](const std::string& text) { gAnswer += text + "\n"; };
    std::string text = line ? line : "";
    if (!StartsWithWord(text, "expect") && !StartsWithWord(text, "print")) {
        gAnswer = "page: only expect and print run between the game's frames\n";
        return 2;
    }
    return console->RunLine(text);
}

// Where the widget at PATH is shown, as "X Y" fractions of the canvas from its top left; 0 (and the
// reason) when there is no such widget on the screen.
EMSCRIPTEN_KEEPALIVE int parkyard_widget_centre(const char* path) {
    std::vector<GameObject*> hits = FindByPath(path ? path : "");
    std::string why = hits.empty() ? "nothing at that path" : "";
    std::optional<Vector2> at;
    if (hits.size() == 1) at = EventSystem::ScreenCentreOf(hits.front(), why);
    if (hits.size() > 1) why = std::to_string(hits.size()) + " objects at that path";
    if (!at || Screen::width() <= 0 || Screen::height() <= 0) {
        gAnswer = why;
        return 0;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.5f %.5f", at->x / static_cast<float>(Screen::width()),
                  1.0f - at->y / static_cast<float>(Screen::height()));
    gAnswer = text;
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* parkyard_answer() {
    return gAnswer.c_str();
}

// The page has put the AI car's drives into the file system (they come after the menu shows).
EMSCRIPTEN_KEEPALIVE void parkyard_records_loaded() {
    Log::Info("Page: the AI car's drives are loaded");
}

// The page's word on keeping the progress folder: empty once the browser has it, else why it refused.
EMSCRIPTEN_KEEPALIVE void parkyard_storage_result(const char* reason) {
    ProgressStore::SetOutsideSaveProblem(reason ? reason : "");
}
}

void InstallBrowserHooks() {
    Engine::Get().AddModule(&gSceneReports);
    ProgressStore::SetWrittenHandler([](const std::string& folder) { BrowserPage::PersistStorage(folder); });
}

#else

void InstallBrowserHooks() {}

#endif
