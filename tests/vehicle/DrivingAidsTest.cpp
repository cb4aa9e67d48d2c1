// The driving aids: the sensors' distances in a small yard and their beeps, the guide lines against
// the turning circle the car really drives, and the camera's pull-in at a wall.
#include "vehicle/DrivingAids.h"

#include "../platform/physics/Scenery.h"
#include "VehicleFixture.h"
#include "core/ProgressKeys.h"
#include "vehicle/CarCameraController_Orbit.h"
#include "vehicle/DrivingAidRules.h"
#include "vehicle/ParkingSensors.h"
#include "vehicle/ReverseGuideLines.h"

#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/storage/ProgressStore.h"

#include <cmath>
#include <limits>

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

class DrivingAidsTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        ASSERT_TRUE(ProgressStore::OpenTemporary());
    }
    void TearDown() override {
        ProgressStore::Close();
        VehicleTest::TearDown();
    }
};
} // namespace

TEST(SensorRulesTest, BeepsQuickenFromOneAndAHalfMetresToASteadyToneUnderThirtyCentimetres) {
    struct Case {
        float distance, interval;
        int level;
        float fill;
    } cases[] = {
        {3.0f, kInf, 0, 0.0f},          {1.5f, kInf, 0, 0.0f},      {1.49f, 0.7943f, 1, 0.00667f},
        {1.2f, 0.63f, 1, 0.2f},         {0.9f, 0.46f, 2, 0.4f},     {0.6f, 0.29f, 2, 0.6f},
        {0.3f, 0.12f, 3, 0.8f},         {0.29f, 0.0f, 4, 0.80667f}, {0.0f, 0.0f, 4, 1.0f},
        {std::nanf(""), kInf, 0, 0.0f},
    };
    float previous = kInf;
    for (const Case& c : cases) {
        float interval = SensorBeepInterval(c.distance);
        if (std::isinf(c.interval)) {
            EXPECT_TRUE(std::isinf(interval)) << c.distance;
        } else {
            EXPECT_NEAR(interval, c.interval, 1e-3f) << c.distance;
        }
        EXPECT_EQ(SensorLevel(c.distance), c.level) << c.distance;
        EXPECT_NEAR(SensorFill(c.distance), c.fill, 1e-3f) << c.distance;
        if (!std::isnan(c.distance)) {
            EXPECT_LE(interval, previous) << "closer never beeps slower, at " << c.distance;
            previous = interval;
        }
    }
}

// Straight, the lines run straight back from the rear wheels; at full lock either way every point
// lies on that wheel's turning circle, the inner wheel's of radius wheelbase / tan(lock), and the path
// bends toward the side the wheel is turned to.
TEST(GuideLineRulesTest, LinesFollowTheRearWheelsTurningCircles) {
    const WheelBase car{2.6f, 1.6f, -1.3f, -2.1f};
    const float lock = 35.0f;
    const float inner = 2.6f / std::tan(lock * Mathf::Deg2Rad);
    for (float travel : {0.0f, 0.5f, 1.0f, 2.0f}) {
        for (int side : {-1, 1}) {
            Vector2 straight = RearWheelAfterReversing(car, 0.0f, side, travel);
            EXPECT_NEAR(straight.x, 0.8f * side, 1e-5f);
            EXPECT_NEAR(straight.y, -2.1f - travel, 1e-5f) << "marks sit that far behind the bumper";
        }
        struct Turn {
            float steer;
            int innerSide;
        } turns[] = {{lock, 1}, {-lock, -1}};
        for (Turn turn : turns) {
            const Vector2 centre{TurnCentreX(car, turn.steer), car.rearAxleZ};
            EXPECT_NEAR(std::fabs(centre.x), inner + 0.8f, 1e-4f);
            for (int side : {-1, 1}) {
                Vector2 p = RearWheelAfterReversing(car, turn.steer, side, travel);
                float radius = std::hypot(p.x - centre.x, p.y - centre.y);
                float expected = side == turn.innerSide ? inner : inner + 1.6f;
                EXPECT_NEAR(radius, expected, 1e-3f) << turn.steer << " side " << side << " at " << travel;
                EXPECT_LT(p.y, car.rearAxleZ) << "behind the car";
                if (travel > 0.0f) {
                    EXPECT_GT((p.x - 0.8f * side) * turn.innerSide, 0.0f) << "bends toward the turn";
                }
            }
        }
    }
    EXPECT_TRUE(std::isinf(TurnCentreX(car, 0.0f)));
}

// The model against the car: the sample car backing up at full right lock keeps its rear wheels on
// the circles the lines are drawn along.
TEST_F(DrivingAidsTest, TheSampleCarBacksUpAlongTheLinesCircles) {
    MakeGround();
    TestCar car = MakeCar({0, 0, 0});
    car.vehicle->steerInput = 1.0f;
    Steps(50); // settled, wheels turned
    const Transform* t = car.root->transform();
    const WheelBase geometry{2.6f, 1.6f, -1.3f, -2.1f};
    const float steer = car.vehicle->tuning.maxSteerAngle;
    const Vector3 centre = t->TransformPoint({TurnCentreX(geometry, steer), 0, geometry.rearAxleZ});
    const float inner = 2.6f / std::tan(steer * Mathf::Deg2Rad);
    for (int i = 0; i < 60; ++i) {
        // at a parking pace, under 1.2 m/s
        car.vehicle->throttleInput = car.vehicle->speed() > -1.2f ? -0.3f : 0.0f;
        Steps(5);
        for (int wheel : {VehiclePhysics::RearLeft, VehiclePhysics::RearRight}) {
            Vector3 contact = car.vehicle->wheels()[static_cast<size_t>(wheel)].contactPoint;
            float radius = std::hypot(contact.x - centre.x, contact.z - centre.z);
            float expected = wheel == VehiclePhysics::RearRight ? inner : inner + 1.6f;
            // the tyres slip a little sideways, so the car turns a little tighter than drawn
            EXPECT_NEAR(radius, expected, 0.05f * expected)
                << "wheel " << wheel << " after " << (i + 1) * 5 << " steps";
        }
    }
    EXPECT_LT(car.vehicle->speed(), -0.2f) << "it did back up";
}

// The sample car between two walls at known distances ahead and behind; a trigger and a low painted
// line on the ground in front of it are not seen, a post off to one side is seen at that end of the
// bumper, and a cone dead ahead or a bollard off centre, each narrower than the spacing of a real
// bumper's sensors, are seen wherever they stand across the bumper.
TEST_F(DrivingAidsTest, SensorsMeasureTheNearestSolidAheadOfEachBumper) {
    MakeGround();
    struct Case {
        float front, rear; // metres from each bumper to its wall
        bool post;         // a post 0.7 m in front, off to the right
        float expectFront, expectRear;
        int frontLevel, rearLevel;
        Vector3 hurdle{0.0f}; // a narrow hurdle 0.5 m in front: its width (x), height (y) and x across
    } cases[] = {
        {1.2f, 0.45f, false, 1.2f, 0.45f, 1, 3},
        {2.0f, 0.2f, false, 2.0f, 0.2f, 0, 4},
        {2.0f, 5.0f, true, 0.7f, kSensorReach, 2, 0},
        {2.0f, 5.0f, false, 0.5f, kSensorReach, 3, 0, {0.45f, 0.7f, 0.0f}},   // a cone, dead ahead
        {2.0f, 5.0f, false, 0.5f, kSensorReach, 3, 0, {0.25f, 0.9f, 0.56f}},  // a bollard, off centre
        {2.0f, 5.0f, false, 0.5f, kSensorReach, 3, 0, {0.25f, 0.9f, -0.12f}}, // and just left of it
    };
    for (const Case& c : cases) {
        Engine::Reset();
        ASSERT_TRUE(ProgressStore::OpenTemporary());
        MakeGround();
        MakeBox("frontWall", {0, 1, 2.1f + c.front + 0.2f}, {6, 2, 0.4f});
        MakeBox("rearWall", {0, 1, -2.1f - c.rear - 0.2f}, {6, 2, 0.4f});
        MakeBox("zone", {0, 1, 2.1f + 0.3f}, {4, 2, 0.2f})->GetComponent<BoxCollider>()->SetIsTrigger(true);
        if (c.post) MakeBox("post", {0.75f, 0.6f, 2.1f + 0.7f + 0.1f}, {0.2f, 1.2f, 0.2f});
        if (c.hurdle.x > 0.0f)
            MakeBox("hurdle", {c.hurdle.z, 0.5f * c.hurdle.y, 2.1f + 0.5f + 0.5f * c.hurdle.x},
                    {c.hurdle.x, c.hurdle.y, c.hurdle.x});
        TestCar car = MakeCar({0, 0, 0});
        auto* sensors = car.root->AddComponent<ParkingSensors>();
        sensors->bumperWidth = 1.7f;
        Steps(30);
        EXPECT_NEAR(sensors->frontDistance, c.expectFront, 0.02f)
            << c.front << "/" << c.rear << " hurdle " << c.hurdle.x << " at x " << c.hurdle.z;
        EXPECT_NEAR(sensors->rearDistance, c.expectRear, 0.02f) << c.front << "/" << c.rear;
        EXPECT_EQ(sensors->frontLevel, c.frontLevel);
        EXPECT_EQ(sensors->rearLevel, c.rearLevel);
        ProgressStore::Close();
    }
}

TEST_F(DrivingAidsTest, BeepsComeAtTheIntervalAndStopForAFrozenCarOrWhenTheAidIsOff) {
    MakeGround();
    MakeBox("rearWall", {0, 1, -2.1f - 0.9f - 0.2f}, {6, 2, 0.4f});
    TestCar car = MakeCar({0, 0, 0});
    auto* sensors = car.root->AddComponent<ParkingSensors>();
    Steps(10);
    ASSERT_NEAR(sensors->beepInterval, SensorBeepInterval(0.9f), 0.01f);
    const int before = sensors->beepCount;
    Steps(100); // two seconds at 0.46 s between beeps
    EXPECT_EQ(sensors->beepCount - before, 4);
    car.body->SetConstraints(RigidbodyConstraints::FreezeAll); // parked and celebrating
    Steps(100);
    EXPECT_EQ(sensors->beepCount - before, 4) << "silent while frozen";
    car.body->SetConstraints(RigidbodyConstraints::None);
    Steps(100);
    EXPECT_EQ(sensors->beepCount - before, 9) << "a beep at once, then every 0.46 s";
    DrivingAids::Set(keys::AidSensors, false);
    Steps(100);
    EXPECT_EQ(sensors->beepCount - before, 9) << "silent while off";
    EXPECT_EQ(sensors->rearLevel, 0);
}

TEST_F(DrivingAidsTest, AStoredSwitchOtherThanZeroOrOneLogsOnceAndCountsAsOn) {
    EXPECT_TRUE(DrivingAids::GuidesOn()) << "nothing stored: on";
    DrivingAids::Set(keys::AidGuides, false);
    EXPECT_FALSE(DrivingAids::GuidesOn());
    ProgressStore::SetInt(keys::AidGuides, 7);
    EXPECT_TRUE(DrivingAids::GuidesOn());
    EXPECT_TRUE(DrivingAids::GuidesOn());
    int lines = 0;
    for (const LogLine& line : Log::Lines())
        lines += line.text.find("\"AID_GUIDES\" holds 7") != std::string::npos;
    EXPECT_EQ(lines, 1) << "said once, not every frame";
}

TEST(CameraArmRulesTest, PullsInFastEasesOutSlowlyAndNeverJumps) {
    const float dt = 1.0f / 60.0f;
    struct Case {
        const char* name;
        CameraArm arm;
        float wanted, clear;
        CameraArm expected;
    } cases[] = {
        {"clear stays as wanted", {0, false}, 10, 10, {10, false}},
        {"clear past the arm stays as wanted", {0, false}, 10, 30, {10, false}},
        {"a wall pulls in at most one step", {0, false}, 10, 4, {10 - kArmPullInSpeed * dt, true}},
        {"a close wall is reached", {4.2f, true}, 10, 4, {4, true}},
        {"never shorter than the shortest arm", {0.6f, true}, 10, 0.1f, {kShortestArm, true}},
        {"eases out once clear", {4, true}, 10, 10, {4 + kArmEaseOutSpeed * dt, true}},
        {"out no farther than the wall allows", {4, true}, 10, 4.01f, {4.01f, true}},
        {"back to wanted ends the pull", {9.99f, true}, 10, 10, {10, false}},
    };
    for (const Case& c : cases) {
        CameraArm next = NextCameraArm(c.arm, c.wanted, c.clear, dt);
        EXPECT_NEAR(next.length, c.expected.length, 1e-4f) << c.name;
        EXPECT_EQ(next.pulled, c.expected.pulled) << c.name;
    }
}

namespace {
// The gameplay camera behind the sample car, with a wall across the line from the car to the back
// view's place.
class CameraPullInTest : public DrivingAidsTest {
protected:
    void SetUp() override {
        DrivingAidsTest::SetUp();
        MakeGround();
        car = MakeCar({0, 0, 0});
        wall = MakeBox("wall", {0, 1.5f, -4.0f}, {8, 3, 0.3f});
        rig = Build([] {
            GameObject* go = GameObject::Create("carCameraController");
            auto* c = go->AddComponent<CarCameraController_Orbit>();
            c->mCamera = go->AddComponent<Camera>();
            c->target = GameObject::Create("target")->transform();
            return c;
        });
        rig->backViewSettings = {8.0f, 3.0f, 2.0f, 3.0f, 0.0f, 0.0f, 60.0f};
        rig->distance = 8.0f, rig->height = 3.0f;
        rig->transform()->SetPosition({0, 3, -8});
        rig->AttachCameraToActiveVehicle(car.root, 1);
    }
    // Runs `frames` frames and returns the largest move of the rig from one frame to the next.
    float RunAndMeasureLargestStep(int frames) {
        float largest = 0.0f;
        Vector3 last = rig->transform()->position();
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            Vector3 now = rig->transform()->position();
            largest = std::max(largest, Vec3::Distance(now, last));
            last = now;
        }
        return largest;
    }
    TestCar car{};
    GameObject* wall = nullptr;
    CarCameraController_Orbit* rig = nullptr;
};
} // namespace

TEST_F(CameraPullInTest, PullsInFrontOfTheWallWithoutAJumpAndEasesBackOut) {
    float largest = RunAndMeasureLargestStep(120);
    EXPECT_TRUE(rig->arm().pulled);
    EXPECT_GT(rig->transform()->position().z, -4.0f + 0.15f) << "on the car's side of the wall";
    EXPECT_LT(largest, kArmPullInSpeed / 60.0f + 0.02f) << "never a jump";

    wall->SetActive(false);
    largest = RunAndMeasureLargestStep(240);
    EXPECT_FALSE(rig->arm().pulled);
    EXPECT_NEAR(rig->transform()->position().z, -8.0f, 0.05f) << "back at the view's distance";
    EXPECT_NEAR(rig->transform()->position().y, rig->target->position().y + 3.0f, 0.05f);
    EXPECT_LT(largest, kArmEaseOutSpeed / 60.0f + 0.02f);
}

TEST_F(CameraPullInTest, SwitchedOffWhilePulledInTheCameraEasesBackOutWithoutAJump) {
    Frames(120);
    ASSERT_TRUE(rig->arm().pulled);
    DrivingAids::Set(keys::AidCameraPull, false);
    const float largest = RunAndMeasureLargestStep(240);
    EXPECT_FALSE(rig->arm().pulled);
    EXPECT_NEAR(rig->transform()->position().z, -8.0f, 0.05f) << "at the view's place, through the wall";
    EXPECT_LT(largest, kArmEaseOutSpeed / 60.0f + 0.02f);
}

TEST_F(CameraPullInTest, OffOrWithOnlyTriggersAndTheCarInTheWayTheCameraStaysAtTheView) {
    struct Case {
        const char* name;
        bool aidOn, wallIsTrigger;
    } cases[] = {{"the aid off", false, false}, {"a trigger in the way", true, true}};
    for (const Case& c : cases) {
        DrivingAids::Set(keys::AidCameraPull, c.aidOn);
        wall->GetComponent<BoxCollider>()->SetIsTrigger(c.wallIsTrigger);
        Frames(120);
        EXPECT_FALSE(rig->arm().pulled) << c.name;
        EXPECT_NEAR(rig->transform()->position().z, -8.0f, 0.05f) << c.name;
    }
}
