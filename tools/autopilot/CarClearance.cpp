// The car's centreline test and the clearance field that speeds it up in open ground.
#include "tools/autopilot/CarClearance.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
// Ratio by which an eight-neighbour path can be longer than the straight line it stands for.
constexpr float kOctileOverEuclid = 1.0824f;
} // namespace

AxlePose AxleOf(const CarShape& car, const Pose2& origin) {
    const float h = origin.yaw * (kPi / 180.0f);
    return {origin.x + car.rearAxleOffset * std::sin(h), origin.z + car.rearAxleOffset * std::cos(h), h};
}

Pose2 OriginOf(const CarShape& car, const AxlePose& axle) {
    float yaw = std::fmod(axle.heading * (180.0f / kPi), 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    if (yaw >= 360.0f) yaw -= 360.0f;
    return {axle.x - car.rearAxleOffset * std::sin(axle.heading),
            axle.z - car.rearAxleOffset * std::cos(axle.heading), yaw};
}

std::vector<float> CenterlineOffsets(const CarShape& car, float cell) {
    const float rear = -car.rearLength - car.rearAxleOffset, front = car.frontLength - car.rearAxleOffset;
    assert(rear <= 0.0f && front >= 0.0f && "the rear axle must lie between the bumpers");
    const float step = cell * 0.5f, tiny = step * 0.01f;
    std::vector<float> offsets{rear};
    for (int k = static_cast<int>(std::floor(rear / step)); static_cast<float>(k) * step < front - tiny;
         ++k) {
        const float t = static_cast<float>(k) * step;
        if (t > rear + tiny) offsets.push_back(t);
    }
    offsets.push_back(front);
    return offsets;
}

CarClearance::CarClearance(const OccupancyGrid& inflated, const CarShape& car)
    : grid_(inflated), car_(car), offsets_(CenterlineOffsets(car, inflated.cell())),
      inverseCell_(1.0f / inflated.cell()) {
    // Two-pass eight-neighbour distances, in cells, with the outside of the grid as blocked.
    const int w = grid_.columns(), h = grid_.rows();
    constexpr float kDiag = 1.41421356f;
    const float far = static_cast<float>(w + h) * 2.0f;
    std::vector<float> d(static_cast<size_t>(w) * static_cast<size_t>(h));
    auto at = [&](int c, int r) -> float {
        if (c < 0 || r < 0 || c >= w || r >= h) return 0.0f;
        return d[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c)];
    };
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            float v = grid_.BlockedCell(c, r) ? 0.0f : far;
            v = std::min({v, at(c - 1, r) + 1.0f, at(c, r - 1) + 1.0f, at(c - 1, r - 1) + kDiag,
                          at(c + 1, r - 1) + kDiag});
            d[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c)] = v;
        }
    for (int r = h - 1; r >= 0; --r)
        for (int c = w - 1; c >= 0; --c) {
            float& v = d[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c)];
            v = std::min({v, at(c + 1, r) + 1.0f, at(c, r + 1) + 1.0f, at(c + 1, r + 1) + kDiag,
                          at(c - 1, r + 1) + kDiag});
        }
    const float scale = grid_.cell() / kOctileOverEuclid;
    for (float& v : d)
        v *= scale;
    clearance_ = std::move(d);
    // A point lies up to half a cell's diagonal from its cell's middle, and the cells its band
    // reaches lie up to (half a cell plus the band) diagonally from it.
    skipSlack_ = grid_.cell() * kDiag * 1.002f + 1e-4f;
}

bool CarClearance::AxleFree(float x, float z, float s, float c) const {
    const size_t n = offsets_.size();
    const size_t columns = static_cast<size_t>(grid_.columns());
    size_t i = 0;
    while (i < n) {
        const float t = offsets_[i];
        const float fx = (x + s * t - grid_.minX()) * inverseCell_,
                    fz = (z + c * t - grid_.minZ()) * inverseCell_;
        if (CellPointBlocked(grid_, fx, fz)) return false;
        // every later point within `free` metres of this one is clear as well
        const float free =
            clearance_[static_cast<size_t>(fz) * columns + static_cast<size_t>(fx)] - skipSlack_;
        ++i;
        while (i < n && offsets_[i] - t <= free)
            ++i;
    }
    return true;
}

bool CarClearance::OriginFree(const Pose2& origin) const {
    const AxlePose a = AxleOf(car_, origin);
    return AxleFree(a.x, a.z, std::sin(a.heading), std::cos(a.heading));
}
