// What a widget's pointer handlers learn about the finger that pressed, dragged or lifted.
#pragma once

#include "platform/engine/Math.h"

struct PointerEventData {
    int pointerId = 0;           // the finger: 0 is the mouse
    Vector2 position{0.0f};      // pixels, bottom-left origin
    Vector2 delta{0.0f};         // pixels moved since the previous frame
    Vector2 pressPosition{0.0f}; // where the finger went down
    bool dragging = false;       // moved past the drag threshold since it went down
    bool used = false;

    // Marks the event as handled; handlers that run after may check `used`.
    void Use() { used = true; }
};
