// A path planner for a car-like vehicle in a level's yard: a search over position and heading with
// forward and reverse motions, finished with exact curves, over an occupancy map of the level.
#pragma once

#include "devtools/autopilot/CarShape.h"
#include "devtools/autopilot/OccupancyGrid.h"

#include <string>
#include <vector>

// Where the car must end: its origin within `distance` metres of the pose's point and its heading
// within `yawTolerance` degrees of the pose's yaw.
struct PlanGoal {
    Pose2 pose;
    float distance = 0.3f;     // metres
    float yawTolerance = 4.0f; // degrees
};

struct PlannerSettings {
    float margin = 0.15f; // clearance kept beyond the car's half-width, metres
    // The search gives up and answers no path after this many expanded states (0: no limit). A
    // budget rather than a clock, so a plan is found or refused the same way on every machine, build
    // and load. The hardest plans of the shipped levels (reverse bays with the longer cars) take
    // about 125 000; the budget leaves them room to more than double.
    int maxExpansions = 300000;
    // A last guard for a search gone wrong, far beyond what the budget costs: the whole budget takes
    // about 6 s in a release build and about 90 s in the sanitizer build (at some 3 expansions a
    // millisecond), more on a loaded machine.
    float timeLimitMs = 600000.0f;
};

// One point of a plan: the car origin's pose and the direction the car moves in to reach the next point.
struct PathPoint {
    Pose2 pose;
    bool reverse = false;
};

struct Plan {
    bool found = false;
    std::vector<PathPoint> points; // from the start to the goal, about 0.1 m apart
    float length = 0.0f;           // metres driven
    int cusps = 0;                 // changes between forward and reverse
    double planMs = 0.0;           // wall-clock time the search took, for the log
    int expansions = 0;            // search states expanded: what the budget counts
    std::string failure;           // why no path was found, for the log
};

class Planner {
public:
    explicit Planner(const CarShape& car, PlannerSettings settings = {});

    // A collision-free path from `start` to `goal` over `obstacles` (the raw map; the planner inflates
    // it by the margin itself). Answers found = false with a reason when the goal cannot be reached or
    // the search spends its budget.
    Plan Find(const OccupancyGrid& obstacles, const Pose2& start, const PlanGoal& goal) const;

    // The map plans test the car's rectangle against: `obstacles` inflated by the margin.
    OccupancyGrid InflatedMap(const OccupancyGrid& obstacles) const;
    // Whether the car's rectangle at `pose` touches no blocked cell of `inflated` (from InflatedMap).
    bool PoseFree(const OccupancyGrid& inflated, const Pose2& pose) const;

    const CarShape& car() const { return car_; }
    const PlannerSettings& settings() const { return settings_; }

private:
    CarShape car_;
    PlannerSettings settings_;
};
