// The planner on small yards: an open yard, a bay between two parked cars (forwards and backed in),
// a parallel slot along a kerb, and yards it must refuse at once. Every plan found is checked as the
// driver will use it: clear of the inflated map at every point, continuous, starting at the start and
// ending within the goal's tolerances.
#include "devtools/autopilot/Planner.h"

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

CarShape TestCar() {
    CarShape car;
    car.wheelbase = 2.75f;
    car.rearAxleOffset = -1.375f;
    car.frontLength = 2.3f;
    car.rearLength = 2.3f;
    car.halfWidth = 0.92f;
    car.maxSteerDeg = 35.0f;
    return car;
}

constexpr float kCell = 0.2f;

Footprint Box(float x, float z, float yaw, float width, float length) {
    Footprint f;
    f.centre = {x, z, yaw};
    f.halfWidth = width * 0.5f;
    f.halfLength = length * 0.5f;
    return f;
}

OccupancyGrid OpenYard() {
    return OccupancyGrid(-15.0f, -20.0f, 15.0f, 20.0f, kCell);
}

// A row of bays facing +Z at z = 8 before a kerb, with parked cars either side of the free one at x = 0.
OccupancyGrid BayYard(float bayGap) {
    OccupancyGrid grid = OpenYard();
    const float offset = bayGap * 0.5f + 0.9f;
    grid.AddFootprint(Box(-offset, 8.0f, 0.0f, 1.8f, 4.2f));
    grid.AddFootprint(Box(offset, 8.0f, 0.0f, 1.8f, 4.2f));
    grid.AddFootprint(Box(-offset - 3.6f, 8.0f, 0.0f, 1.8f, 4.2f));
    grid.AddFootprint(Box(offset + 3.6f, 8.0f, 0.0f, 1.8f, 4.2f));
    grid.AddFootprint(Box(0.0f, 12.6f, 0.0f, 30.0f, 0.3f)); // kerb behind the bays
    return grid;
}

// A kerb along x = 4.5 with two cars parked along it and a slot `slotLength` long between them.
OccupancyGrid ParallelYard(float slotLength) {
    OccupancyGrid grid = OpenYard();
    grid.AddFootprint(Box(4.5f, 0.0f, 0.0f, 0.3f, 40.0f));
    const float offset = slotLength * 0.5f + 2.1f;
    grid.AddFootprint(Box(2.75f, -offset, 0.0f, 1.8f, 4.2f));
    grid.AddFootprint(Box(2.75f, offset, 0.0f, 1.8f, 4.2f));
    return grid;
}

// The row of bays of BayYard closed off by walls in front and at the sides, with no way in.
OccupancyGrid WalledBay() {
    OccupancyGrid grid = BayYard(3.6f);
    grid.AddFootprint(Box(0.0f, 3.5f, 0.0f, 16.0f, 0.3f));
    grid.AddFootprint(Box(-8.0f, 8.0f, 0.0f, 0.3f, 9.0f));
    grid.AddFootprint(Box(8.0f, 8.0f, 0.0f, 0.3f, 9.0f));
    return grid;
}

float YawDifference(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

struct YardCase {
    const char* name;
    std::function<OccupancyGrid()> yard;
    Pose2 start;
    PlanGoal goal;
    bool mustReverse; // the last move into the goal is backwards
};

PlanGoal Goal(float x, float z, float yaw) {
    PlanGoal g;
    g.pose = {x, z, yaw};
    g.distance = 0.3f;
    g.yawTolerance = 4.0f;
    return g;
}

// What the driver relies on in any plan.
void ExpectDrivable(const Planner& planner, const OccupancyGrid& yard, const YardCase& c, const Plan& plan) {
    ASSERT_TRUE(plan.found) << c.name << ": " << plan.failure;
    ASSERT_GE(plan.points.size(), 2u) << c.name;
    const OccupancyGrid inflated = planner.InflatedMap(yard);
    EXPECT_NEAR(plan.points.front().pose.x, c.start.x, 1e-3f) << c.name;
    EXPECT_NEAR(plan.points.front().pose.z, c.start.z, 1e-3f) << c.name;
    EXPECT_LT(YawDifference(plan.points.front().pose.yaw, c.start.yaw), 0.05f) << c.name;
    float length = 0.0f;
    int cusps = 0;
    for (size_t i = 0; i < plan.points.size(); ++i) {
        const Pose2& p = plan.points[i].pose;
        ASSERT_TRUE(planner.PoseFree(inflated, p))
            << c.name << ": point " << i << " at " << p.x << "," << p.z;
        if (i == 0) continue;
        const Pose2& q = plan.points[i - 1].pose;
        const float step = std::hypot(p.x - q.x, p.z - q.z);
        EXPECT_LE(step, 0.15f) << c.name << ": point " << i;
        EXPECT_LE(YawDifference(p.yaw, q.yaw), 3.0f) << c.name << ": point " << i;
        length += step;
        if (i + 1 < plan.points.size() && plan.points[i].reverse != plan.points[i - 1].reverse) ++cusps;
    }
    const Pose2& end = plan.points.back().pose;
    EXPECT_LE(std::hypot(end.x - c.goal.pose.x, end.z - c.goal.pose.z), c.goal.distance) << c.name;
    EXPECT_LE(YawDifference(end.yaw, c.goal.pose.yaw), c.goal.yawTolerance) << c.name;
    EXPECT_NEAR(plan.length, length, 1e-2f) << c.name;
    EXPECT_EQ(plan.cusps, cusps) << c.name;
    if (c.mustReverse) {
        EXPECT_TRUE(plan.points.back().reverse) << c.name;
    }
}

TEST(Planner, FindsDrivablePathsInSmallYards) {
    const YardCase cases[] = {
        {"open yard, straight ahead", OpenYard, {0.0f, -12.0f, 0.0f}, Goal(0.0f, 10.0f, 0.0f), false},
        {"open yard, sideways and turned", OpenYard, {-6.0f, -10.0f, 0.0f}, Goal(7.0f, 6.0f, 90.0f), false},
        {"open yard, U-turn", OpenYard, {0.0f, -5.0f, 0.0f}, Goal(2.0f, -8.0f, 180.0f), false},
        {"bay, forwards", [] { return BayYard(3.2f); }, {-6.0f, -10.0f, 0.0f}, Goal(0.0f, 8.0f, 0.0f), false},
        {"bay, backed in",
         [] { return BayYard(3.2f); },
         {-6.0f, -10.0f, 0.0f},
         Goal(0.0f, 8.0f, 180.0f),
         true},
        {"bay, backed in from the wrong side",
         [] { return BayYard(3.2f); },
         {6.0f, 0.0f, 270.0f},
         Goal(0.0f, 8.0f, 180.0f),
         true},
        {"parallel slot",
         [] { return ParallelYard(9.0f); },
         {0.5f, -12.0f, 0.0f},
         Goal(2.75f, 0.0f, 0.0f),
         false},
        {"tight parallel slot",
         [] { return ParallelYard(7.6f); },
         {0.5f, -12.0f, 0.0f},
         Goal(2.75f, 0.0f, 0.0f),
         false},
    };
    const Planner planner(TestCar());
    for (const YardCase& c : cases) {
        const OccupancyGrid yard = c.yard();
        const Plan plan = planner.Find(yard, c.start, c.goal);
        ExpectDrivable(planner, yard, c, plan);
    }
}

TEST(Planner, AimsAtAClearPoseWithinTheGoalWhenItsMiddleIsBlocked) {
    const Planner planner(TestCar());
    const OccupancyGrid yard = BayYard(3.2f);
    const YardCase c{"bay a hair short",
                     [] { return BayYard(3.2f); },
                     {-6.0f, -10.0f, 0.0f},
                     Goal(0.0f, 10.0f, 0.0f),
                     false};
    const OccupancyGrid inflated = planner.InflatedMap(yard);
    ASSERT_FALSE(planner.PoseFree(inflated, c.goal.pose)) << "the yard no longer shows the case";
    ExpectDrivable(planner, yard, c, planner.Find(yard, c.start, c.goal));
}

// The garage's longest car, a pickup, in a bay as deep as its body and margin need: its tail or its
// nose comes within a few decimetres of the kerb, where a test that reaches past the bumpers refuses it.
TEST(Planner, ParksTheLongPickupWhereItsBodyFits) {
    CarShape pickup;
    pickup.wheelbase = 3.1f;
    pickup.rearAxleOffset = -1.55f;
    pickup.frontLength = 2.55f;
    pickup.rearLength = 2.55f;
    pickup.halfWidth = 0.96f;
    pickup.maxSteerDeg = 30.0f;
    PlannerSettings unhurried; // a loaded machine's clock must not decide this test
    unhurried.timeLimitMs = 60000.0f;
    const Planner planner(pickup, unhurried);
    // the kerb's face is at z = 12.45; the bumper stops 0.35 short of it
    const float z = 12.45f - 0.35f - pickup.frontLength;
    const YardCase cases[] = {
        {"pickup, forwards", [] { return BayYard(3.2f); }, {-6.0f, -10.0f, 0.0f}, Goal(0.0f, z, 0.0f), false},
        {"pickup, backed in",
         [] { return BayYard(3.2f); },
         {-6.0f, -10.0f, 0.0f},
         Goal(0.0f, z, 180.0f),
         true},
    };
    for (const YardCase& c : cases) {
        const OccupancyGrid yard = c.yard();
        ExpectDrivable(planner, yard, c, planner.Find(yard, c.start, c.goal));
    }
    // half a metre deeper its bumper is in the kerb's margin, and no pose within the goal is clear
    EXPECT_EQ(planner.Find(BayYard(3.2f), {-6.0f, -10.0f, 0.0f}, Goal(0.0f, z + 0.5f, 0.0f)).failure,
              "goal blocked");
}

struct RefusalCase {
    const char* name;
    std::function<OccupancyGrid()> yard;
    Pose2 start;
    PlanGoal goal;
    const char* failure;
};

TEST(Planner, RefusesImpossibleYardsWithAReason) {
    const RefusalCase cases[] = {
        {"bay walled in", WalledBay, {-6.0f, -10.0f, 0.0f}, Goal(0.0f, 8.0f, 0.0f), "no path"},
        {"goal on a parked car",
         [] { return BayYard(3.2f); },
         {-6.0f, -10.0f, 0.0f},
         Goal(2.5f, 8.0f, 0.0f),
         "goal blocked"},
        {"goal with its nose in the kerb",
         [] { return BayYard(3.2f); },
         {-6.0f, -10.0f, 0.0f},
         Goal(0.0f, 10.5f, 0.0f),
         "goal blocked"},
        {"start on a parked car",
         [] { return BayYard(3.2f); },
         {2.5f, 8.0f, 0.0f},
         Goal(0.0f, -8.0f, 0.0f),
         "start blocked"},
        {"start off the yard", OpenYard, {0.0f, -30.0f, 0.0f}, Goal(0.0f, 8.0f, 0.0f), "start blocked"},
        {"bay narrower than the car and its margins",
         [] { return BayYard(2.0f); },
         {-6.0f, -10.0f, 0.0f},
         Goal(0.0f, 8.0f, 0.0f),
         "goal blocked"},
    };
    const Planner planner(TestCar());
    for (const RefusalCase& c : cases) {
        const Plan plan = planner.Find(c.yard(), c.start, c.goal);
        EXPECT_FALSE(plan.found) << c.name;
        EXPECT_EQ(plan.failure, c.failure) << c.name;
        EXPECT_TRUE(plan.points.empty()) << c.name;
    }
}

TEST(Planner, GivesUpAtItsTimeOrExpansionLimit) {
    // the bay of the tests above, searched under one limit or another
    const OccupancyGrid yard = BayYard(3.2f);
    auto find = [&yard](PlannerSettings settings) {
        return Planner(TestCar(), settings).Find(yard, {6.0f, 0.0f, 270.0f}, Goal(0.0f, 8.0f, 180.0f));
    };
    PlannerSettings hurried;
    hurried.timeLimitMs = 0.0f;
    const Plan late = find(hurried);
    EXPECT_FALSE(late.found);
    EXPECT_EQ(late.failure, "time limit");

    // a budget of expansions stops the search at the same state on every machine
    const Plan full = find({});
    ASSERT_TRUE(full.found);
    ASSERT_GT(full.expansions, 2);
    PlannerSettings budget;
    budget.maxExpansions = full.expansions / 2;
    const Plan cut = find(budget);
    EXPECT_FALSE(cut.found);
    EXPECT_EQ(cut.failure, "expansion limit");
    EXPECT_EQ(cut.expansions, budget.maxExpansions + 1);
    budget.maxExpansions = full.expansions;
    EXPECT_TRUE(find(budget).found);
}

TEST(Planner, StartWithinTheGoalIsAPlanOfOnePoint) {
    const Planner planner(TestCar());
    const Plan plan = planner.Find(OpenYard(), {0.1f, 0.1f, 2.0f}, Goal(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(plan.found);
    ASSERT_EQ(plan.points.size(), 1u);
    EXPECT_FLOAT_EQ(plan.length, 0.0f);
}

} // namespace
