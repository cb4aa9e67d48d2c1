// The driving aids in the gameplay scene only look and listen: the same drive with every aid on and
// with every aid off leaves the car in the same pose, bit for bit, and costs the same lives.
#include "GameplaySceneFixture.h"
#include "core/ProgressKeys.h"
#include "gameplay/GamePlayManager.h"
#include "vehicle/CarCameraController_Orbit.h"
#include "vehicle/MobileInputManager.h"
#include "vehicle/ParkingSensors.h"
#include "vehicle/ReverseGuideLines.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"

namespace {
struct DriveEnd {
    Vector3 position;
    Quaternion rotation;
    int lives = 0;
    bool cameraPulled = false; // at some frame of the drive
    int beeps = 0;
    bool guidesShown = false; // at some frame of the drive
};

class DrivingAidsSceneTest : public GameplaySceneFixture {
protected:
    // Expert 8: turned round in front of the long wall, back up toward it steering right, stop, then
    // drive away.
    DriveEnd Drive(bool aidsOn) {
        for (const char* key : {keys::AidSensors, keys::AidGuides, keys::AidCameraPull})
            ProgressStore::SetInt(key, aidsOn ? 1 : 0);
        Random::InitState(7);
        Start(GameModes::expert, 8);
        GameObject* car = At("allPlayerVehicles[0]");
        car->transform()->SetPositionAndRotation({-12, 0, 2}, Quat::Euler(0, 180, 0));
        MobileInputManager* input = MobileInputManager::instance.Get();
        auto* rig = At("carCameraController")->GetComponent<CarCameraController_Orbit>();
        auto* sensors = car->GetComponent<ParkingSensors>();
        auto* guides = car->GetComponent<ReverseGuideLines>();
        DriveEnd end;
        auto run = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                Engine::Get().RunFrames(1);
                end.cameraPulled |= rig->arm().pulled;
                end.guidesShown |= guides->shown();
            }
        };
        run(60);
        input->ChangeGear();
        input->OnThrottleButtonDown();
        input->OnRightSteerButtonDown();
        run(90);
        input->OnThrottleButtonUp();
        input->OnRightSteerButtonUp();
        input->OnBrakeButtonDown();
        run(60);
        input->OnBrakeButtonUp();
        input->ChangeGear();
        input->OnThrottleButtonDown();
        run(90);
        input->OnThrottleButtonUp();
        run(30);
        end.position = car->transform()->position();
        end.rotation = car->transform()->rotation();
        end.lives = GamePlayManager::instance->totalLivesRemaining;
        end.beeps = sensors->beepCount;
        return end;
    }
};
} // namespace

// Every garage car carries the aids, wired to the one pair of bars, with a beeper among the effects
// (so the sound volume scales it) and both of its sounds.
TEST_F(DrivingAidsSceneTest, EveryCarCarriesSensorsWiredToTheBarsAndGuideLines) {
    Start(GameModes::beginner, 1);
    for (int i = 0; i < 5; ++i) {
        GameObject* car = At("allPlayerVehicles[" + std::to_string(i) + "]");
        ASSERT_NE(car, nullptr) << i;
        auto* sensors = car->GetComponent<ParkingSensors>();
        ASSERT_NE(sensors, nullptr) << i;
        EXPECT_EQ(sensors->sensorBars, At("sensorBars")) << i;
        EXPECT_EQ(sensors->rearSensorBar->gameObject(), At("rearSensorBar")) << i;
        ASSERT_NE(sensors->beeper, nullptr) << i;
        EXPECT_FALSE(sensors->beeper->music) << "the sound volume scales effects, not music";
        EXPECT_NE(sensors->beepClip, nullptr);
        EXPECT_NE(sensors->steadyClip, nullptr);
        auto* guides = car->GetComponent<ReverseGuideLines>();
        ASSERT_NE(guides, nullptr) << i;
        EXPECT_GT(guides->wheels.wheelbase, 2.0f) << i;
        EXPECT_LT(guides->wheels.rearBumperZ, guides->wheels.rearAxleZ) << "the bumper hangs behind the axle";
    }
}

TEST_F(DrivingAidsSceneTest, TheSameDriveWithTheAidsOnOrOffEndsInTheSamePose) {
    DriveEnd on = Drive(true);
    TearDown();
    SetUp();
    DriveEnd off = Drive(false);

    EXPECT_TRUE(on.cameraPulled) << "the wall came between the car and the back view";
    EXPECT_GT(on.beeps, 0);
    EXPECT_TRUE(on.guidesShown);
    EXPECT_FALSE(off.cameraPulled);
    EXPECT_EQ(off.beeps, 0);
    EXPECT_FALSE(off.guidesShown);

    EXPECT_GT(Vec3::Distance(on.position, Vector3(-12, 0, 2)), 1.0f) << "the car did move";
    EXPECT_EQ(on.position, off.position);
    EXPECT_EQ(on.rotation, off.rotation);
    EXPECT_EQ(on.lives, off.lives);
}
