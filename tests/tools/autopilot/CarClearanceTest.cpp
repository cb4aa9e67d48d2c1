// The car's centreline test: the search's fast version answers exactly as the planner's plain one, the
// points reach both bumpers, and the axle and origin poses convert both ways.
#include "tools/autopilot/CarClearance.h"

#include <cmath>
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
        const OccupancyGrid inflated = ClutteredYard(seed).Inflated(car.halfWidth + 0.15f);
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

TEST(CarClearance, TestPointsReachBothBumpersAtMostHalfACellApart) {
    const CarShape car = TestCar();
    for (float cell : {0.1f, 0.2f, 0.25f, 0.5f}) {
        const std::vector<float> t = CenterlineOffsets(car, cell);
        ASSERT_GE(t.size(), 2u);
        EXPECT_FLOAT_EQ(t.front(), -car.rearLength - car.rearAxleOffset);
        EXPECT_FLOAT_EQ(t.back(), car.frontLength - car.rearAxleOffset);
        EXPECT_NE(std::find(t.begin(), t.end(), 0.0f), t.end()) << "the axle itself is a test point";
        for (size_t i = 1; i < t.size(); ++i) {
            EXPECT_GT(t[i], t[i - 1]);
            EXPECT_LE(t[i] - t[i - 1], cell * 0.5f + 1e-6f);
        }
    }
    // an obstacle just beyond either bumper's reach is clear, one just inside is not
    OccupancyGrid grid(-10.0f, -10.0f, 10.0f, 10.0f, 0.1f);
    grid.AddCircle(0.0f, car.frontLength + 0.25f, 0.1f);
    const Planner planner(car, {0.0f, 1000.0f});
    EXPECT_TRUE(planner.PoseFree(grid, {0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(planner.PoseFree(grid, {0.0f, 0.3f, 0.0f}));
    EXPECT_FALSE(planner.PoseFree(grid, {0.0f, car.rearLength + car.frontLength + 0.2f, 0.0f}));
    EXPECT_TRUE(planner.PoseFree(grid, {0.0f, car.rearLength + car.frontLength + 0.45f, 0.0f}));
}

TEST(CarClearance, AxleAndOriginPosesConvertBothWays) {
    const CarShape car = TestCar();
    for (float yaw : {0.0f, 45.0f, 90.0f, 181.0f, 359.5f}) {
        const Pose2 origin{3.0f, -4.0f, yaw};
        const AxlePose axle = AxleOf(car, origin);
        // the axle sits behind the origin along the heading
        const float h = yaw * 3.14159265f / 180.0f;
        EXPECT_NEAR(axle.x, 3.0f - 1.35f * std::sin(h), 1e-5f);
        EXPECT_NEAR(axle.z, -4.0f - 1.35f * std::cos(h), 1e-5f);
        const Pose2 back = OriginOf(car, axle);
        EXPECT_NEAR(back.x, origin.x, 1e-5f);
        EXPECT_NEAR(back.z, origin.z, 1e-5f);
        EXPECT_NEAR(back.yaw, yaw, 1e-3f);
    }
    EXPECT_NEAR(OriginOf(car, {0.0f, 0.0f, -3.14159265f / 2}).yaw, 270.0f, 1e-3f);
}

} // namespace
