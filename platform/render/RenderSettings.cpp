// Scene-wide lighting defaults.
#include "platform/render/RenderSettings.h"

// Restores all six settings; the values repeat the header's initialisers, so change both together.
void RenderSettings::Reset() {
    ambientLight = {0.52f, 0.56f, 0.62f, 1.0f};
    ambientGroundColor = {0.30f, 0.29f, 0.27f, 1.0f};
    fog = true;
    fogColor = {0.62f, 0.74f, 0.86f, 1.0f};
    fogStartDistance = 40.0f;
    fogEndDistance = 160.0f;
}
