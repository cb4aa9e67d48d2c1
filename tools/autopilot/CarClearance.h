// Whether a car stands clear of an inflated occupancy map: points along its centreline from bumper to
// bumper, each in a free cell. The map is inflated by the half-width, so the centreline stands for
// the whole body. A clearance field lets the search skip stretches of centreline that are far from
// anything, with the same answers as testing every point.
#pragma once

#include "tools/autopilot/Planner.h"
#include "tools/autopilot/ReedsShepp.h"

#include <vector>

// The rear axle's pose for the car's origin pose, and back.
AxlePose AxleOf(const CarShape& car, const Pose2& origin);
Pose2 OriginOf(const CarShape& car, const AxlePose& axle); // yaw in [0, 360)

// The centreline's test points, metres forwards from the rear axle: both bumpers, the axle itself and
// points between at most half a cell apart.
std::vector<float> CenterlineOffsets(const CarShape& car, float cell);

// Whether the point at (fx, fz) cells from the grid's corner counts as blocked in `grid`. A point
// within a thousandth of a cell of a boundary also counts the cell across it, so a pose recomputed
// with other rounding (from the origin's yaw in degrees, say) never meets a blocked cell that the
// search's own test passed.
inline bool CellPointBlocked(const OccupancyGrid& grid, float fx, float fz) {
    constexpr float kBand = 1e-3f;
    if (!(fx >= kBand && fz >= kBand && fx < static_cast<float>(grid.columns()) - kBand &&
          fz < static_cast<float>(grid.rows()) - kBand))
        return true; // outside, at the edge, or not a number
    const int col = static_cast<int>(fx), row = static_cast<int>(fz);
    if (grid.BlockedCell(col, row)) return true;
    const float ux = fx - static_cast<float>(col), uz = fz - static_cast<float>(row);
    const int col2 = ux < kBand ? col - 1 : ux > 1.0f - kBand ? col + 1 : col;
    const int row2 = uz < kBand ? row - 1 : uz > 1.0f - kBand ? row + 1 : row;
    if (col2 != col && grid.BlockedCell(col2, row)) return true;
    if (row2 != row && (grid.BlockedCell(col, row2) || (col2 != col && grid.BlockedCell(col2, row2))))
        return true;
    return false;
}

// The same for a point in metres; `inverseCell` is 1 / grid.cell().
inline bool PointBlocked(const OccupancyGrid& grid, float inverseCell, float x, float z) {
    return CellPointBlocked(grid, (x - grid.minX()) * inverseCell, (z - grid.minZ()) * inverseCell);
}

class CarClearance {
public:
    // `inflated` must outlive this; it is the map the car's centreline is tested against.
    CarClearance(const OccupancyGrid& inflated, const CarShape& car);

    // Whether the car with its rear axle at (x, z), heading with sine `s` and cosine `c`, is clear.
    bool AxleFree(float x, float z, float s, float c) const;
    // The same test for the car's origin pose: exactly Planner::PoseFree over the same map.
    bool OriginFree(const Pose2& origin) const;

private:
    const OccupancyGrid& grid_;
    CarShape car_;
    std::vector<float> offsets_;
    // Per cell, columns() x rows(): a distance from the cell's middle to the nearest blocked cell's
    // middle that is never too large, metres; 0 on a blocked cell.
    std::vector<float> clearance_;
    float inverseCell_ = 1.0f;
    float skipSlack_ = 0.0f; // metres of clearance a point's own cell and band may take up
};
