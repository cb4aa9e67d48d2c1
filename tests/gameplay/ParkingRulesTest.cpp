// The parking spot's heading and distance rules, the pointer's label, the parking-base texture pool
// and the tutorial's steps.
#include "gameplay/LevelDesignManager.h"
#include "gameplay/ParkingDirectionPointerManager.h"
#include "gameplay/ParkingPointController.h"
#include "gameplay/TutorialManager.h"

#include <gtest/gtest.h>

namespace {
// Float error a hair below a whole degree is absorbed (10.99999 counts as 11); a real thousandth short
// still truncates (10.998 counts as 10).
TEST(HeadingDifference, TruncatesToWholeDegreesForwardAndReverse) {
    struct Case {
        double angle;
        bool reverse;
        int difference;
    };
    const Case cases[] = {
        {0.0f, false, 0},       {10.9f, false, 10},    {11.0f, false, 11},     {179.9f, false, 179},
        {180.0f, true, 0},      {175.5f, true, 5},     {170.0f, true, 10},     {169.5f, true, 11}, // 169 → 11
        {0.0f, true, 180},      {10.0f, true, 170},    {10.99999f, false, 11}, {10.998f, false, 10},
        {169.99998f, true, 10}, {170.0004f, true, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeadingDifference(c.angle, c.reverse), c.difference)
            << c.angle << (c.reverse ? " reverse" : "");
}

TEST(JudgePark, HeadingFirstThenDistanceBothInclusive) {
    struct Case {
        int heading;
        float distance;
        ParkVerdict verdict;
    };
    const Case cases[] = {
        {10, 1.0f, ParkVerdict::parked},         {0, 0.0f, ParkVerdict::parked},
        {11, 0.0f, ParkVerdict::badOrientation}, {11, 5.0f, ParkVerdict::badOrientation}, // heading wins
        {10, 1.2f, ParkVerdict::tooFar},         {0, 1.0001f, ParkVerdict::tooFar},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgePark(c.heading, c.distance, 10.0f, 1.0f), c.verdict)
            << c.heading << "° " << c.distance << " m";
    EXPECT_EQ(JudgePark(15, 2.5f, 20.0f, 3.0f), ParkVerdict::parked); // a spot's own tolerances
}

TEST(HeadingDifference, WholeDegreesBetweenTurnedDirectionsReadWhole) {
    // A car turned `turn` degrees from a spot that faces `spotYaw`, as the transforms hold them.
    struct Case {
        float turn;
        bool reverse;
        int difference;
    };
    const Case cases[] = {
        {10.9f, false, 10}, {11.0f, false, 11}, {-11.0f, false, 11}, {12.0f, false, 12},
        {10.0f, false, 10}, {1.0f, false, 1},   {175.0f, true, 5},   {170.0f, true, 10},
        {190.0f, true, 10}, {169.0f, true, 11}, {169.5f, true, 11},  {191.0f, true, 11},
        {180.0f, true, 0},  {0.0f, false, 0},   {0.0f, true, 180},   {-170.9f, true, 10},
    };
    for (float spotYaw : {0.0f, 37.0f, 90.0f, 180.0f, 271.0f}) {
        const Quaternion spot = Quat::Euler(0.0f, spotYaw, 0.0f);
        for (const auto& c : cases) {
            const Vector3 car = (spot * Quat::Euler(0.0f, c.turn, 0.0f)) * Vec3::forward;
            EXPECT_EQ(HeadingDifference(HeadingAngle(spot * Vec3::forward, car), c.reverse), c.difference)
                << "spot " << spotYaw << "°, car turned " << c.turn << "°" << (c.reverse ? " reverse" : "");
        }
    }
}

TEST(JudgePark, AnglesBetweenRealDirections) {
    // The spot faces +Z; the car's forward direction at `yaw` degrees about up.
    auto angleTo = [](float yaw) {
        const Vector3 car = Quat::Euler(0.0f, yaw, 0.0f) * Vec3::forward;
        return HeadingAngle(Vec3::forward, car);
    };
    EXPECT_EQ(HeadingDifference(angleTo(10.9f), false), 10);
    EXPECT_EQ(HeadingDifference(angleTo(-10.9f), false), 10); // either side
    EXPECT_EQ(HeadingDifference(angleTo(11.5f), false), 11);
    EXPECT_EQ(HeadingDifference(angleTo(185.0f), true), 5);
    EXPECT_EQ(HeadingDifference(angleTo(0.0f), true), 180); // facing the same way fails a reverse park
}

TEST(ParkArrow, OnlyWhileSlowAndWithoutAParkCounter) {
    EXPECT_TRUE(ParkArrowAfterPark(0.0f, false));
    EXPECT_TRUE(ParkArrowAfterPark(1.0f, false));
    EXPECT_TRUE(ParkArrowAfterPark(-1.0f, false)); // backing in counts by its size
    EXPECT_FALSE(ParkArrowAfterPark(1.01f, false));
    EXPECT_FALSE(ParkArrowAfterPark(-2.0f, false));
    EXPECT_FALSE(ParkArrowAfterPark(0.0f, true));
}

TEST(DistanceLabel, WholeMetresTruncated) {
    EXPECT_EQ(DistanceLabelText(0.0f), "0m");
    EXPECT_EQ(DistanceLabelText(0.99f), "0m");
    EXPECT_EQ(DistanceLabelText(12.7f), "12m");
    EXPECT_EQ(DistanceLabelText(100.0f), "100m");
}

TEST(TexturePool, LeavesOutTheCurrentTextureByName) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(TexturePool({"a", "b", "c"}, "b"), (Names{"a", "c"}));
    EXPECT_EQ(TexturePool({"a", "b"}, "a"), (Names{"b"})); // two names alternate
    EXPECT_EQ(TexturePool({"a"}, "a"), Names{});           // the base stays
    EXPECT_EQ(TexturePool({"a", "a", "b"}, "a"), (Names{"b"}));
    EXPECT_EQ(TexturePool({"a", "b"}, ""), (Names{"a", "b"}));
    EXPECT_EQ(TexturePool({}, "a"), Names{});
}

TEST(TutorialSteps, SixRevealsThenTheClose) {
    struct Case {
        int k;
        std::vector<int> show;
        bool close;
    };
    const Case cases[] = {
        {-1, {0}, false}, {0, {1}, false}, {1, {2, 3}, false}, {2, {4, 5}, false}, {3, {6}, false},
        {4, {7}, false},  {5, {}, true},   {6, {}, false},     {40, {}, false},    {-2, {}, false},
    };
    for (const auto& c : cases) {
        const TutorialStep step = TutorialStepFor(c.k);
        EXPECT_EQ(step.show, c.show) << c.k;
        EXPECT_EQ(step.close, c.close) << c.k;
    }
}
} // namespace
