// The fail panel's map of the yard seen from above: where the car hit. The projection from the yard's
// ground (world X and Z) into the map's rectangle is a plain function, so that it can be checked on a
// fixture yard: the whole ground fits the map with its aspect kept and centred, +X to the right and +Z
// up, and a point off the ground is clamped to the ground's edge (a hit on the boundary's outer face
// still shows, on the edge where it happened).
#pragma once

#include "platform/engine/Math.h"

struct MapFit {
    float scale = 1.0f;                       // map units per metre, the same on both axes
    Vector2 offset{0, 0};                     // map position of the ground's lower-left corner (min X, min Z)
    Vector2 groundMin{0, 0}, groundMax{0, 0}; // world X/Z of the ground's corners
};

// The fit of a ground `groundSize` wide (X) and long (Z), centred on the origin, into a map
// `mapSize` across, with `margin` map units kept free on every side. A ground or map of no size
// gives a scale of 0 (everything lands in the map's middle).
MapFit FitGround(Vector2 groundSize, Vector2 mapSize, float margin = 0.0f);
// The map position (0,0 at the map's lower-left corner) of world point (x, z), clamped to the ground.
Vector2 ProjectToMap(const MapFit& fit, float x, float z);
// A length along the ground in map units.
inline float MapLength(const MapFit& fit, float metres) {
    return metres * fit.scale;
}
