// The car's rectangle test and the running counts that let it look at a row of cells at once.
#include "devtools/autopilot/CarClearance.h"

#include <numbers>

// Converts poses between the car's origin and its rear axle, and tests the car's rectangle against
// blocked cells. The constructor sums each row once, so AxleFree compares two counts per row;
// OriginFree converts its pose and asks AxleFree. Cells changed in the grid after construction do
// not reach the sums.
AxlePose AxleOf(const CarShape& car, const Pose2& origin) {
    const float h = origin.yaw * (std::numbers::pi_v<float> / 180.0f);
    return {origin.x + car.rearAxleOffset * std::sin(h), origin.z + car.rearAxleOffset * std::cos(h), h};
}

Pose2 OriginOf(const CarShape& car, const AxlePose& axle) {
    float yaw = std::fmod(axle.heading * (180.0f / std::numbers::pi_v<float>), 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    // A tiny negative yaw plus 360 can round to exactly 360, which has to wrap to 0.
    if (yaw >= 360.0f) yaw -= 360.0f;
    return {axle.x - car.rearAxleOffset * std::sin(axle.heading),
            axle.z - car.rearAxleOffset * std::cos(axle.heading), yaw};
}

CarClearance::CarClearance(const OccupancyGrid& inflated, const CarShape& car) : grid_(inflated), car_(car) {
    const int w = grid_.columns(), h = grid_.rows();
    rowCounts_.assign(static_cast<size_t>(w + 1) * static_cast<size_t>(h), 0);
    for (int r = 0; r < h; ++r) {
        int* counts = &rowCounts_[static_cast<size_t>(r) * static_cast<size_t>(w + 1)];
        for (int c = 0; c < w; ++c)
            counts[c + 1] = counts[c] + (grid_.BlockedCell(c, r) ? 1 : 0);
    }
}

bool CarClearance::AxleFree(float x, float z, float s, float c) const {
    const size_t stride = static_cast<size_t>(grid_.columns()) + 1;
    return ForEachCarRow(grid_, car_, x, z, s, c, [&](int row, int first, int last) {
        const int* counts = &rowCounts_[static_cast<size_t>(row) * stride];
        // Equal counts mean no blocked cell from first to last inclusive. For cells 0 1 0 the
        // counts are 0 0 1 1, so columns 1 to 2 compare 1 with 0: blocked.
        return counts[last + 1] == counts[first];
    });
}

bool CarClearance::OriginFree(const Pose2& origin) const {
    const AxlePose a = AxleOf(car_, origin);
    return AxleFree(a.x, a.z, std::sin(a.heading), std::cos(a.heading));
}
