// The yard as blocked cells: colliders' footprints rasterised conservatively (a cell a shape touches
// is blocked), and the inflation that turns the car's width into clearance around every obstacle.
#include "devtools/autopilot/OccupancyGrid.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// A shape whose edge lies exactly on a cell boundary does not reach into the next cell.
constexpr float kTouch = 1e-5f;
} // namespace

OccupancyGrid::OccupancyGrid(float minX, float minZ, float maxX, float maxZ, float cell)
    : minX_(minX), minZ_(minZ), cell_(cell) {
    assert(cell > 0.0f && maxX > minX && maxZ > minZ && "an occupancy grid needs a positive cell and area");
    columns_ = std::max(1, static_cast<int>(std::ceil((maxX - minX) / cell - kTouch)));
    rows_ = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) / cell - kTouch)));
    blocked_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
}

void OccupancyGrid::AddFootprint(const Footprint& f) {
    const float yaw = f.centre.yaw * kDegToRad;
    const float s = std::sin(yaw), c = std::cos(yaw);
    // the rectangle's local X (right) and Z (forward) axes on the ground
    const float rx = c, rz = -s, fx = s, fz = c;
    const float extentX = std::fabs(rx) * f.halfWidth + std::fabs(fx) * f.halfLength;
    const float extentZ = std::fabs(rz) * f.halfWidth + std::fabs(fz) * f.halfLength;
    // a cell's half-size seen along the rectangle's axes (separating axes of two boxes)
    const float h = cell_ * 0.5f;
    const float cellAlongRight = h * (std::fabs(rx) + std::fabs(rz));
    const float cellAlongForward = h * (std::fabs(fx) + std::fabs(fz));
    const int c0 = std::max(0, static_cast<int>(std::floor((f.centre.x - extentX - minX_) / cell_ + kTouch)));
    const int c1 =
        std::min(columns_ - 1, static_cast<int>(std::floor((f.centre.x + extentX - minX_) / cell_ - kTouch)));
    const int r0 = std::max(0, static_cast<int>(std::floor((f.centre.z - extentZ - minZ_) / cell_ + kTouch)));
    const int r1 =
        std::min(rows_ - 1, static_cast<int>(std::floor((f.centre.z + extentZ - minZ_) / cell_ - kTouch)));
    for (int r = r0; r <= r1; ++r)
        for (int col = c0; col <= c1; ++col) {
            const float dx = minX_ + (static_cast<float>(col) + 0.5f) * cell_ - f.centre.x;
            const float dz = minZ_ + (static_cast<float>(r) + 0.5f) * cell_ - f.centre.z;
            if (std::fabs(dx * rx + dz * rz) < f.halfWidth + cellAlongRight - kTouch &&
                std::fabs(dx * fx + dz * fz) < f.halfLength + cellAlongForward - kTouch)
                blocked_[static_cast<size_t>(r) * columns_ + col] = 1;
        }
}

void OccupancyGrid::AddCircle(float x, float z, float radius) {
    const int c0 = std::max(0, static_cast<int>(std::floor((x - radius - minX_) / cell_)));
    const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor((x + radius - minX_) / cell_)));
    const int r0 = std::max(0, static_cast<int>(std::floor((z - radius - minZ_) / cell_)));
    const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((z + radius - minZ_) / cell_)));
    for (int r = r0; r <= r1; ++r)
        for (int col = c0; col <= c1; ++col) {
            // the cell's point nearest the disc's centre
            const float left = minX_ + static_cast<float>(col) * cell_,
                        bottom = minZ_ + static_cast<float>(r) * cell_;
            const float nx = std::clamp(x, left, left + cell_) - x,
                        nz = std::clamp(z, bottom, bottom + cell_) - z;
            if (nx * nx + nz * nz < radius * radius - kTouch)
                blocked_[static_cast<size_t>(r) * columns_ + col] = 1;
        }
}

OccupancyGrid OccupancyGrid::Inflated(float radius) const {
    // Distance between two cells is the gap between their squares, so a cell left free is more than
    // `radius` away from every point of every blocked cell. Only blocked cells with a free neighbour
    // need stamping: the nearest blocked cell to any free cell is one of them. Outside the grid counts
    // as blocked, so a ring of blocked cells round the grid stamps the edges too.
    const int reach = static_cast<int>(std::floor(radius / cell_)) + 1;
    std::vector<int> span(static_cast<size_t>(reach) + 1, -1); // widest column offset per row offset
    for (int dr = 0; dr <= reach; ++dr) {
        const float gz = static_cast<float>(std::max(0, dr - 1)) * cell_;
        for (int dc = reach; dc >= 0; --dc) {
            const float gx = static_cast<float>(std::max(0, dc - 1)) * cell_;
            if (gx * gx + gz * gz <= radius * radius) {
                span[static_cast<size_t>(dr)] = dc;
                break;
            }
        }
    }
    OccupancyGrid out = *this;
    auto blockedAt = [this](int col, int row) { return BlockedCell(col, row); };
    auto stamp = [&](int col, int row) {
        for (int dr = -reach; dr <= reach; ++dr) {
            const int r = row + dr;
            const int w = span[static_cast<size_t>(std::abs(dr))];
            if (r < 0 || r >= rows_ || w < 0) continue;
            const int from = std::max(0, col - w), to = std::min(columns_ - 1, col + w);
            if (from <= to)
                std::memset(&out.blocked_[static_cast<size_t>(r) * columns_ + from], 1,
                            static_cast<size_t>(to - from + 1));
        }
    };
    for (int row = -1; row <= rows_; ++row)
        for (int col = -1; col <= columns_; ++col) {
            if (!blockedAt(col, row)) continue;
            // a cell deep inside an obstacle stamps nothing its edge cells do not
            if (!blockedAt(col - 1, row) || !blockedAt(col + 1, row) || !blockedAt(col, row - 1) ||
                !blockedAt(col, row + 1))
                stamp(col, row);
        }
    return out;
}

bool OccupancyGrid::Blocked(float x, float z) const {
    const float fx = (x - minX_) / cell_, fz = (z - minZ_) / cell_;
    if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(columns_) && fz < static_cast<float>(rows_)))
        return true; // also catches NaN
    return BlockedCell(static_cast<int>(fx), static_cast<int>(fz));
}

float OccupancyGrid::cell() const {
    return cell_;
}
float OccupancyGrid::minX() const {
    return minX_;
}
float OccupancyGrid::minZ() const {
    return minZ_;
}
float OccupancyGrid::maxX() const {
    return minX_ + static_cast<float>(columns_) * cell_;
}
float OccupancyGrid::maxZ() const {
    return minZ_ + static_cast<float>(rows_) * cell_;
}
int OccupancyGrid::columns() const {
    return columns_;
}
int OccupancyGrid::rows() const {
    return rows_;
}
