// The frame loop of window runs: opens the window, registers the GL renderer as the last engine
// module, loads the start scene and runs frames until the window closes or the game asks to quit
// (at the end of that frame). With a screenshot path it runs fixed 1/60 s frames (so the picture is
// repeatable), writes the PNG once the given game time has passed, and returns; without a display it
// draws through SDL's offscreen driver.
#pragma once

#include "platform/render/Window.h"

#include <memory>
#include <string>

class GlRenderer;

struct WindowLoopOptions {
    int width = 1280;
    int height = 720;
    std::string title = "ParkYard";
    std::string startScene;       // loaded after the window opens; empty: whatever is loaded already
    std::string screenshotPath;   // non-empty: write this PNG and stop
    float screenshotAfter = 1.0f; // seconds of game time before the picture
    double maxSeconds = 0.0;      // stop after this much wall time; 0: run until closed
};

// Returns the process exit status: 0, or 1 when the window, the renderer, the start scene or the
// screenshot failed (each logged).
int RunWindowLoop(const WindowLoopOptions& options);

// A window whose frames its caller runs one at a time, each of the fixed 1/60 s, drawn by the GL
// renderer and shown: a console script in a window. A frame is shown at the start of the next one,
// so the frame just run can still be read back for a picture. Without a display it draws through
// SDL's offscreen driver. The window's events are pumped every frame; the caller's own input is the
// only input the game sees, so a mouse passing over the window changes nothing.
class SteppedWindow {
public:
    SteppedWindow();
    ~SteppedWindow();
    SteppedWindow(const SteppedWindow&) = delete;
    SteppedWindow& operator=(const SteppedWindow&) = delete;

    // Opens the window and the renderer; false (logged) when either fails.
    bool Open(int width, int height, const std::string& title);
    // Shows the last frame, pumps events and runs one frame; runs nothing once the window has been
    // closed. False when it ran no frame.
    bool Step();
    bool closed() const { return window_.closeRequested(); }
    // Waits until the GL has drawn the frame just run.
    void FinishDrawing() const;
    // The frame just run as a PNG; false (logged) when it cannot be written.
    bool SaveScreenshot(const std::string& path) const;
    // Shows the last frame and closes the window; the destructor does it too.
    void Close();

private:
    Window window_;
    std::unique_ptr<GlRenderer> renderer_;
    bool unshown_ = false; // a frame has been drawn and not yet presented
};
