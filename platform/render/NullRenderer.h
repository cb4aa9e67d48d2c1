// The renderer of headless runs: draws nothing, needs no video, and keeps the last frame's interface
// lists so tests can read what would have been drawn.
#pragma once

#include "platform/render/Renderer.h"

#include <vector>

class NullRenderer : public Renderer {
public:
    void SubmitUi(UiDrawList list) override;
    void Render() override;

    // Every item submitted during the last rendered frame, in submission order.
    const std::vector<UiDrawItem>& lastUi() const { return lastUi_; }
    int framesRendered() const { return frames_; }

private:
    std::vector<UiDrawItem> pending_;
    std::vector<UiDrawItem> lastUi_;
    int frames_ = 0;
};
