// The car's rectangle test: it refuses a pose exactly when a blocked cell lies under the car's body,
// the search's fast version answers as the planner's plain one, and the axle and origin poses convert
// both ways.
#include "devtools/autopilot/CarClearance.h"

#include "devtools/autopilot/Planner.h"

#include <cmath>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

namespace {

CarShape TestCar() {
    CarShape car;
    car.wheelbase = 2.7f;
    car.rearAxleOffset = -1.35f;
    car.frontLength = 2.4f;
    car.rearLength = 2.1f;
    car.halfWidth = 0.93f;
    car.maxSteerDeg = 35.0f;
    return car;
}

// A yard with boxes of several sizes and turns, some circles and a wall.
OccupancyGrid ClutteredYard(unsigned seed) {
    OccupancyGrid grid(-15.0f, -20.0f, 15.0f, 20.0f, 0.2f);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-14.0f, 14.0f), z(-19.0f, 19.0f), size(0.2f, 2.0f),
        yaw(0.0f, 360.0f);
    for (int i = 0; i < 25; ++i) {
        Footprint f;
        f.centre = {x(random), z(random), yaw(random)};
        f.halfWidth = size(random);
        f.halfLength = size(random);
        grid.AddFootprint(f);
    }
    for (int i = 0; i < 10; ++i)
        grid.AddCircle(x(random), z(random), size(random) * 0.3f);
    return grid;
}

TEST(CarClearance, AgreesWithThePlainTestEverywhere) {
    const CarShape car = TestCar();
    const Planner planner(car);
    for (unsigned seed : {1u, 2u, 3u}) {
        const OccupancyGrid inflated = planner.InflatedMap(ClutteredYard(seed));
        const CarClearance clearance(inflated, car);
        std::mt19937 random(seed + 100);
        std::uniform_real_distribution<float> x(-16.0f, 16.0f), z(-21.0f, 21.0f), yaw(0.0f, 360.0f);
        int free = 0, blocked = 0;
        for (int i = 0; i < 4000; ++i) {
            const Pose2 pose{x(random), z(random), yaw(random)};
            const bool expected = planner.PoseFree(inflated, pose);
            ASSERT_EQ(clearance.OriginFree(pose), expected) << pose.x << "," << pose.z << " yaw " << pose.yaw;
            ++(expected ? free : blocked);
        }
        // the yards hold both kinds in numbers, so the comparison means something
        EXPECT_GT(free, 400);
        EXPECT_GT(blocked, 400);
    }
}

// Whether the car's rectangle at `pose` and the square of cell (column, row) overlap by more than
// `slack` metres, or come within `slack` of it when `slack` is negative: separating axes, the grid's
// two and the car's two.
bool Overlaps(const OccupancyGrid& grid, const CarShape& car, const Pose2& pose, int column, int row,
              float slack) {
    const float h = pose.yaw * std::numbers::pi_v<float> / 180.0f, s = std::sin(h), c = std::cos(h);
    const float mid = 0.5f * (car.frontLength - car.rearLength);
    const float cx = pose.x + s * mid, cz = pose.z + c * mid;
    const float halfLength = 0.5f * (car.frontLength + car.rearLength), half = grid.cell() * 0.5f;
    const float dx = grid.minX() + (static_cast<float>(column) + 0.5f) * grid.cell() - cx;
    const float dz = grid.minZ() + (static_cast<float>(row) + 0.5f) * grid.cell() - cz;
    const float carOnX = std::fabs(c) * car.halfWidth + std::fabs(s) * halfLength;
    const float carOnZ = std::fabs(s) * car.halfWidth + std::fabs(c) * halfLength;
    const float cellOnSide = half * (std::fabs(c) + std::fabs(s)); // the cell seen along either car axis
    return std::fabs(dx) < carOnX + half - slack && std::fabs(dz) < carOnZ + half - slack &&
           std::fabs(dx * c - dz * s) < car.halfWidth + cellOnSide - slack &&
           std::fabs(dx * s + dz * c) < halfLength + cellOnSide - slack;
}

TEST(CarClearance, RefusesAPoseExactlyWhenABlockedCellIsUnderTheBody) {
    const CarShape car = TestCar();
    const Planner planner(car);
    const OccupancyGrid yard = ClutteredYard(4);
    std::mt19937 random(9);
    // poses whose body stays on the grid; the cells tested are those within the body's reach
    std::uniform_real_distribution<float> x(-12.0f, 12.0f), z(-17.0f, 17.0f), yaw(0.0f, 360.0f);
    const int reach = static_cast<int>(3.0f / yard.cell());
    int free = 0, blocked = 0;
    for (int i = 0; i < 3000; ++i) {
        const Pose2 pose{x(random), z(random), yaw(random)};
        const int c0 = static_cast<int>((pose.x - yard.minX()) / yard.cell()),
                  r0 = static_cast<int>((pose.z - yard.minZ()) / yard.cell());
        bool under = false, near = false; // a blocked cell overlaps the body; one lies within a hair of it
        for (int r = r0 - reach; r <= r0 + reach; ++r)
            for (int col = c0 - reach; col <= c0 + reach; ++col)
                if (yard.BlockedCell(col, r)) {
                    under = under || Overlaps(yard, car, pose, col, r, 1e-3f);
                    near = near || Overlaps(yard, car, pose, col, r, -1e-3f);
                }
        if (under != near) continue; // a cell grazing the body may count either way
        ASSERT_EQ(planner.PoseFree(yard, pose), !under) << pose.x << "," << pose.z << " yaw " << pose.yaw;
        ++(under ? blocked : free);
    }
    EXPECT_GT(free, 300);
    EXPECT_GT(blocked, 300);
}

TEST(CarClearance, BodyFitsBesideAWallUpToItsEdge) {
    // The car's sides and bumpers against the face of a wall at x = 1 (cells 0.1 wide, the wall's face
    // on a cell boundary): 5 cm short of it the car is clear, a few centimetres into its first cell it
    // is not. Nothing beyond the body counts, so the wall may stand right off either bumper.
    CarShape car = TestCar();
    car.halfWidth = 0.9f;
    OccupancyGrid grid(-10.0f, -10.0f, 10.0f, 10.0f, 0.1f);
    Footprint wall;
    wall.centre = {2.0f, 0.0f, 0.0f};
    wall.halfWidth = 1.0f;
    wall.halfLength = 1.0f;
    grid.AddFootprint(wall);
    const Planner planner(car);
    const CarClearance clearance(grid, car);
    struct Case {
        const char* name;
        Pose2 pose;
        bool free;
    };
    const Case cases[] = {
        {"right side 5 cm short", {1.0f - 0.9f - 0.05f, 0.0f, 0.0f}, true},
        {"right side 4 cm in", {1.0f - 0.9f + 0.04f, 0.0f, 0.0f}, false},
        {"left side 5 cm short, turned round", {1.0f - 0.9f - 0.05f, 0.0f, 180.0f}, true},
        {"left side 4 cm in, turned round", {1.0f - 0.9f + 0.04f, 0.0f, 180.0f}, false},
        {"nose 5 cm short", {1.0f - car.frontLength - 0.05f, 0.0f, 90.0f}, true},
        {"nose 4 cm in", {1.0f - car.frontLength + 0.04f, 0.0f, 90.0f}, false},
        {"tail 5 cm short", {1.0f - car.rearLength - 0.05f, 0.0f, 270.0f}, true},
        {"tail 4 cm in", {1.0f - car.rearLength + 0.04f, 0.0f, 270.0f}, false},
        {"front corner past the wall's end",
         {1.0f - 0.9f + 0.5f, -1.0f - car.frontLength - 0.05f, 0.0f},
         true},
        {"front corner at the wall's end",
         {1.0f - 0.9f + 0.5f, -1.0f - car.frontLength + 0.04f, 0.0f},
         false},
        {"off the grid's edge", {-10.0f + 0.85f, 0.0f, 0.0f}, false},
        {"along the grid's edge", {-10.0f + 0.95f, 0.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(planner.PoseFree(grid, c.pose), c.free) << c.name;
        EXPECT_EQ(clearance.OriginFree(c.pose), c.free) << c.name;
    }
}

TEST(CarClearance, AxleAndOriginPosesConvertBothWays) {
    const CarShape car = TestCar();
    for (float yaw : {0.0f, 45.0f, 90.0f, 181.0f, 359.5f}) {
        const Pose2 origin{3.0f, -4.0f, yaw};
        const AxlePose axle = AxleOf(car, origin);
        // the axle sits behind the origin along the heading
        const float h = yaw * std::numbers::pi_v<float> / 180.0f;
        EXPECT_NEAR(axle.x, 3.0f - 1.35f * std::sin(h), 1e-5f);
        EXPECT_NEAR(axle.z, -4.0f - 1.35f * std::cos(h), 1e-5f);
        const Pose2 back = OriginOf(car, axle);
        EXPECT_NEAR(back.x, origin.x, 1e-5f);
        EXPECT_NEAR(back.z, origin.z, 1e-5f);
        EXPECT_NEAR(back.yaw, yaw, 1e-3f);
    }
    EXPECT_NEAR(OriginOf(car, {0.0f, 0.0f, -std::numbers::pi_v<float> / 2}).yaw, 270.0f, 1e-3f);
}

} // namespace
