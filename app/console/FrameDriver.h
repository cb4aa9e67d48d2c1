// How the console's frames are run: headless, or in a window that draws and shows each one. Both run
// the same fixed frames of 1/60 s, so a script gives the same game either way.
#pragma once

#include <optional>
#include <string>

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Runs one frame; nothing once the run has ended.
    virtual void Step() = 0;
    // Waits until the frame just run has been drawn to the end (a timing includes the drawing).
    virtual void FinishDrawing() {}
    // Why the run is over ("the game quit", "the window was closed"); nullopt while it goes on.
    virtual std::optional<std::string> Ended() const = 0;

    enum class Picture { Written, NoRenderer, Failed };
    // A PNG of the frame just run.
    virtual Picture Screenshot(const std::string& file) = 0;
};

// Frames with no renderer: the engine alone.
class HeadlessFrames : public FrameDriver {
public:
    void Step() override;
    std::optional<std::string> Ended() const override;
    Picture Screenshot(const std::string&) override { return Picture::NoRenderer; }
};
