// The vehicle component: inputs clamped, throttle and brakes doing what they say, a car that stands
// still on its own, freezes and resets as the game uses them, wheels that follow, and repeatable runs.
#include "Scenery.h"

#include "platform/engine/Log.h"

#include <cmath>
#include <cstring>

namespace {
// Drives the sample car on flat ground and checks speed, pose and wheel state after a set number
// of steps. Inputs are plain fields that the vehicle reads and clamps during a step, so a test
// writes them, steps, and then looks. The fixture's helpers settle a car on its springs and hold
// throttle and steering for a while; the parameterised tests have fixtures of their own and build
// the same scene by hand. The final test repeats one scripted drive and expects the same bytes.
class VehiclePhysicsTest : public PhysicsTest {
protected:
    // Ground and a car on it, settled on its springs.
    TestCar SettledCar(Vector3 position = Vec3::zero, float yaw = 0.0f) {
        // Adds a ground on each call, so a test that wants a second car this way must reset the
        // engine first.
        MakeGround();
        TestCar car = MakeCar(position, yaw);
        // Two seconds, enough for the bounce of the springs to die down; tests that compare
        // against a start pose rely on it.
        Steps(100);
        return car;
    }
    // Writes both inputs again before each step. The brakes are left as the caller set them, and
    // the last throttle and steering stay in the fields afterwards.
    static void Drive(VehiclePhysics& v, float throttle, float steer, int steps) {
        for (int i = 0; i < steps; ++i) {
            v.throttleInput = throttle;
            v.steerInput = steer;
            Steps(1);
        }
    }
};
} // namespace

TEST_F(VehiclePhysicsTest, StandsStillOnFlatGroundWithNoInput) {
    TestCar car = SettledCar();
    Vector3 start = car.root->transform()->position();
    float roll = car.vehicle->wheels()[0].rollAngle;
    Steps(250);
    EXPECT_LT(Vec3::Distance(car.root->transform()->position(), start), 1e-3f);
    EXPECT_LT(std::fabs(car.vehicle->speed()), 1e-2f);
    EXPECT_LT(Vec3::Magnitude(car.body->velocity()), 1e-2f); // no push of the springs left in it
    // Taken as the shortest turn between the two angles, so a wheel that crosses from 359.9 to 0.1
    // counts as 0.2 and not as almost a full turn.
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(roll, car.vehicle->wheels()[0].rollAngle)), 0.5f);
    // sitting on its springs, not on its belly
    for (const VehicleWheel& w : car.vehicle->wheels()) {
        EXPECT_TRUE(w.isGrounded);
        // The lower bound shows that the springs carry weight, the upper one that they have not
        // given way under it.
        EXPECT_GT(w.compression, 0.03f);
        EXPECT_LT(w.compression, 0.12f);
    }
}

namespace {
struct ThrottleCase {
    const char* name;
    float throttle;
    float sign;     // of the speed it gives
    float topSpeed; // metres per second, reached within eight seconds
};
class ThrottleTest : public PhysicsTest, public ::testing::WithParamInterface<ThrottleCase> {};
// The limits are 40 km/h forwards and 20 km/h backwards, about 11.1 and 5.6 m/s. Half throttle
// expects the same limit as full: it changes how hard the car pulls, not how fast it may go.
INSTANTIATE_TEST_SUITE_P(Directions, ThrottleTest,
                         ::testing::Values(ThrottleCase{"Forwards", 1.0f, 1.0f, 40.0f / 3.6f},
                                           ThrottleCase{"Backwards", -1.0f, -1.0f, 20.0f / 3.6f},
                                           ThrottleCase{"HalfForwards", 0.5f, 1.0f, 40.0f / 3.6f}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

TEST_P(ThrottleTest, DrivesTheWayAskedUpToTheTopSpeed) {
    MakeGround();
    TestCar car = MakeCar(Vec3::zero);
    Steps(50);
    const ThrottleCase& c = GetParam();
    for (int i = 0; i < 50; ++i) {
        car.vehicle->throttleInput = c.throttle;
        Steps(1);
    }
    // Multiplying by the sign lets one set of checks serve both directions: -5.6 times -1 is
    // compared as 5.6.
    EXPECT_GT(car.vehicle->speed() * c.sign, 1.0f);
    EXPECT_GT(car.root->transform()->position().z * c.sign, 0.5f); // forward is +Z
    for (int i = 0; i < 400; ++i) {
        car.vehicle->throttleInput = c.throttle;
        Steps(1);
    }
    EXPECT_NEAR(car.vehicle->speed() * c.sign, c.topSpeed, 0.5f);
    EXPECT_NEAR(car.root->transform()->position().x, 0.0f, 0.05f); // straight
}

TEST_F(VehiclePhysicsTest, FirmBrakesStopTheCarAndHoldIt) {
    TestCar car = SettledCar();
    // The step limit keeps a car that cannot reach 10 m/s from looping forever; the assertion
    // below then reports it.
    for (int i = 0; i < 200 && car.vehicle->speed() < 10.0f; ++i) {
        car.vehicle->throttleInput = 1.0f;
        Steps(1);
    }
    ASSERT_GE(car.vehicle->speed(), 10.0f);
    float brakeStart = car.root->transform()->position().z;
    car.vehicle->throttleInput = 0.0f;
    car.vehicle->brakeInput = 1.0f;
    int steps = 0;
    while (car.vehicle->speed() > 0.05f && steps < 200) {
        Steps(1);
        ++steps;
    }
    // 70 steps of 0.02 s are 1.4 s. From 10 m/s that asks for a mean braking of more than 7 m/s^2.
    EXPECT_LT(steps, 70); // under 1.4 s from 36 km/h
    EXPECT_LT(car.root->transform()->position().z - brakeStart, 8.0f);
    // Two more seconds with the brakes on: the car may neither creep forwards nor roll back, hence
    // the absolute value.
    Steps(100);
    EXPECT_LT(std::fabs(car.vehicle->speed()), 0.02f);
}

TEST_F(VehiclePhysicsTest, CoastingCarRollsToAStop) {
    TestCar car = SettledCar();
    Drive(*car.vehicle, 1.0f, 0.0f, 75);
    ASSERT_GT(car.vehicle->speed(), 5.0f);
    // Ten seconds with neither throttle nor brakes, so rolling losses alone have to bring it to
    // rest.
    Drive(*car.vehicle, 0.0f, 0.0f, 500);
    EXPECT_LT(std::fabs(car.vehicle->speed()), 0.02f);
}

TEST_F(VehiclePhysicsTest, SteeringRightTurnsRightWithTheInnerWheelAtFullLock) {
    TestCar car = SettledCar();
    Drive(*car.vehicle, 0.4f, 1.0f, 150);
    const auto& wheels = car.vehicle->wheels();
    EXPECT_NEAR(wheels[VehiclePhysics::FrontRight].steerAngle, 35.0f, 1e-3f);
    // The left wheel is on the outside of a right turn and follows a wider circle, so it needs a
    // smaller angle than the right one, which takes the full 35.
    EXPECT_GT(wheels[VehiclePhysics::FrontLeft].steerAngle, 20.0f);
    EXPECT_LT(wheels[VehiclePhysics::FrontLeft].steerAngle, 35.0f);
    EXPECT_EQ(wheels[VehiclePhysics::RearLeft].steerAngle, 0.0f);
    Vector3 p = car.root->transform()->position();
    EXPECT_GT(p.x, 1.0f); // curved off to the right of +Z
    float yaw = car.root->transform()->eulerAngles().y;
    EXPECT_GT(yaw, 30.0f);
    // The yaw reads from 0 to 360, so a slight turn to the left would show as, say, 350. The upper
    // bound rules that out.
    EXPECT_LT(yaw, 330.0f);
}

namespace {
// Steering and throttle are held to -1 to 1, brake and handbrake to 0 to 1, and a value that is
// not a number becomes 0.
struct ClampCase {
    const char* name;
    float steer, throttle, brake, handbrake;
    float steerOut, throttleOut, brakeOut, handbrakeOut;
};
class ClampTest : public PhysicsTest, public ::testing::WithParamInterface<ClampCase> {};
const float kNaN = std::nanf("");
INSTANTIATE_TEST_SUITE_P(Inputs, ClampTest,
                         ::testing::Values(ClampCase{"InRange", 0.5f, -0.25f, 0.75f, 0.0f, 0.5f, -0.25f,
                                                     0.75f, 0.0f},
                                           ClampCase{"TooHigh", 3, 7, 2, 5, 1, 1, 1, 1},
                                           ClampCase{"TooLow", -3, -7, -2, -5, -1, -1, 0, 0},
                                           ClampCase{"NotANumber", kNaN, kNaN, kNaN, kNaN, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

TEST_P(ClampTest, InputsAreClampedAtEachStep) {
    MakeGround();
    TestCar car = MakeCar(Vec3::zero);
    const ClampCase& c = GetParam();
    VehiclePhysics& v = *car.vehicle;
    v.steerInput = c.steer;
    v.throttleInput = c.throttle;
    v.brakeInput = c.brake;
    v.handbrakeInput = c.handbrake;
    Steps(1);
    // The vehicle writes the clamped value back into the field itself. A NaN left there would fail
    // as well, since it equals nothing, not even itself.
    EXPECT_EQ(v.steerInput, c.steerOut);
    EXPECT_EQ(v.throttleInput, c.throttleOut);
    EXPECT_EQ(v.brakeInput, c.brakeOut);
    EXPECT_EQ(v.handbrakeInput, c.handbrakeOut);
}

TEST_F(VehiclePhysicsTest, ThrottleBeyondFullDrivesLikeFullThrottle) {
    auto speedAfter = [&](float throttle) {
        // Gives each run a world of its own, so neither the order of the two calls nor a leftover
        // car can change the result.
        Engine::Reset();
        TestCar car = SettledCar();
        Drive(*car.vehicle, throttle, 0.0f, 60);
        return car.vehicle->speed();
    };
    // Compared exactly: after clamping, both runs get the same inputs and must go through the same
    // arithmetic.
    EXPECT_EQ(speedAfter(10.0f), speedAfter(1.0f));
}

TEST_F(VehiclePhysicsTest, FreezeAllHoldsTheCarStillUnderThrottle) {
    TestCar car = SettledCar();
    Vector3 start = car.root->transform()->position();
    Quaternion heading = car.root->transform()->rotation();
    // Frozen after settling, so the start pose is one the car would hold anyway and a difference
    // can come just from the throttle and full steering that follow.
    car.body->SetConstraints(RigidbodyConstraints::FreezeAll);
    Drive(*car.vehicle, 1.0f, 1.0f, 100);
    EXPECT_EQ(car.root->transform()->position(), start);
    EXPECT_LT(Quat::Angle(car.root->transform()->rotation(), heading), 1e-3f);
    EXPECT_EQ(car.vehicle->speed(), 0.0f);

    // Shows that the freeze leaves nothing behind: the same car must pull away once it is
    // released.
    car.body->SetConstraints(RigidbodyConstraints::None);
    Drive(*car.vehicle, 1.0f, 0.0f, 50);
    EXPECT_GT(car.vehicle->speed(), 1.0f);
}

TEST_F(VehiclePhysicsTest, ResetSetsTheCarUprightLiftedAndAtRest) {
    TestCar car = SettledCar({3, 0, 4}, 120.0f);
    Drive(*car.vehicle, 1.0f, 0.5f, 40);
    // knock it over onto its side, still moving
    Transform* t = car.root->transform();
    // The tilt is applied first and the yaw of 120 degrees after it. Setting the yaw afresh also
    // keeps the heading far from 180, where atan2 jumps to -180 and a plain comparison would fail.
    t->SetRotation(Quat::Euler(0, 120, 0) * Quat::Euler(10, 0, 70));
    Steps(1);
    Vector3 before = t->position();
    // The heading comes from the forward axis laid flat on the ground, so it can be compared
    // before and after although the car lies on its side the first time.
    float headingBefore = std::atan2(t->forward().x, t->forward().z) * Mathf::Rad2Deg;

    car.vehicle->ResetVehicle();

    // No step has run since the reset, so the lift, the upright pose and the zero velocities must
    // be in place as soon as the call returns.
    EXPECT_NEAR(t->position().y, before.y + 1.6f, 1e-5f);
    EXPECT_NEAR(t->position().x, before.x, 1e-5f);
    EXPECT_LT(Vec3::Angle(t->up(), Vec3::up), 1e-3f);
    EXPECT_NEAR(std::atan2(t->forward().x, t->forward().z) * Mathf::Rad2Deg, headingBefore, 1e-3f);
    EXPECT_EQ(car.body->velocity(), Vec3::zero);
    EXPECT_EQ(car.body->angularVelocity(), Vec3::zero);

    // what the game does next: release, deactivate and activate again, then drive on
    car.root->SetActive(false);
    car.root->SetActive(true);
    // The drive above left full throttle and half steering in the fields. They have to be cleared,
    // or the car would pull away while it should be dropping and coming to rest.
    car.vehicle->throttleInput = 0.0f;
    car.vehicle->steerInput = 0.0f;
    Steps(150);
    EXPECT_LT(std::fabs(car.vehicle->speed()), 0.02f);
    EXPECT_LT(Vec3::Angle(t->up(), Vec3::up), 1.0f);
    EXPECT_GT(t->position().y, -0.15f);
    Drive(*car.vehicle, 1.0f, 0.0f, 50);
    EXPECT_GT(car.vehicle->speed(), 1.0f);
}

TEST_F(VehiclePhysicsTest, WheelModelsFollowSuspensionSteeringAndRolling) {
    TestCar car = SettledCar();
    // A reference into the vehicle's wheels, so each later read gives the state after the latest
    // step.
    const VehicleWheel& fl = car.vehicle->wheels()[VehiclePhysics::FrontLeft];
    Transform* model = fl.visual->transform();
    // compressed springs lift the wheel relative to the body
    EXPECT_NEAR(model->localPosition().y, 0.35f + fl.compression, 1e-5f);
    EXPECT_NEAR(model->localPosition().x, -0.8f, 1e-5f);

    Drive(*car.vehicle, 0.3f, -1.0f, 30);
    // In a left turn this is the inner wheel, so it takes the full angle, the mirror image of the
    // right turn tested above.
    EXPECT_NEAR(fl.steerAngle, -35.0f, 1e-3f);
    // turned left about the car's up axis, rolled about its own axle
    Quaternion expected =
        Quat::AngleAxis(fl.steerAngle, Vec3::up) * Quat::AngleAxis(fl.rollAngle, Vec3::right);
    // The order of the product matters: the wheel rolls about its own axle first and is then
    // steered. The other way round, the axle would swing with the roll.
    EXPECT_LT(Quat::Angle(model->localRotation(), expected), 1e-2f);
    float before = fl.rollAngle;
    Steps(1);
    EXPECT_GT(Mathf::DeltaAngle(before, fl.rollAngle), 0.0f); // rolling forwards
}

TEST_F(VehiclePhysicsTest, CarWithoutABodyLogsAndStaysInert) {
    MakeGround();
    GameObject* root = GameObject::Create("Kart");
    auto* vehicle = root->AddComponent<VehiclePhysics>();
    vehicle->throttleInput = 1.0f;
    // Several steps without a body must neither crash nor produce a speed, even with the throttle
    // down.
    Steps(10);
    EXPECT_TRUE(Log::Contains("the car 'Kart' needs a Rigidbody on its own object"));
    EXPECT_EQ(vehicle->speed(), 0.0f);
}

namespace {
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity;
    float wheelRoll;
    int hits;
};

// A scripted drive through a small yard: pulls away, swerves, bumps a crate, backs up and brakes.
Pose ScriptedDrive() {
    // Both runs must start from an empty engine, or the second would meet the crate and the car of
    // the first.
    Engine::Reset();
    MakeGround();
    MakeBox("Wall", {-6, 1, 10}, {1, 2, 20});
    MakeBox("Crate", {1.5f, 0.5f, 14}, {1, 1, 1}, 30);
    TestCar car = MakeCar(Vec3::zero);
    auto* log = car.root->AddComponent<EventLog>();
    VehiclePhysics& v = *car.vehicle;
    for (int i = 0; i < 500; ++i) {
        // Full ahead for 4 s, full astern for 3 s, then gently ahead for the last 3 s. The inputs
        // depend on the step number alone and not on a clock, which the comparison of two runs
        // relies on.
        v.throttleInput = i < 200 ? 1.0f : (i < 350 ? -1.0f : 0.4f);
        v.steerInput = std::sin(static_cast<float>(i) * 0.04f);
        v.brakeInput = (i >= 420 && i < 450) ? 1.0f : 0.0f;
        // Steps the engine directly because the fixture's own helper is protected and this is a
        // free function.
        Engine::Get().Step(0.02);
    }
    return {car.root->transform()->position(), car.root->transform()->rotation(), car.body->velocity(),
            v.wheels()[0].rollAngle, log->Count("CollisionEnter")};
}
} // namespace

TEST_F(VehiclePhysicsTest, IdenticalRunsEndAtTheIdenticalPose) {
    Pose a = ScriptedDrive();
    Pose b = ScriptedDrive();
    // Guards against an empty success: two cars that never moved would match as well.
    EXPECT_GT(Vec3::Magnitude(a.position), 5.0f); // it went somewhere
    // Compares bytes and not values, which is stricter than ==: 0.0 and -0.0 would count as
    // different.
    EXPECT_EQ(std::memcmp(&a.position, &b.position, sizeof a.position), 0);
    EXPECT_EQ(std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation), 0);
    EXPECT_EQ(std::memcmp(&a.velocity, &b.velocity, sizeof a.velocity), 0);
    EXPECT_EQ(a.wheelRoll, b.wheelRoll);
    EXPECT_EQ(a.hits, b.hits);
}
