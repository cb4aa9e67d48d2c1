// What the autopilot knows of the level being played: the yard's obstacles as an occupancy map, the
// active car's shape and steering, where it stands and the spot it must reach, all read from the
// live gameplay scene.
#pragma once

#include "devtools/autopilot/PathTracker.h"
#include "devtools/autopilot/Planner.h"

#include <optional>
#include <string>
#include <vector>

class Collider;
class GameObject;
class Transform;

struct LevelMapSettings {
    float cell = 0.2f;         // metres, the occupancy map's cell
    float paintHeight = 0.12f; // colliders whose top stays below this (paint, mats) stop nothing, metres
    float goalShare = 0.4f;    // share of the spot's distance and angle tolerances a plan aims within
    float lockShare = 0.9f;    // share of the car's steering lock that plans may use
};

// The ground shape of one collider and the heights it spans.
struct ColliderFootprint {
    bool disc = false; // a disc (`centre`, `radius`) rather than the rectangle `box`
    Footprint box;
    float centreX = 0.0f, centreZ = 0.0f, radius = 0.0f; // metres
    float bottom = 0.0f, top = 0.0f;                     // world heights, metres
};

class LevelMap {
public:
    OccupancyGrid obstacles;   // everything that stops the car, not inflated; outside the yard is blocked
    CarShape car;              // the active car as plans see it (its lock cut to `lockShare`)
    SteeringGeometry steering; // the active car's real steering, for the tracker
    Pose2 start;               // the car's pose now
    PlanGoal goal;             // where plans end: the spot's pose within a share of its tolerances
    PlanGoal spot;             // the spot's own tolerances, as the game judges a park
    float carTop = 1.6f;       // metres above the ground; colliders wholly above it are passed under

    // The map of the level that the running gameplay scene plays now, or nullopt and a reason in
    // `error` (no gameplay scene, no active car, no level group).
    static std::optional<LevelMap> FromScene(const LevelMapSettings& settings, std::string* error);

    // The ground shape of a collider from its world pose (boxes and meshes as the rectangle round
    // their corners, spheres as discs, capsules as their stadium's rectangle, or a disc when upright).
    static std::optional<ColliderFootprint> FootprintOf(const Collider& collider);
    // Whether a collider counts as an obstacle of the car `car`: not a trigger, not the car's own,
    // not a gate arm ("barrierArm"), a moving car ("Traffic") nor the AI car ("AIVehicle"), and standing
    // between the paint height and the car's roof.
    static bool Blocks(const Collider& collider, const ColliderFootprint& footprint, const Transform* car,
                       float paintHeight, float carTop);
    // Adds a footprint to `grid`.
    static void Stamp(OccupancyGrid& grid, const ColliderFootprint& footprint);
    // The car's pose on the ground from its transform.
    static Pose2 PoseOf(const Transform& t);
    // Blocks the lanes that moving cars drive round, widened by `margin` metres; answers how many.
    static int StampTrafficLanes(OccupancyGrid& grid, float margin);
    // Footprints of every live collider on objects tagged "Traffic" (or below them).
    static std::vector<ColliderFootprint> TrafficFootprints();
};
