// The game's window: an SDL window with an OpenGL 3.3 core context (GLES 3 where that is all there
// is), landscape and resizable. It keeps Screen's size current and hands every SDL event to the
// listeners registered here, which is how the input layer sees the mouse, fingers and keys.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Opens the window and makes its GL context current; false with a log line when SDL video or
    // a suitable GL context is unavailable.
    bool Open(int width, int height, const std::string& title);
    // Handles pending events: listeners first, then resizing and closing. False once the player
    // has asked to close the window.
    bool PumpEvents();
    // Shows the drawn frame, paced to the display: the swap waits for it where the driver can,
    // otherwise a sleep holds frames to the display's refresh rate.
    void Present();
    // Off: neither the swap nor Present waits for the display, so a benchmark times what a frame
    // costs rather than the display's rhythm. On by default.
    void SetFramePacing(bool on);
    void Close();

    bool isOpen() const { return window_ != nullptr; }
    bool closeRequested() const { return closeRequested_; }
    int width() const { return width_; } // drawable pixels
    int height() const { return height_; }

    // The frame drawn so far (call before Present) as RGB bytes, top row first.
    std::vector<uint8_t> ReadPixels() const;
    // Writes the frame drawn so far (call before Present) as a PNG; false with a log line when the
    // file cannot be written.
    bool SaveScreenshot(const std::string& path) const;

    // Listeners receive every SDL event in the order they come, from any window. The id removes it.
    using EventListener = std::function<void(const SDL_Event&)>;
    static int AddEventListener(EventListener listener);
    static void RemoveEventListener(int id);
    // A listener told when a window gains (true) or loses (false) the keyboard focus: the game's
    // application state follows it. Removed with RemoveEventListener.
    static int AddFocusListener(std::function<void(bool focused)> listener);

private:
    void UpdateSize();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool closeRequested_ = false;
    bool paced_ = true;
    double frameInterval_ = 1.0 / 60.0; // seconds between frames the display shows
    uint64_t lastPresent_ = 0;          // SDL performance counter
};
