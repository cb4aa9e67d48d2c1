// The ray from a camera through a point of the screen, for finding the 3D object under the pointer.
#pragma once

#include "platform/engine/Math.h"

struct PointerRay {
    Vector3 origin{0.0f};    // world, metres: the camera's position
    Vector3 direction{0.0f}; // world, unit length
};

// The ray of a perspective camera at `position` turned by `rotation` (looking along its +Z, y up),
// with a vertical field of view in degrees, through `point` (pixels, bottom-left origin) of a screen
// of `screenSize` pixels.
PointerRay RayThroughScreenPoint(Vector3 position, Quaternion rotation, float fieldOfViewDegrees,
                                 Vector2 screenSize, Vector2 point);
