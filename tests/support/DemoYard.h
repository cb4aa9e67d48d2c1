// The drive demo's yard: a 100 m ground, a crate 12 m ahead of the origin and a parking spot's
// trigger beside the crate. The golden drive runs in it too, so the demo shows what that test proves.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

struct DemoYard {
    GameObject* ground;
    GameObject* crate;       // 1.5 m, static, at (0, 0.75, 12)
    GameObject* parkingSpot; // a 3 × 2 × 5 m trigger at (5.5, 1, 12)
};
DemoYard MakeDemoYard();
