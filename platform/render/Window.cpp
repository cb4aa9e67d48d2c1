// SDL window and GL context set-up, event pumping and frame pacing.
#include "platform/render/Window.h"

#include "platform/engine/BrowserPage.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlShader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <SDL.h>
#include <stb_image_write.h>

namespace {
// Opens an SDL window with a GL context, passes SDL's events to listeners, and swaps, paces and
// reads back frames. The listeners sit in one process-wide list outside the Window object, so they
// can be registered before a window opens and they outlast its closing. Open sets the size and the
// pacing clock that later calls use, and PumpEvents keeps the size current. Close also runs from
// the destructor and on Open's failure paths.
struct ListenerEntry {
    int id;
    Window::EventListener listener;
};
std::vector<ListenerEntry>& Listeners() {
    static std::vector<ListenerEntry> listeners;
    return listeners;
}
// Counts up and is not wound back on removal, so a stale id does not match a newer listener.
int gNextListener = 1;

// Asks for a context of one profile; the window must be made again when the first attempt fails.
SDL_GLContext MakeContext(SDL_Window* window, bool es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return SDL_GL_CreateContext(window);
}
} // namespace

Window::~Window() {
    Close();
}

bool Window::Open(int width, int height, const std::string& title) {
    // A second call keeps the existing window and ignores the new size and title.
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: no video: ") + SDL_GetError());
        return false;
    }
    // SDL reads these when it creates the window, so they must be set before the loop below.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    // a phone's page is drawn at its screen's sharpness (the page caps how fine, for the frame time)
    if (BrowserPage::kInBrowser) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // Desktop GL is tried first, GLES second.
    for (bool es : {false, true}) {
        // a browser gives WebGL 2, which is GLES 3: asked for a desktop profile it would still give that
        if (BrowserPage::kInBrowser && !es) continue;
        // Small requests are raised: 200 x 100 opens as 320 x 180.
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(width, 320), std::max(height, 180), flags);
        // Only a refused context leads to the next profile; a refused window ends the attempts.
        if (!window_) break;
        context_ = MakeContext(window_, es);
        if (context_) {
            GlShader::useEs = es;
            break;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_ || !context_) {
        Log::Error(std::string("Window: no OpenGL 3.3 or GLES 3 context: ") + SDL_GetError());
        Close();
        return false;
    }
    // Loading needs the current context that SDL_GL_CreateContext left behind, and every gl call
    // below needs the loading.
    if (!gl.Load()) {
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 480, 270);
    // in a browser the page paces the frames (EndFrame), and the canvas follows the page's size
    if (!BrowserPage::kInBrowser) SDL_GL_SetSwapInterval(paced_ ? 1 : 0);
    // A 144 Hz display gives about 6.9 ms per frame; an unknown rate keeps the default interval.
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        frameInterval_ = 1.0 / mode.refresh_rate;
    UpdateSize();
    Log::Info(std::string("Window: ") + reinterpret_cast<const char*>(gl.GetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)) + " (" + SDL_GetCurrentVideoDriver() +
              ")");
    lastPresent_ = SDL_GetPerformanceCounter();
    return true;
}

void Window::UpdateSize() {
    // Drawable pixels can outnumber the window's own units on a high-density screen, and GL works
    // in the former.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    Screen::SetSize(width_, height_);
}

bool Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A listener may remove itself while being called, so walk a copy.
        auto listeners = Listeners();
        for (const auto& entry : listeners)
            entry.listener(event);
        if (event.type == SDL_QUIT) closeRequested_ = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_)
            UpdateSize();
    }
    // Stays false once a quit event has come, as nothing here clears the flag.
    return !closeRequested_;
}

void Window::Present() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    if (BrowserPage::kInBrowser) {
        BrowserPage::EndFrame(paced_);
        return;
    }
    if (!paced_) return;
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / frequency;
    // With a 16.7 ms interval and 10 ms elapsed this sleeps 6 ms, the fraction being dropped. If
    // the swap already waited a full interval, there is no sleep.
    if (elapsed < frameInterval_) SDL_Delay(static_cast<Uint32>((frameInterval_ - elapsed) * 1000.0));
    // Read after the sleep, so the wait counts towards this frame and not the next.
    lastPresent_ = SDL_GetPerformanceCounter();
}

void Window::SetFramePacing(bool on) {
    // Before Open only the flag is stored; Open then applies it to the swap interval.
    paced_ = on;
    if (window_ && !BrowserPage::kInBrowser) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::Close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // Tested before the pointers are cleared, so a repeated Close does not release the subsystems
    // twice.
    if (context_ || window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    context_ = nullptr;
    window_ = nullptr;
}

std::vector<uint8_t> Window::ReadPixels() const {
    if (!window_) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom-up; a picture runs top-down. Alpha in the back buffer means nothing.
    std::vector<uint8_t> rgb(static_cast<size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y) {
        // Flips the rows: at height 270, output row 0 comes from GL row 269.
        const uint8_t* src = &pixels[static_cast<size_t>(height_ - 1 - y) * width_ * 4];
        uint8_t* dst = &rgb[static_cast<size_t>(y) * width_ * 3];
        for (int x = 0; x < width_; ++x)
            std::copy(src + x * 4, src + x * 4 + 3, dst + x * 3);
    }
    return rgb;
}

bool Window::SaveScreenshot(const std::string& path) const {
    std::vector<uint8_t> rgb = ReadPixels();
    // An empty result, as when no window is open, stops here before the PNG writer is called.
    if (rgb.empty() || !stbi_write_png(path.c_str(), width_, height_, 3, rgb.data(), width_ * 3)) {
        Log::Error("Window: cannot write screenshot " + path);
        return false;
    }
    Log::Info("Window: screenshot written to " + path);
    return true;
}

int Window::AddEventListener(EventListener listener) {
    int id = gNextListener++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

int Window::AddFocusListener(std::function<void(bool focused)> listener) {
    // The wrapper is an ordinary event listener, so it shares the same ids; an empty function is
    // ignored.
    return AddEventListener([listener = std::move(listener)](const SDL_Event& event) {
        if (event.type != SDL_WINDOWEVENT || !listener) return;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) listener(true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) listener(false);
    });
}

void Window::RemoveEventListener(int id) {
    auto& list = Listeners();
    // An unknown id changes nothing, and the remaining listeners keep their calling order.
    list.erase(std::remove_if(list.begin(), list.end(), [id](const ListenerEntry& e) { return e.id == id; }),
               list.end());
}
