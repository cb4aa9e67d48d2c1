// The occupancy grid: shapes block the cells they touch and no others, and inflation blocks exactly
// the cells within its radius of a blocked cell (or of the outside), never farther.
#include "devtools/autopilot/OccupancyGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

namespace {

// The gap between two cells' squares, metres.
float Gap(int c0, int r0, int c1, int r1, float cell) {
    const float gx = static_cast<float>(std::max(0, std::abs(c0 - c1) - 1)) * cell;
    const float gz = static_cast<float>(std::max(0, std::abs(r0 - r1) - 1)) * cell;
    return std::sqrt(gx * gx + gz * gz);
}

// Distance from a point to an axis-aligned box, metres.
float DistanceToBox(float x, float z, float x0, float z0, float x1, float z1) {
    const float dx = std::max({x0 - x, 0.0f, x - x1}), dz = std::max({z0 - z, 0.0f, z - z1});
    return std::sqrt(dx * dx + dz * dz);
}

TEST(OccupancyGrid, FootprintBlocksTheCellsItTouches) {
    OccupancyGrid grid(0.0f, 0.0f, 10.0f, 10.0f, 0.2f);
    EXPECT_EQ(grid.columns(), 50);
    EXPECT_EQ(grid.rows(), 50);
    // edges on cell boundaries reach no further than the boundary
    Footprint box;
    box.centre = {2.0f, 3.0f, 0.0f};
    box.halfWidth = 0.6f;
    box.halfLength = 1.0f;
    grid.AddFootprint(box);
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.columns(); ++c) {
            const bool inside = c >= 7 && c <= 12 && r >= 10 && r <= 19;
            EXPECT_EQ(grid.BlockedCell(c, r), inside) << c << "," << r;
        }
    // a rotated rectangle blocks every cell under it and its corners
    OccupancyGrid turned(0.0f, 0.0f, 10.0f, 10.0f, 0.2f);
    Footprint slab;
    slab.centre = {5.0f, 5.0f, 30.0f};
    slab.halfWidth = 0.6f;
    slab.halfLength = 2.0f;
    turned.AddFootprint(slab);
    const float s = std::sin(30.0f * std::numbers::pi_v<float> / 180.0f),
                c = std::cos(30.0f * std::numbers::pi_v<float> / 180.0f);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-0.6f, 0.6f), along(-2.0f, 2.0f);
    for (int i = 0; i < 2000; ++i) {
        const float u = across(random), v = along(random);
        EXPECT_TRUE(turned.Blocked(5.0f + u * c + v * s, 5.0f - u * s + v * c)) << u << "," << v;
    }
    // and nothing a cell's diagonal away from it
    for (int r = 0; r < turned.rows(); ++r)
        for (int col = 0; col < turned.columns(); ++col) {
            const float dx = (static_cast<float>(col) + 0.5f) * 0.2f - 5.0f,
                        dz = (static_cast<float>(r) + 0.5f) * 0.2f - 5.0f;
            const float u = std::fabs(dx * c - dz * s) - 0.6f, v = std::fabs(dx * s + dz * c) - 2.0f;
            if (std::max(u, v) > 0.15f) {
                EXPECT_FALSE(turned.BlockedCell(col, r)) << col << "," << r;
            }
        }
}

TEST(OccupancyGrid, CircleAndOutside) {
    OccupancyGrid grid(-5.0f, -5.0f, 5.0f, 5.0f, 0.25f);
    grid.AddCircle(0.0f, 0.0f, 0.6f);
    EXPECT_TRUE(grid.Blocked(0.0f, 0.0f));
    EXPECT_TRUE(grid.Blocked(0.55f, 0.1f));
    EXPECT_TRUE(grid.Blocked(0.41f, -0.41f));
    EXPECT_FALSE(grid.Blocked(0.6f, 0.6f)); // the square's corner is 0.71 from the centre
    EXPECT_FALSE(grid.Blocked(1.0f, 0.0f));
    // anything off the grid, and nonsense, counts as blocked
    for (auto [x, z] :
         {std::pair{-5.01f, 0.0f}, {5.0f, 0.0f}, {0.0f, 5.2f}, {0.0f, -7.0f}, {NAN, 0.0f}, {1e30f, 0.0f}})
        EXPECT_TRUE(grid.Blocked(x, z)) << x << "," << z;
    EXPECT_TRUE(grid.BlockedCell(-1, 3));
    EXPECT_TRUE(grid.BlockedCell(3, grid.rows()));
}

TEST(OccupancyGrid, InflationBlocksExactlyTheCellsWithinItsRadius) {
    const float cell = 0.2f;
    OccupancyGrid grid(0.0f, 0.0f, 12.0f, 10.0f, cell);
    Footprint box;
    box.centre = {4.0f, 5.0f, 0.0f}; // x 3 … 5, z 4.4 … 5.6, on cell boundaries
    box.halfWidth = 1.0f;
    box.halfLength = 0.6f;
    grid.AddFootprint(box);
    Footprint turned;
    turned.centre = {8.5f, 5.0f, 50.0f};
    turned.halfWidth = 0.3f;
    turned.halfLength = 0.9f;
    grid.AddFootprint(turned);
    grid.AddCircle(8.0f, 2.0f, 0.3f);

    for (float radius : {0.1f, 0.35f, 0.5f, 1.1f, 1.23f}) {
        const OccupancyGrid inflated = grid.Inflated(radius);
        // the definition, cell by cell: blocked when some blocked cell, or the outside, is within reach
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.columns(); ++c) {
                bool near = false;
                for (int r1 = -1; r1 <= grid.rows() && !near; ++r1)
                    for (int c1 = -1; c1 <= grid.columns() && !near; ++c1)
                        near = grid.BlockedCell(c1, r1) && Gap(c, r, c1, r1, cell) <= radius;
                ASSERT_EQ(inflated.BlockedCell(c, r), near)
                    << "radius " << radius << " cell " << c << "," << r;
            }
        // in metres around the cell-aligned box: everything within the radius is blocked, nothing
        // beyond the radius plus a cell's diagonal is
        std::mt19937 random(11);
        std::uniform_real_distribution<float> x(1.6f, 6.0f), z(1.6f, 8.4f);
        for (int i = 0; i < 3000; ++i) {
            const float px = x(random), pz = z(random);
            const float d = DistanceToBox(px, pz, 3.0f, 4.4f, 5.0f, 5.6f);
            if (d <= radius) {
                EXPECT_TRUE(inflated.Blocked(px, pz)) << radius << ": " << px << "," << pz;
            } else if (d > radius + cell * 1.4143f) {
                EXPECT_FALSE(inflated.Blocked(px, pz)) << radius << ": " << px << "," << pz;
            }
        }
    }
}

} // namespace
