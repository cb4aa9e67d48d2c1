// The keyboard as a second set of driving buttons.
#include "vehicle/KeyboardDrivingControls.h"

#include "DrivingControlsFixture.h"

// Each test drives the component through scripted keys, lets frames pass so it can poll them, and
// then reads the flags and gear on `input`, the same state that the on-screen buttons write.
class KeyboardDrivingControlsTest : public DrivingControlsTest<KeyboardDrivingControls> {
protected:
    // One frame passes with the key down and one with it up. Without the second, two taps in a row
    // would leave no frame between them with the key released, and the second could not be told
    // from one long hold.
    static void Tap(KeyCode key) {
        ScriptedInput::PressKey(key);
        Frames(1);
        ScriptedInput::ReleaseKey(key);
        Frames(1);
    }
};

TEST_F(KeyboardDrivingControlsTest, EitherKeyOfAPairHoldsItsButton) {
    struct Pair {
        KeyCode arrow, letter;
        // A pointer to member lets one loop body check four different flags.
        bool MobileInputManager::*pressed;
    };
    for (Pair p : {Pair{KeyCode::UpArrow, KeyCode::W, &MobileInputManager::isThrottlePressing},
                   Pair{KeyCode::DownArrow, KeyCode::S, &MobileInputManager::isBrakePressing},
                   Pair{KeyCode::RightArrow, KeyCode::D, &MobileInputManager::isRightSteerPressing},
                   Pair{KeyCode::LeftArrow, KeyCode::A, &MobileInputManager::isLeftSteerPressing}}) {
        SCOPED_TRACE(std::string(KeyCodeName(p.arrow)));
        ScriptedInput::PressKey(p.arrow);
        Frames(1);
        EXPECT_TRUE(input->*p.pressed);
        // The letter goes down before the arrow comes up, with no frame between, so one of the
        // pair is held in each frame. The button must survive that handover and let go only after
        // the second key is up.
        ScriptedInput::PressKey(p.letter);
        ScriptedInput::ReleaseKey(p.arrow);
        Frames(1);
        EXPECT_TRUE(input->*p.pressed);
        ScriptedInput::ReleaseKey(p.letter);
        Frames(1);
        EXPECT_FALSE(input->*p.pressed);
    }
}

// Idle keys leave an on-screen press alone.
TEST_F(KeyboardDrivingControlsTest, IdleKeysDoNotReleaseAButtonHeldOnScreen) {
    input->OnThrottleButtonDown();
    Frames(5);
    EXPECT_TRUE(input->isThrottlePressing);
}

TEST_F(KeyboardDrivingControlsTest, GChangesGear) {
    Tap(KeyCode::G);
    EXPECT_EQ(input->gearState, GearState::reverse);
    Tap(KeyCode::G);
    EXPECT_EQ(input->gearState, GearState::drive);
}

TEST_F(KeyboardDrivingControlsTest, EscapePausesAndResumesAndCAndVSwitchTheCamera) {
    auto* run = RunWithCamera();
    // The checks follow one path: V lands on the left camera, and two taps of C from there land on
    // the top one.
    Tap(KeyCode::V);
    EXPECT_EQ(run->carCameraController->cameraType, CameraType::left);
    Tap(KeyCode::C);
    Tap(KeyCode::C);
    EXPECT_EQ(run->carCameraController->cameraType, CameraType::top);

    run->activeUIPanel = GameplayUIPanel::playPanel;
    // Escape has to work under the pause panel too, where the driving keys are idle, or the second
    // tap could not resume.
    Tap(KeyCode::Escape);
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::pausePanel);
    Tap(KeyCode::Escape);
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::playPanel);
}

// The keys drive only while the play panel's controls are in the player's hands: not behind the
// tutorial, not under another panel. A key held across such a spell presses again when it ends,
// since the buttons let go as their panel hid.
TEST_F(KeyboardDrivingControlsTest, KeysDriveOnlyWithThePlayControlsAndAHeldKeyPressesAgainOnReturn) {
    // The run is disabled, so its panel and tutorial change only when the test sets them. The
    // tutorial object starts active, which puts the first checks behind it.
    auto* run = Build([] {
        auto* run = GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
        run->SetEnabled(false);
        run->canvas_tutorial = GameObject::Create("canvas_tutorial");
        return run;
    });
    run->activeUIPanel = GameplayUIPanel::playPanel;
    ScriptedInput::PressKey(KeyCode::UpArrow);
    Frames(1);
    EXPECT_FALSE(input->isThrottlePressing);
    Tap(KeyCode::G);
    EXPECT_EQ(input->gearState, GearState::drive);
    Tap(KeyCode::Escape);
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::playPanel);

    // The arrow has been down since before the tutorial closed and is not pressed again, so the
    // throttle must come from the held state of the key and not from the moment it went down.
    run->canvas_tutorial->SetActive(false);
    Frames(1);
    EXPECT_TRUE(input->isThrottlePressing);

    run->activeUIPanel = GameplayUIPanel::pausePanel;
    input->OnThrottleButtonUp(); // the gas button hides with the play panel
    // The arrow is still down here, and it must not press the button again under the pause panel.
    Frames(2);
    EXPECT_FALSE(input->isThrottlePressing);
    run->activeUIPanel = GameplayUIPanel::playPanel;
    Frames(1);
    EXPECT_TRUE(input->isThrottlePressing);

    run->activeUIPanel = GameplayUIPanel::fake_loadingPanel;
    input->OnThrottleButtonUp();
    // The key comes up while another panel is shown, so nothing is left to press when the play
    // panel returns.
    ScriptedInput::ReleaseKey(KeyCode::UpArrow);
    Frames(1);
    run->activeUIPanel = GameplayUIPanel::playPanel;
    Frames(1);
    EXPECT_FALSE(input->isThrottlePressing);
}
