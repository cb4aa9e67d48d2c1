// What the user interface hands the renderer each frame: quads and text runs in window pixels,
// drawn in order over the 3D view. The widgets build it; the renderer only draws it.
#pragma once

#include "platform/engine/Math.h"

#include <string>
#include <variant>
#include <vector>

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0; // pixels, origin at the window's top-left, y down
};

enum class UiFill { None, Horizontal, Vertical, Radial360 };
enum class UiAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                     LowerCenter, LowerRight };

struct UiQuad {
    UiRect rect;
    float rotationDegrees = 0; // about the pivot, clockwise on screen
    Vector2 pivot{0.5f, 0.5f}; // 0..1 within rect
    Color color;
    std::string texture;        // a texture by name; empty draws plain colour
    UiFill fill = UiFill::None;
    float fillAmount = 1.0f;    // 0..1
    int fillOrigin = 0;         // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
};

struct UiText {
    UiRect rect;
    std::string text;           // UTF-8, '\n' breaks lines
    int fontSize = 32;          // pixels at the window's scale
    Color color;
    UiAlign align = UiAlign::UpperLeft;
    bool wrap = true;
    bool bold = false;
    float rotationDegrees = 0;
};

using UiDrawItem = std::variant<UiQuad, UiText>;

struct UiDrawList {
    std::vector<UiDrawItem> items;
};

// The index of the last item that hides the whole window behind it: a plain-colour, opaque, unrotated
// quad, uncut by a fill, over every pixel of a `width` x `height` window. Nothing drawn before it (the
// 3D view included) can show. items.size() when no item does.
size_t CoveringItem(const std::vector<UiDrawItem>& items, int width, int height);

// Hands this frame's list to the active renderer, which draws it after the 3D view. Headless runs
// drop it. Defined by the renderer.
void SubmitUiDrawList(UiDrawList list);
// Whether anything would draw a submitted list; headless runs skip building one. Defined by the renderer.
bool UiDrawListWanted();
