// The yard map's projection.
#include "gameplay/ContactMap.h"

#include <algorithm>

// FitGround settles one scale and offset for a whole yard, and ProjectToMap then applies them to
// each point after clamping it.
MapFit FitGround(Vector2 groundSize, Vector2 mapSize, float margin) {
    MapFit fit;
    fit.groundMin = {-0.5f * groundSize.x, -0.5f * groundSize.y};
    fit.groundMax = {0.5f * groundSize.x, 0.5f * groundSize.y};
    const float w = mapSize.x - 2.0f * margin, h = mapSize.y - 2.0f * margin;
    // Negated so that a NaN size lands here too, as does a margin that uses up the map.
    if (!(groundSize.x > 0.0f && groundSize.y > 0.0f && w > 0.0f && h > 0.0f)) {
        fit.scale = 0.0f;
        // Equal corners keep the bounds of ProjectToMap's clamp in order even for a negative size.
        fit.groundMin = fit.groundMax = {0, 0};
        fit.offset = 0.5f * mapSize;
        return fit;
    }
    // The tighter axis decides: a 40 by 20 ground on a 100 by 100 map with margin 10 gets min(2,
    // 4) = 2 and offset (10, 30).
    fit.scale = std::min(w / groundSize.x, h / groundSize.y);
    // centred: the spare room of the longer map side split on both sides
    fit.offset = {0.5f * (mapSize.x - groundSize.x * fit.scale),
                  0.5f * (mapSize.y - groundSize.y * fit.scale)};
    return fit;
}

Vector2 ProjectToMap(const MapFit& fit, float x, float z) {
    const float cx = std::clamp(x, fit.groundMin.x, fit.groundMax.x);
    // World Z is held in the corners' y.
    const float cz = std::clamp(z, fit.groundMin.y, fit.groundMax.y);
    return {fit.offset.x + (cx - fit.groundMin.x) * fit.scale,
            fit.offset.y + (cz - fit.groundMin.y) * fit.scale};
}
