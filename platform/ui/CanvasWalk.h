// One pass over every active canvas: the visible graphics in drawing order, each with its laid-out
// rectangle and the state its canvas groups give it. Drawing walks it forwards, pointers backwards.
#pragma once

#include "platform/ui/RectTransform.h"

#include <vector>

class Graphic;
class Selectable;

class CanvasWalk {
public:
    struct Node {
        Graphic* graphic = nullptr;
        RectTransform::Layout layout;
        float alpha = 1.0f;         // product of the groups' alpha
        bool blocksRaycasts = true; // no group above lets fingers through
    };
    // Canvases by sorting order (ties in scene order), each in hierarchy order.
    static CanvasWalk Collect();

    std::vector<Node> graphics;
    std::vector<Selectable*> selectables; // active and enabled ones under a canvas
};
