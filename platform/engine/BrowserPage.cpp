// The browser build's calls into the page script (web/index.html defines the `parkyard` object each
// one uses); off the browser, the answers of a page that is not there.
#include "platform/engine/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <cstdlib>

#include <emscripten.h>

// clang-format off
EM_ASYNC_JS(void, parkyard_page_end_frame, (int paced), {
    if (paced) {
        await new Promise(resolve => requestAnimationFrame(resolve));
    } else {
        // a message comes back after the page's pending events, with none of a timer's minimum delay
        const turn = Module.parkyardTurn || (Module.parkyardTurn = new MessageChannel());
        await new Promise(resolve => {
            turn.port1.onmessage = resolve;
            turn.port2.postMessage(0);
        });
    }
    if (globalThis.parkyard) parkyard.framePresented();
});

EM_JS(void, parkyard_page_scene_loaded, (const char* name), {
    if (globalThis.parkyard) parkyard.sceneLoaded(UTF8ToString(name));
});

EM_JS(void, parkyard_page_run_ended, (int status), {
    if (globalThis.parkyard) parkyard.runEnded(status);
});

EM_JS(void, parkyard_page_persist, (const char* folder), {
    if (globalThis.parkyard) parkyard.persist(UTF8ToString(folder));
});

EM_JS(int, parkyard_page_memory_mb, (), {
    const gigabytes = navigator.deviceMemory;
    return typeof gigabytes === "number" && gigabytes > 0 ? Math.round(gigabytes * 1024) : 0;
});

EM_JS(char*, parkyard_page_user_agent, (), {
    const text = navigator.userAgent || "";
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});

EM_JS(void, parkyard_page_open, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

// web/library.js: links the runtime functions SDL's browser code calls
extern "C" void parkyard_runtime_needs();

namespace BrowserPage {
void EndFrame(bool paced) {
    parkyard_page_end_frame(paced ? 1 : 0);
}
void SceneLoaded(const std::string& name) {
    parkyard_runtime_needs();
    parkyard_page_scene_loaded(name.c_str());
}
void RunEnded(int status) {
    parkyard_page_run_ended(status);
}
void PersistStorage(const std::string& folder) {
    parkyard_page_persist(folder.c_str());
}
int ReportedMemoryMB() {
    return parkyard_page_memory_mb();
}
std::string UserAgent() {
    char* text = parkyard_page_user_agent();
    std::string agent = text ? text : "";
    std::free(text);
    return agent;
}
void OpenInNewTab(const std::string& url) {
    parkyard_page_open(url.c_str());
}
} // namespace BrowserPage

#else

namespace BrowserPage {
void EndFrame(bool) {}
void SceneLoaded(const std::string&) {}
void RunEnded(int) {}
void PersistStorage(const std::string&) {}
int ReportedMemoryMB() {
    return 0;
}
std::string UserAgent() {
    return {};
}
void OpenInNewTab(const std::string&) {}
} // namespace BrowserPage

#endif
