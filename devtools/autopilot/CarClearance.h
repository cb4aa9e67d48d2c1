// Whether a car stands clear of an occupancy map inflated by the margin it keeps: every cell its
// rectangle, bumper to bumper and side to side, touches must be free. The test walks the rectangle row
// by row; the search's fast version counts a row's blocked cells from running sums instead of
// looking at each one.
#pragma once

#include "devtools/autopilot/CarShape.h"
#include "devtools/autopilot/OccupancyGrid.h"
#include "devtools/autopilot/ReedsShepp.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The rear axle's pose for the car's origin pose, and back.
AxlePose AxleOf(const CarShape& car, const Pose2& origin);
Pose2 OriginOf(const CarShape& car, const AxlePose& axle); // yaw in [0, 360)

// Calls visit(row, firstColumn, lastColumn) for every grid row the car's rectangle reaches into, with
// the columns of the cells of that row it reaches into, until visit answers false. The car's rear axle
// stands at (x, z), heading with sine `s` and cosine `c`. Answers false when visit did, or when the
// rectangle reaches off the grid (or the pose is not a number); true otherwise.
//
// The rectangle is widened by a thousandth of a cell all round, so a pose recomputed with other
// rounding (from the origin's yaw in degrees, say) never meets a blocked cell that this test passed.
template <class Visit>
bool ForEachCarRow(const OccupancyGrid& grid, const CarShape& car, float x, float z, float s, float c,
                   Visit&& visit) {
    constexpr float kBand = 1e-3f;
    const float inverse = 1.0f / grid.cell();
    const float rear = -car.rearLength - car.rearAxleOffset - kBand * grid.cell();
    const float front = car.frontLength - car.rearAxleOffset + kBand * grid.cell();
    const float side = car.halfWidth + kBand * grid.cell();
    // corners in cells from the grid's corner, in order round the rectangle; forward is (s, c) and
    // right is (c, -s) on the ground
    const float ax = (x - grid.minX()) * inverse, az = (z - grid.minZ()) * inverse;
    float cx[4], cz[4];
    const float along[4] = {rear, front, front, rear}, across[4] = {-side, -side, side, side};
    for (int k = 0; k < 4; ++k) {
        cx[k] = ax + (s * along[k] + c * across[k]) * inverse;
        cz[k] = az + (c * along[k] - s * across[k]) * inverse;
    }
    const float lowZ = std::min({cz[0], cz[1], cz[2], cz[3]}), highZ = std::max({cz[0], cz[1], cz[2], cz[3]});
    const float lowX = std::min({cx[0], cx[1], cx[2], cx[3]}), highX = std::max({cx[0], cx[1], cx[2], cx[3]});
    if (!(lowX >= 0.0f && lowZ >= 0.0f && highX <= static_cast<float>(grid.columns()) &&
          highZ <= static_cast<float>(grid.rows())))
        return false; // off the grid, or not a number
    const int firstRow = static_cast<int>(lowZ), lastRow = static_cast<int>(std::ceil(highZ)) - 1;
    for (int row = firstRow; row <= lastRow; ++row) {
        // the rectangle's reach along X within the row's strip: the ends of its edges clipped to it
        const float z0 = static_cast<float>(row), z1 = z0 + 1.0f;
        float lo = highX, hi = lowX;
        for (int k = 0; k < 4; ++k) {
            const int n = (k + 1) & 3;
            const float za = cz[k], zb = cz[n], xa = cx[k], xb = cx[n];
            if (std::max(za, zb) < z0 || std::min(za, zb) > z1) continue;
            if (za == zb) {
                lo = std::min({lo, xa, xb}), hi = std::max({hi, xa, xb});
                continue;
            }
            float t0 = (z0 - za) / (zb - za), t1 = (z1 - za) / (zb - za);
            if (t0 > t1) std::swap(t0, t1);
            t0 = std::max(t0, 0.0f), t1 = std::min(t1, 1.0f);
            const float x0 = xa + (xb - xa) * t0, x1 = xa + (xb - xa) * t1;
            lo = std::min({lo, x0, x1}), hi = std::max({hi, x0, x1});
        }
        if (lo > hi) continue;
        const int first = std::min(static_cast<int>(lo), grid.columns() - 1);
        const int last = std::max(first, std::min(grid.columns() - 1, static_cast<int>(std::ceil(hi)) - 1));
        if (!visit(row, first, last)) return false;
    }
    return true;
}

class CarClearance {
public:
    // `inflated` must outlive this; it is the map inflated by the margin alone.
    CarClearance(const OccupancyGrid& inflated, const CarShape& car);

    // Whether the car with its rear axle at (x, z), heading with sine `s` and cosine `c`, is clear.
    bool AxleFree(float x, float z, float s, float c) const;
    // The same test for the car's origin pose: exactly Planner::PoseFree over the same map.
    bool OriginFree(const Pose2& origin) const;

private:
    const OccupancyGrid& grid_;
    CarShape car_;
    // Per row, columns() + 1 running counts: blocked cells of the row left of each column.
    std::vector<int> rowCounts_;
};
