// The car as the planner and the clearance test see it: a rectangle round its origin and the
// single-track steering of its axles.
#pragma once

// All lengths measured from the car's origin along its forward axis.
struct CarShape {
    float wheelbase = 2.6f; // metres between the axles
    float rearAxleOffset =
        -1.3f; // the rear axle's place along forward from the origin, metres (behind: negative)
    float frontLength = 2.25f; // origin to the front bumper, metres
    float rearLength = 2.25f;  // origin to the rear bumper, metres
    float halfWidth = 0.95f;   // metres
    float maxSteerDeg = 30.0f; // steering lock of the single-track model, degrees
};
