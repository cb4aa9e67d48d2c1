// The drawing module of the engine: at the render step of each frame it draws the current camera's
// view and then the user interface handed in through SubmitUiDrawList. One renderer at a time;
// headless runs use the null renderer (or none) and run the same game code.
//
// Register it as the last engine module, so every list submitted during the frame (by the widget
// layer's own render hook or earlier) is drawn in that frame.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/render/UiDrawList.h"

class Renderer : public EngineModule {
public:
    ~Renderer() override;

    // What the last drawn frame cost.
    struct FrameStats {
        int drawCalls = 0; // glDraw* calls, shadow pass and interface included
        int triangles = 0;
        int renderers = 0; // mesh renderers drawn after culling
    };
    const FrameStats& lastFrame() const { return stats_; }

    // Appends a list to this frame's interface; lists are drawn in the order they came.
    virtual void SubmitUi(UiDrawList list) = 0;

    // The renderer that receives SubmitUiDrawList; nullptr when none exists.
    static Renderer* active();

protected:
    Renderer();
    FrameStats stats_;
};
