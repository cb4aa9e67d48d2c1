// The path tracker driving a kinematic single-track car: lines and circles both ways within a stated
// error, stops at each change of direction and at the end, and the stray measure.
#include "devtools/autopilot/PathTracker.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
constexpr float kStep = 0.02f; // seconds, the game's physics step
constexpr float kRearAxle = -1.3f;
constexpr float kLineError = 0.15f; // metres the tracker stays within on a line or a circle
constexpr float kStopError = 0.15f; // metres from a stop's point where the car comes to rest

const SteeringGeometry kSteering{2.6f, 1.5f, 35.0f};

// A car whose rear axle moves on the curvature its steer gives, with a simple engine and brakes.
struct KinematicCar {
    float x = 0.0f, z = 0.0f, yaw = 0.0f; // the rear axle, degrees
    float speed = 0.0f;

    Pose2 Origin() const {
        return {x - std::sin(yaw * kDeg) * kRearAxle, z - std::cos(yaw * kDeg) * kRearAxle, yaw};
    }
    void PlaceOrigin(const Pose2& p) {
        yaw = p.yaw;
        x = p.x + std::sin(yaw * kDeg) * kRearAxle;
        z = p.z + std::cos(yaw * kDeg) * kRearAxle;
    }
    void Step(const DriveCommand& c) {
        float accel = c.throttle * 4.0f;
        float slow = c.brake * 8.0f + (std::fabs(c.throttle) < 1e-3f ? 1.5f : 0.0f);
        speed += accel * kStep;
        float drop = std::min(std::fabs(speed), slow * kStep);
        speed -= std::copysign(drop, speed);
        float k = CurvatureForSteer(c.steer, kSteering);
        x += speed * std::sin(yaw * kDeg) * kStep;
        z += speed * std::cos(yaw * kDeg) * kStep;
        yaw += speed * k * kStep / kDeg;
    }
};

PathPoint At(float x, float z, float yaw, bool reverse) {
    return {{x, z, yaw}, reverse};
}

// Origin poses every 0.1 m along a straight line from (0, 0) heading +Z.
std::vector<PathPoint> Line(float length, bool reverse) {
    std::vector<PathPoint> p;
    for (float s = 0.0f; s <= length + 1e-4f; s += 0.1f)
        p.push_back(At(0.0f, reverse ? -s : s, 0.0f, reverse));
    return p;
}

// Origin poses of a car whose rear axle runs `degrees` round a circle of `radius`, turning right from
// (0, 0) heading +Z.
std::vector<PathPoint> Circle(float radius, float degrees, bool reverse) {
    std::vector<PathPoint> p;
    int n = static_cast<int>(radius * degrees * kDeg / 0.1f);
    for (int i = 0; i <= n; ++i) {
        float a = degrees * kDeg * static_cast<float>(i) / static_cast<float>(n);
        // centre at (radius, 0); reversing on the same circle turns the heading the other way
        float yaw = reverse ? -a : a;
        float x = radius - radius * std::cos(a), z = reverse ? -radius * std::sin(a) : radius * std::sin(a);
        p.push_back(At(x - std::sin(yaw) * kRearAxle, z - std::cos(yaw) * kRearAxle, yaw / kDeg, reverse));
    }
    return p;
}

struct Drive {
    bool finished = false;
    float worstError = 0.0f;  // cross-track, metres, once `settle` metres along
    float endMiss = 0.0f;     // the origin's distance from the last point at rest, metres
    std::vector<float> stops; // distance from each cusp point where the car came to rest, metres
    float seconds = 0.0f;     // until the tracker finished
    float topSpeed = 0.0f;    // metres per second, either way
    KinematicCar car;
};

Drive DriveAlong(const std::vector<PathPoint>& path, Pose2 start, float settle = 0.0f,
                 TrackerSettings settings = {}) {
    PathTracker tracker(path, kSteering, kRearAxle, settings);
    Drive d;
    d.car.PlaceOrigin(start);
    int segment = 0;
    for (float t = 0.0f; t < 60.0f && !tracker.finished(); t += kStep) {
        DriveCommand c = tracker.Update(d.car.Origin(), d.car.speed);
        if (tracker.segment() != segment) {
            // the cusp: where the stretch that just ended stopped the car
            float best = 1e9f;
            for (size_t i = 1; i + 1 < path.size(); ++i)
                if (path[i].reverse != path[i - 1].reverse)
                    best = std::min(best, std::hypot(d.car.Origin().x - path[i].pose.x,
                                                     d.car.Origin().z - path[i].pose.z));
            d.stops.push_back(best);
            segment = tracker.segment();
        }
        if (tracker.progress() >= settle) d.worstError = std::max(d.worstError, tracker.crossTrackError());
        d.car.Step(c);
        d.seconds = t + kStep;
        d.topSpeed = std::max(d.topSpeed, std::fabs(d.car.speed));
    }
    d.finished = tracker.finished();
    const Pose2& end = path.back().pose;
    d.endMiss = std::hypot(d.car.Origin().x - end.x, d.car.Origin().z - end.z);
    return d;
}

struct TrackCase {
    std::string name;
    std::vector<PathPoint> path;
    Pose2 offset;        // of the car's start from the path's first pose
    float settle = 0.0f; // metres along the path after which the error must be small
};

void PrintTo(const TrackCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackerFollows : public ::testing::TestWithParam<TrackCase> {};

TEST_P(TrackerFollows, StaysNearThePathAndStopsOnItsEnd) {
    const TrackCase& c = GetParam();
    const Pose2& first = c.path.front().pose;
    Drive d =
        DriveAlong(c.path, {first.x + c.offset.x, first.z + c.offset.z, first.yaw + c.offset.yaw}, c.settle);
    ASSERT_TRUE(d.finished) << "the car never came to rest on the end";
    EXPECT_LE(d.worstError, kLineError);
    EXPECT_LE(d.endMiss, kStopError);
    EXPECT_NEAR(d.car.speed, 0.0f, 0.06f);
}

INSTANTIATE_TEST_SUITE_P(
    LinesAndCircles, TrackerFollows,
    ::testing::Values(TrackCase{"LineForwards", Line(20.0f, false), {0.0f, 0.0f, 0.0f}},
                      TrackCase{"LineBackwards", Line(20.0f, true), {0.0f, 0.0f, 0.0f}},
                      // starting half a metre aside and 8 degrees off, it is back on the line within 6 m
                      TrackCase{"LineFromAside", Line(20.0f, false), {0.5f, 0.0f, 8.0f}, 6.0f},
                      TrackCase{"CircleForwards", Circle(7.0f, 200.0f, false), {0.0f, 0.0f, 0.0f}},
                      TrackCase{"CircleBackwards", Circle(7.0f, 200.0f, true), {0.0f, 0.0f, 0.0f}},
                      // near the lock: the speed drops for it
                      TrackCase{"TightCircle", Circle(5.0f, 120.0f, false), {0.0f, 0.0f, 0.0f}}),
    [](const auto& info) { return info.param.name; });

TrackerSettings AtPace(float pace) {
    TrackerSettings s;
    s.pace = pace;
    return s;
}

// A slower pace drives the same path as closely and stops as well, only longer: on a line nearly in
// inverse proportion (the start and the creep into the stop do not scale), and in a turn slower too.
TEST(PathTracker, ASlowerPaceDrivesThePathAsWellButLonger) {
    struct Case {
        const char* name;
        std::vector<PathPoint> path;
    };
    for (const Case& c : {Case{"line", Line(20.0f, false)}, Case{"lineBackwards", Line(20.0f, true)},
                          Case{"circle", Circle(7.0f, 200.0f, false)}}) {
        SCOPED_TRACE(c.name);
        const Drive full = DriveAlong(c.path, c.path.front().pose);
        const Drive half = DriveAlong(c.path, c.path.front().pose, 0.0f, AtPace(0.5f));
        ASSERT_TRUE(full.finished && half.finished);
        EXPECT_LE(half.worstError, kLineError);
        EXPECT_LE(half.endMiss, kStopError);
        EXPECT_LE(half.topSpeed, 0.5f * full.topSpeed + 0.1f);
        EXPECT_GT(half.seconds, 1.6f * full.seconds);
        EXPECT_LT(half.seconds, 2.2f * full.seconds);
    }
}

TEST(PathTracker, APaceChangedOnTheWayTakesEffectAtOnce) {
    const std::vector<PathPoint> path = Line(20.0f, false);
    const Drive slow = DriveAlong(path, path.front().pose, 0.0f, AtPace(0.4f));
    PathTracker tracker(path, kSteering, kRearAxle, AtPace(0.4f));
    KinematicCar car;
    float seconds = 0.0f;
    for (; seconds < 60.0f && !tracker.finished(); seconds += kStep) {
        if (tracker.progress() > 5.0f) tracker.SetPace(1.0f); // a quarter of the way: full pace
        car.Step(tracker.Update(car.Origin(), car.speed));
    }
    ASSERT_TRUE(tracker.finished());
    EXPECT_LT(seconds, 0.7f * slow.seconds);
    EXPECT_GT(seconds, 1.1f * DriveAlong(path, path.front().pose).seconds);
}

TEST(PathTracker, APaceOutOfRangeIsHeldWithinIt) {
    struct Case {
        float pace, held;
    };
    for (const Case& c :
         {Case{1.0f, 1.0f}, Case{0.6f, 0.6f}, Case{TrackerSettings::kMinPace, 0.2f}, Case{0.0f, 0.2f},
          Case{-3.0f, 0.2f}, Case{1.7f, 1.0f}, Case{std::nanf(""), 1.0f}, Case{INFINITY, 1.0f}})
        EXPECT_FLOAT_EQ(PaceWithin(c.pace), c.held) << c.pace;
    // a tracker given a pace that is not a number drives as at full pace, not at a standstill
    const Drive nan = DriveAlong(Line(10.0f, false), {0.0f, 0.0f, 0.0f}, 0.0f, AtPace(std::nanf("")));
    const Drive full = DriveAlong(Line(10.0f, false), {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(nan.finished);
    EXPECT_FLOAT_EQ(nan.seconds, full.seconds);
}

TEST(PathTracker, StopsAtEachCuspBeforeChangingDirection) {
    // forwards 8 m, back 5 m along the same line, forwards again 3 m
    std::vector<PathPoint> path;
    for (int i = 0; i <= 80; ++i)
        path.push_back(At(0.0f, 0.1f * static_cast<float>(i), 0.0f, false));
    for (int i = 1; i <= 50; ++i)
        path.push_back(At(0.0f, 8.0f - 0.1f * static_cast<float>(i), 0.0f, true));
    for (int i = 1; i <= 30; ++i)
        path.push_back(At(0.0f, 3.0f + 0.1f * static_cast<float>(i), 0.0f, false));
    path[80].reverse = true; // the point a stretch ends on leads into the next
    path[130].reverse = false;
    Drive d = DriveAlong(path, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(d.finished);
    ASSERT_EQ(d.stops.size(), 2u);
    for (float miss : d.stops)
        EXPECT_LE(miss, kStopError);
    EXPECT_LE(d.endMiss, kStopError);
}

TEST(PathTracker, ReportsAStrayAndAsksForGearByDirection) {
    PathTracker tracker(Line(10.0f, true), kSteering, kRearAxle);
    DriveCommand c = tracker.Update({0.0f, 0.0f, 0.0f}, 0.0f);
    EXPECT_TRUE(c.reverse);
    EXPECT_LT(c.throttle, 0.0f);
    EXPECT_FALSE(tracker.strayed());
    tracker.Update({1.5f, -2.0f, 0.0f}, -1.0f);
    EXPECT_TRUE(tracker.strayed());
    EXPECT_NEAR(tracker.crossTrackError(), 1.5f, 0.05f);
}

TEST(PathTracker, APathTooShortToDriveIsAlreadyFinishedAndHoldsTheBrake) {
    PathTracker tracker({At(0, 0, 0, false)}, kSteering, kRearAxle);
    EXPECT_TRUE(tracker.finished());
    DriveCommand c = tracker.Update({0, 0, 0}, 0.0f);
    EXPECT_EQ(c.throttle, 0.0f);
    EXPECT_EQ(c.brake, 1.0f);
}

TEST(SteeringGeometry, SteerAndCurvatureAreInverseUpToTheLock) {
    for (float s : {-1.0f, -0.6f, -0.05f, 0.0f, 0.2f, 0.75f, 1.0f})
        EXPECT_NEAR(SteerForCurvature(CurvatureForSteer(s, kSteering), kSteering), s, 1e-4f) << s;
    // past the lock the input holds at full
    EXPECT_FLOAT_EQ(SteerForCurvature(2.0f, kSteering), 1.0f);
    EXPECT_FLOAT_EQ(SteerForCurvature(-2.0f, kSteering), -1.0f);
    // the single-track lock is less than the inner wheel's
    EXPECT_LT(EffectiveLockDeg(kSteering), kSteering.maxInnerSteerDeg);
    EXPECT_GT(EffectiveLockDeg(kSteering), 25.0f);
}
} // namespace
