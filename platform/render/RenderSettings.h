// Scene-wide lighting: the ambient light from the sky and the ground, and the distance fog that
// softens the far edge of the yard.
#pragma once

#include "platform/engine/Math.h"

class RenderSettings {
public:
    static inline Color ambientLight{0.52f, 0.56f, 0.62f, 1.0f};       // light from above
    static inline Color ambientGroundColor{0.30f, 0.29f, 0.27f, 1.0f}; // light bounced from below
    static inline bool fog = true;
    static inline Color fogColor{0.62f, 0.74f, 0.86f, 1.0f};
    static inline float fogStartDistance = 40.0f; // metres from the camera
    static inline float fogEndDistance = 160.0f;

    // Back to the defaults above; each scene builder may then set its own.
    static void Reset();
};
