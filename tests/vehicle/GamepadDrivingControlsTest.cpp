// A game controller as a third set of driving controls: the stick and triggers through their dead
// zones, its buttons, and a controller pulled out mid-drive.
#include "vehicle/GamepadDrivingControls.h"

#include "DrivingControlsFixture.h"

#include <cmath>

TEST(PadDrivingFrom, DeadZonesAndTheTravelBeyondThem) {
    struct {
        float stick, right, left;
        PadDriving out;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, {0, 0, 0}},
        {0.1f, 0.03f, 0.04f, {0, 0, 0}},   // resting a little off centre: nothing
        {-0.15f, 0.05f, 0.05f, {0, 0, 0}}, // the edges of the dead zones still read 0
        {0.575f, 0.525f, 0.0f, {0.5f, 0.5f, 0}},
        {-0.575f, 0.0f, 0.525f, {-0.5f, 0, 0.5f}},
        {1.0f, 1.0f, 1.0f, {1, 1, 1}},
        {-1.0f, 0.0f, 0.0f, {-1, 0, 0}},
        {3.0f, -0.5f, 2.0f, {1, 0, 1}}, // bad readings stay within the controls' range
        {std::nanf(""), std::nanf(""), 0.0f, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        PadDriving d = PadDrivingFrom(c.stick, c.right, c.left);
        EXPECT_NEAR(d.steer, c.out.steer, 1e-6f) << c.stick;
        EXPECT_NEAR(d.gas, c.out.gas, 1e-6f) << c.right;
        EXPECT_NEAR(d.brake, c.out.brake, 1e-6f) << c.left;
    }
    // just past the dead zone the stick barely steers: no jump from 0
    EXPECT_LT(PadDrivingFrom(0.16f, 0, 0).steer, 0.02f);
}

class GamepadDrivingControlsTest : public DrivingControlsTest<GamepadDrivingControls> {
protected:
    void SetUp() override {
        DrivingControlsTest::SetUp();
        ScriptedInput::ConnectPad(1);
    }
    static void Tap(PadButton button) {
        ScriptedInput::PressPadButton(1, button);
        Frames(1);
        ScriptedInput::ReleasePadButton(1, button);
        Frames(1);
    }
};

TEST_F(GamepadDrivingControlsTest, StickAndTriggersDriveAndAPulledOutControllerLeavesTheCarAtRest) {
    ScriptedInput::MovePadAxis(1, PadAxis::LeftX, -1.0f);
    ScriptedInput::MovePadAxis(1, PadAxis::RightTrigger, 0.525f);
    ScriptedInput::MovePadAxis(1, PadAxis::LeftTrigger, 1.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(input->mobile_steerInput, -1.0f); // at once, as the stick stands
    EXPECT_NEAR(input->mobile_throttleInput, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(input->mobile_brakeInput, 1.0f);
    EXPECT_FALSE(input->isThrottlePressing); // the on-screen buttons stay as they are

    // the gas button held on screen as well: the harder press counts
    input->OnThrottleButtonDown();
    Frames(60);
    EXPECT_FLOAT_EQ(input->mobile_throttleInput, 1.0f);
    input->OnThrottleButtonUp();
    Frames(1);
    EXPECT_NEAR(input->mobile_throttleInput, 0.5f, 1e-6f);

    ScriptedInput::DisconnectPad(1);
    Frames(2);
    EXPECT_EQ(input->mobile_throttleInput, 0.0f);
    EXPECT_EQ(input->mobile_brakeInput, 0.0f);
    Frames(60);
    EXPECT_NEAR(input->mobile_steerInput, 0.0f, 1e-3f); // eases back as after a steer button
}

TEST_F(GamepadDrivingControlsTest, XChangesGearAndTheShouldersSwitchTheCamera) {
    auto* run = RunWithCamera();
    run->activeUIPanel = GameplayUIPanel::playPanel;
    Tap(PadButton::X);
    EXPECT_EQ(input->gearState, GearState::reverse);
    Tap(PadButton::RightShoulder);
    EXPECT_EQ(run->carCameraController->cameraType, CameraType::left);
    Tap(PadButton::LeftShoulder);
    Tap(PadButton::LeftShoulder);
    EXPECT_EQ(run->carCameraController->cameraType, CameraType::top);

    Tap(PadButton::Start);
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::pausePanel);
    // paused: the controller neither drives nor changes gear
    ScriptedInput::MovePadAxis(1, PadAxis::RightTrigger, 1.0f);
    Tap(PadButton::X);
    EXPECT_EQ(input->gearState, GearState::reverse);
    EXPECT_EQ(input->mobile_throttleInput, 0.0f);
    Tap(PadButton::Start);
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::playPanel);
    EXPECT_FLOAT_EQ(input->mobile_throttleInput, 1.0f);
}
