// The user interface's place in the frame: pointer routing right after the input update, and at
// render time the draw list of every visible widget, handed to the renderer.
#pragma once

#include "platform/render/UiDrawList.h"

class UiSystem {
public:
    // Registers the input update and then the UI's frame steps with the engine; harmless to repeat.
    static void Install();
    // This frame's widgets as draw items: canvases by sorting order, each in hierarchy order, with
    // the selectables' state tints applied.
    static UiDrawList BuildDrawList();
};
