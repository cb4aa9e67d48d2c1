// The yard as blocked cells of a square grid: the map every plan is searched over, and the ground
// shapes stamped into it.
#pragma once

#include <cstddef>
#include <vector>

// A pose on the ground: a car object's origin (its transform position) and its heading.
// Heading in degrees as the game's yaw: 0 faces +Z, 90 faces +X (turning right).
struct Pose2 {
    float x = 0.0f;   // metres
    float z = 0.0f;   // metres
    float yaw = 0.0f; // degrees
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
