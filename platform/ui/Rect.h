// An axis-aligned rectangle in screen pixels (or any 2D space): what a finger area, a widget's
// bounds or a camera's touch zone is measured in.
#pragma once

#include "platform/engine/Math.h"

struct Rect {
    float x = 0, y = 0; // the minimum corner
    float width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    // Minimum edges inside, maximum edges outside, so tiled rectangles never both claim a point.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};
