// A path planner for a car-like vehicle in a level's yard: a search over position and heading with
// forward and reverse motions, finished with exact curves, over an occupancy map of the level.
#pragma once

#include <string>
#include <vector>

// A car's pose on the ground: the car object's origin (its transform position) and its heading.
// Heading in degrees as the game's yaw: 0 faces +Z, 90 faces +X (turning right).
struct Pose2 {
    float x = 0.0f;   // metres
    float z = 0.0f;   // metres
    float yaw = 0.0f; // degrees
};

// The car as the planner sees it, all measured from the car's origin along its forward axis.
struct CarShape {
    float wheelbase = 2.6f; // metres between the axles
    float rearAxleOffset =
        -1.3f; // the rear axle's place along forward from the origin, metres (behind: negative)
    float frontLength = 2.25f; // origin to the front bumper, metres
    float rearLength = 2.25f;  // origin to the rear bumper, metres
    float halfWidth = 0.95f;   // metres
    float maxSteerDeg = 30.0f; // steering lock of the single-track model, degrees
};

// An oriented rectangle standing on the ground (a collider's footprint).
struct Footprint {
    Pose2 centre;            // its centre and heading
    float halfWidth = 0.5f;  // along its local X, metres
    float halfLength = 0.5f; // along its local Z (its forward), metres
};

// Blocked cells of a square grid over the yard. Anything outside the grid counts as blocked.
class OccupancyGrid {
public:
    OccupancyGrid() = default;
    // A grid covering minX..maxX, minZ..maxZ with square cells `cell` metres wide, all free.
    OccupancyGrid(float minX, float minZ, float maxX, float maxZ, float cell);

    void AddFootprint(const Footprint& f);          // blocks every cell the rectangle touches
    void AddCircle(float x, float z, float radius); // blocks every cell the disc touches
    // A copy in which every cell within `radius` metres of a blocked cell is blocked too.
    OccupancyGrid Inflated(float radius) const;

    bool Blocked(float x, float z) const; // true outside the grid
    // Column along X, row along Z; true outside the grid.
    bool BlockedCell(int column, int row) const {
        if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return true;
        return blocked_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                        static_cast<size_t>(column)] != 0;
    }
    float cell() const;
    float minX() const;
    float minZ() const;
    float maxX() const;
    float maxZ() const;
    int columns() const;
    int rows() const;

private:
    float minX_ = 0.0f, minZ_ = 0.0f, cell_ = 0.25f;
    int columns_ = 0, rows_ = 0;
    std::vector<unsigned char> blocked_;
};

// Where the car must end: its origin within `distance` metres of the pose's point and its heading
// within `yawTolerance` degrees of the pose's yaw.
struct PlanGoal {
    Pose2 pose;
    float distance = 0.3f;     // metres
    float yawTolerance = 4.0f; // degrees
};

struct PlannerSettings {
    float margin = 0.15f;        // clearance kept beyond the car's half-width, metres
    float timeLimitMs = 1500.0f; // the search gives up after this long and answers no path
    int maxExpansions = 0;       // and after this many expanded states (0: no limit); unlike the
                                 // clock, the same on every machine and build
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
    double planMs = 0.0;           // wall-clock time the search took
    int expansions = 0;            // search states expanded, for tuning and the log
    std::string failure;           // why no path was found, for the log
};

class Planner {
public:
    explicit Planner(const CarShape& car, PlannerSettings settings = {});

    // A collision-free path from `start` to `goal` over `obstacles` (the raw map; the planner inflates
    // it by the margin itself). Answers found = false with a reason when the goal cannot be reached or
    // the time limit passes.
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
