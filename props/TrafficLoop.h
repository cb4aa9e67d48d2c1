// A slow car that drives a closed loop round part of a yard, a rectangle with rounded corners, and
// waits while anything stands on its way just ahead. It carries a kinematic body, so it opens barrier
// gates and pushes what it meets; the player's car loses a life on touching it like any hurdle.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class TrafficLoop : public Behaviour {
    PARKYARD_BEHAVIOUR(TrafficLoop)
public:
    // The loop, in the parent's axes and centred on its origin.
    struct Shape {
        float width = 12.0f;       // along X, metres
        float length = 20.0f;      // along Z, metres
        float cornerRadius = 4.0f; // metres; at most half the shorter side
    };
    // A place on the loop: position on the ground (x, z) and heading, degrees (0 = +Z, 90 = +X).
    struct Pose {
        Vector2 position{0.0f};
        float yaw = 0.0f;
    };

    Shape shape;
    float speed = 2.5f;         // metres per second
    float startDistance = 0.0f; // metres along the loop where each level start puts the car
    float clearance = 3.0f;     // metres ahead of the front bumper that must be free to drive on
    float carLength = 4.2f;     // metres, bumper to bumper
    float carWidth = 1.8f;      // metres
    float distance = 0.0f;      // metres along the loop now
    bool isWaiting = false;     // something is in the way; the car stands

    // Metres once round.
    static float Perimeter(const Shape& shape);
    // The pose `s` metres along the loop (any s, wrapped). The loop starts at the end of the bottom
    // right corner heading +Z, runs up the +X side and turns left at every corner.
    static Pose PoseAt(const Shape& shape, float s);

    // Each level start puts the car back at startDistance.
    void OnEnable() override;
    // Looks ahead along the loop, then drives on unless something is there.
    void FixedUpdate() override;

    static void Describe(TypeBuilder<TrafficLoop>& t);

private:
    void Place();
    bool WayIsBlocked() const;
};
