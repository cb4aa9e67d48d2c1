// The steer and throttle smoothing of the driving controls, as pure functions and frame by frame in
// the input manager, and the pedal buttons that feed it.
#include "VehicleFixture.h"
#include "core/ProgressKeys.h"
#include "vehicle/ButtonEventInput.h"
#include "vehicle/MobileInputManager.h"
#include "vehicle/SteeringWheel.h"

#include "platform/storage/ProgressStore.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/PointerEventData.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
// At 4 per second, one 1/60 s frame moves the steer value by 4/60 = 1/15. The fifteenths written
// out in the tests below rest on this product, so changing either constant means reworking them.
constexpr float kSensitivity = 4.0f;

// Fixes the frame time and sensitivity so that a test names only what it varies. The order differs
// from NextSteerInput: here the control type comes after the two buttons, and the wheel reads 0
// unless given.
float Steer(float v, bool right, bool left, MobileController c = MobileController::touchScreen,
            float wheel = 0.0f) {
    return NextSteerInput(v, c, right, left, wheel, kDt, kSensitivity);
}
} // namespace

// Held from 0, a steer button moves the value by 1/15 a frame, lands on exactly full lock and stays.
TEST(SteerSmoothing, HeldButtonReachesExactlyFullLockAndStays) {
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "right" : "left");
        float v = 0.0f;
        int firstFull = -1;
        for (int frame = 1; frame <= 40; ++frame) {
            v = Steer(v, side > 0, side < 0);
            ASSERT_LE(std::fabs(v), 1.0f) << "frame " << frame;
            // The ramp is compared only up to frame 14. Fifteen rounded steps of 1/15 may land a
            // hair short of 1, which is why full lock may come at frame 15 or 16.
            if (frame < 15) {
                EXPECT_NEAR(v, side * frame / 15.0f, 1e-5f) << "frame " << frame;
            }
            // Exact equality is meant: a value that only crept close to full lock would leave
            // firstFull at -1 and fail the lower bound after the loop.
            if (firstFull < 0 && v == side) firstFull = frame;
        }
        EXPECT_GE(firstFull, 15);
        EXPECT_LE(firstFull, 16);
        EXPECT_EQ(v, side);
    }
}

TEST(SteerSmoothing, RightWinsWhenBothAreHeld) {
    float v = -0.5f;
    // Five steps right take -0.5 to about -0.167. Had the two buttons cancelled out, the value
    // would still be -0.5, and had left won it would be about -0.833.
    for (int i = 0; i < 5; ++i)
        v = Steer(v, true, true);
    EXPECT_NEAR(v, -0.5f + 5.0f / 15.0f, 1e-5f);
}

// A press on the far side starts from the current value: no jump through 0.
TEST(SteerSmoothing, PressOnTheOtherSideStartsFromTheCurrentValue) {
    EXPECT_NEAR(Steer(-0.6f, true, false), -0.6f + 1.0f / 15.0f, 1e-6f);
    EXPECT_NEAR(Steer(0.6f, false, true), 0.6f - 1.0f / 15.0f, 1e-6f);
}

// Released, the value loses a fifth of itself each frame at 60 fps and never crosses 0.
TEST(SteerSmoothing, ReleaseDecaysByAFifthPerFrameWithoutCrossingZero) {
    for (float start : {1.0f, -1.0f, 0.3f}) {
        SCOPED_TRACE(start);
        float v = start;
        for (int frame = 0; frame < 200; ++frame) {
            float next = Steer(v, false, false);
            EXPECT_NEAR(next, v * 0.8f, 1e-6f);
            // The product with the start value turns negative only if the sign flips, so one check
            // serves both sides and still allows 0 itself.
            EXPECT_GE(next * start, 0.0f) << "crossed zero at frame " << frame;
            v = next;
        }
        // After 200 frames the factor is 0.8 to the power 200, around 4e-20, so even a start at
        // full lock is far below this limit.
        EXPECT_LT(std::fabs(v), 1e-6f);
    }
}

// A long frame cannot push the decay past zero: the factor is clamped at 1.
TEST(SteerSmoothing, DecayFactorIsClampedAtOne) {
    // Calls the function directly because Steer fixes the frame time. A fifth per 1/60 s is 12 per
    // second, so half a second gives a factor of 6; unclamped, 0.7 would become 0.7 - 4.2 = -3.5.
    EXPECT_EQ(NextSteerInput(0.7f, MobileController::touchScreen, false, false, 0.0f, 0.5f, kSensitivity),
              0.0f);
}

TEST(SteerSmoothing, WheelControlTakesTheWheelAndOtherControlsKeepTheValue) {
    // The wheel's value replaces 0.9 in one call, with no ramp, and the held right button adds
    // nothing to it.
    EXPECT_EQ(Steer(0.9f, true, false, MobileController::steeringWheel, -0.25f), -0.25f);
    // 7 stands for a control type the function does not handle: the value stays at 0.4 even though
    // the right button is held.
    EXPECT_EQ(Steer(0.4f, true, false, static_cast<MobileController>(7)), 0.4f);
}

TEST(ThrottleSmoothing, HalfASecondOfGasGivesAboutHalfThenReleaseDropsToZero) {
    float v = 0.0f;
    // Thirty frames of 1/60 s add up to 0.5, so gas climbs by 1 per second, a quarter of the
    // steering's rate here. Letting go has no such ramp: a single call returns 0.
    for (int i = 0; i < 30; ++i)
        v = NextThrottleInput(v, true, kDt);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    EXPECT_EQ(NextThrottleInput(v, false, kDt), 0.0f);
}

TEST(ThrottleSmoothing, ReachesOneAfterASecondAndStays) {
    float v = 0.0f;
    // Ninety frames run half a second past the point where gas is full, so an overshoot or a drift
    // away from 1 would show.
    for (int i = 0; i < 90; ++i) {
        v = NextThrottleInput(v, true, kDt);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(v, 1.0f);
}

// Opens no progress store; a test that reads stored settings has to open and close one itself.
class MobileInputManagerTest : public VehicleTest {
protected:
    MobileInputManager* MakeManager() {
        return Build(
            [] { return GameObject::Create("MobileInputManager")->AddComponent<MobileInputManager>(); });
    }
    // A manager on the wheel control type, and its wheel.
    std::pair<MobileInputManager*, SteeringWheel*> MakeManagerWithWheel() {
        return Build([] {
            auto* m = GameObject::Create("MobileInputManager")->AddComponent<MobileInputManager>();
            m->steeringWheel = GameObject::Create("steeringWheel")->AddComponent<SteeringWheel>();
            m->mobileController = MobileController::steeringWheel;
            return std::pair{m, m->steeringWheel};
        });
    }
};

TEST_F(MobileInputManagerTest, FramesSmoothTheButtonsAtSixtyFramesPerSecond) {
    MobileInputManager* m = MakeManager();
    Frames(1);
    m->OnRightSteerButtonDown();
    m->OnThrottleButtonDown();
    m->OnBrakeButtonDown();
    // Fourteen frames stop one step short of full lock, so the ramp is still visible, while the
    // brake, which has no ramp, already reads 1.
    Frames(14);
    EXPECT_NEAR(m->mobile_steerInput, 14.0f / 15.0f, 1e-5f);
    EXPECT_EQ(m->mobile_brakeInput, 1.0f);
    // Sixteen frames in all, enough for full lock even if rounding costs one extra step.
    Frames(2);
    EXPECT_EQ(m->mobile_steerInput, 1.0f);
    m->OnThrottleButtonUp();
    m->OnBrakeButtonUp();
    m->OnRightSteerButtonUp();
    // One frame after release separates the three: gas and brake are back at 0 at once, while
    // steering has lost only a fifth.
    Frames(1);
    EXPECT_EQ(m->mobile_throttleInput, 0.0f);
    EXPECT_EQ(m->mobile_brakeInput, 0.0f);
    EXPECT_NEAR(m->mobile_steerInput, 0.8f, 1e-5f);
}

TEST_F(MobileInputManagerTest, WheelControlCopiesTheWheelEveryFrame) {
    auto [m, wheel] = MakeManagerWithWheel();
    // The left button stays held throughout, to show that it does not mix into the value of a
    // turned wheel. Both wheel values below are nonzero for that reason: at 0 the buttons would
    // steer.
    m->OnLeftSteerButtonDown();
    wheel->input = 0.37f;
    Frames(1);
    EXPECT_EQ(m->mobile_steerInput, 0.37f);
    wheel->input = -1.0f;
    Frames(1);
    EXPECT_EQ(m->mobile_steerInput, -1.0f);
}

TEST_F(MobileInputManagerTest, FirstLiveManagerIsTheInstanceAndADestroyedOneCountsAsAbsent) {
    MobileInputManager* first = MakeManager();
    MobileInputManager* second = MakeManager();
    EXPECT_EQ(MobileInputManager::instance.Get(), first);
    Object::Destroy(first->gameObject());
    Frames(1);
    // The second manager is still alive here but does not move up into the empty place; only a
    // manager made afterwards takes it.
    EXPECT_FALSE(MobileInputManager::instance);
    MobileInputManager* third = MakeManager();
    EXPECT_EQ(MobileInputManager::instance.Get(), third);
    (void)second;
}

TEST_F(MobileInputManagerTest, GearTogglesAndShowsItsIndicator) {
    auto* m = Build([] {
        auto* m = GameObject::Create("MobileInputManager")->AddComponent<MobileInputManager>();
        m->dImage = GameObject::Create("dImage");
        m->rImage = GameObject::Create("rImage");
        return m;
    });
    // The first toggle gives reverse, so a new manager starts in drive.
    m->ChangeGear();
    EXPECT_EQ(m->gearState, GearState::reverse);
    EXPECT_FALSE(m->dImage->activeSelf());
    EXPECT_TRUE(m->rImage->activeSelf());
    m->ChangeGear();
    EXPECT_EQ(m->gearState, GearState::drive);
    EXPECT_TRUE(m->dImage->activeSelf());
    EXPECT_FALSE(m->rImage->activeSelf());

    // Any other gear value is neither toggled nor shown.
    m->gearState = static_cast<GearState>(0);
    // Both indicators are now on, a state that neither gear produces, so any refresh by ChangeGear
    // would switch one off and be noticed.
    m->rImage->SetActive(true);
    m->ChangeGear();
    EXPECT_EQ(static_cast<int>(m->gearState), 0);
    EXPECT_TRUE(m->dImage->activeSelf());
    EXPECT_TRUE(m->rImage->activeSelf());
}

TEST_F(MobileInputManagerTest, StoredControlTypeIsReadOnlyWhenAsked) {
    ASSERT_TRUE(ProgressStore::OpenTemporary());
    MobileInputManager* m = MakeManager();
    ProgressStore::SetInt(keys::CarHandleControl, 1);
    // Storing a value does not reach a manager that already exists; the change comes with the
    // SetMobileController call.
    EXPECT_EQ(m->mobileController, MobileController::touchScreen);
    m->SetMobileController();
    EXPECT_EQ(m->mobileController, MobileController::steeringWheel);
    ProgressStore::SetInt(keys::CarHandleControl, 5);
    m->SetMobileController();
    // A stored 5 matches no control type and leaves the current one in place. The wheel is
    // selected beforehand so that a fall back to the touch screen would be seen.
    EXPECT_EQ(m->mobileController, MobileController::steeringWheel);
    ProgressStore::SetInt(keys::CarHandleControl, 0);
    m->SetMobileController();
    EXPECT_EQ(m->mobileController, MobileController::touchScreen);
    ProgressStore::Close();
}

// Every operation that a button, a delayed call or the console names is in the manager's table.
TEST_F(MobileInputManagerTest, OperationsAreReachableByName) {
    MobileInputManager* m = MakeManager();
    // These names are looked up as strings at run time, so renaming a method without its table
    // entry would still compile and fail only here.
    for (const char* op :
         {"OnThrottleButtonDown", "OnThrottleButtonUp", "OnBrakeButtonDown", "OnBrakeButtonUp",
          "OnRightSteerButtonDown", "OnRightSteerButtonUp", "OnLeftSteerButtonDown", "OnLeftSteerButtonUp",
          "ChangeGear", "UpdateGearUI", "SwitchCamera_Next", "SwitchCamera_Previous", "SetMobileController"})
        EXPECT_NE(m->GetType().FindOperation(op), nullptr) << op;
    // Finding an entry does not prove what it runs, so one operation is called by name and its
    // effect on the manager is checked.
    ASSERT_TRUE(m->CallOperation("OnThrottleButtonDown"));
    EXPECT_TRUE(m->isThrottlePressing);
}

class ButtonEventInputTest : public MobileInputManagerTest {
protected:
    // Both components sit on the same object, which the scene owns; the struct only points at
    // them.
    struct Pedal {
        EventTrigger* trigger;
        ButtonEventInput* input;
    };
    Pedal MakePedal(UIButtonType type, bool withSceneEntry = false) {
        return Build([&] {
            GameObject* go = GameObject::Create("pedal");
            auto* trigger = go->AddComponent<EventTrigger>();
            // Added before ButtonEventInput, this entry plays the part of one already set up on
            // the trigger, so a test can see what happens to entries the pedal did not add.
            if (withSceneEntry) trigger->AddEntry(EventTriggerType::Drag, [](PointerEventData&) {});
            auto* input = go->AddComponent<ButtonEventInput>();
            input->uIButtonType = type;
            return Pedal{trigger, input};
        });
    }
};

TEST_F(ButtonEventInputTest, PointerDownAndUpPressAndReleaseTheirButton) {
    MobileInputManager* m = MakeManager();
    struct Case {
        UIButtonType type;
        // A pointer to member lets one loop read a different flag of the manager for each button
        // type.
        bool MobileInputManager::*pressed;
    };
    for (Case c : {Case{UIButtonType::gas, &MobileInputManager::isThrottlePressing},
                   Case{UIButtonType::brake, &MobileInputManager::isBrakePressing},
                   Case{UIButtonType::rightSteer, &MobileInputManager::isRightSteerPressing},
                   Case{UIButtonType::leftSteer, &MobileInputManager::isLeftSteerPressing}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Pedal p = MakePedal(c.type);
        // Stops the test if the count is off, since the next lines index both entries. Their
        // order, up before down, is pinned as well.
        ASSERT_EQ(p.trigger->triggers.size(), 2u);
        EXPECT_EQ(p.trigger->triggers[0].eventID, EventTriggerType::PointerUp);
        EXPECT_EQ(p.trigger->triggers[1].eventID, EventTriggerType::PointerDown);
        PointerEventData data;
        // Taken anew for each pedal, so that messages logged by an earlier pedal cannot satisfy
        // the checks below.
        size_t before = Log::Count();
        p.trigger->OnPointerDown(data);
        EXPECT_TRUE(m->*c.pressed);
        EXPECT_TRUE(Log::Contains("OnPointerDownDelegate called.", before));
        p.trigger->OnPointerUp(data);
        EXPECT_FALSE(m->*c.pressed);
        EXPECT_TRUE(Log::Contains("OnPointerUpDelegate called.", before));
    }
}

// A steer button hidden while held lets go: the entries go (the scene's own too) and the value decays.
TEST_F(ButtonEventInputTest, DisablingAHeldButtonReleasesIt) {
    MobileInputManager* m = MakeManager();
    Pedal p = MakePedal(UIButtonType::rightSteer, true);
    ASSERT_EQ(p.trigger->triggers.size(), 3u);
    PointerEventData data;
    p.trigger->OnPointerDown(data);
    Frames(10);
    // Ten frames give about 10/15 = 0.667; the release below should then leave about 0.533 after
    // one frame.
    const float held = m->mobile_steerInput;
    ASSERT_GT(held, 0.5f);
    // No pointer-up is sent: hiding the object must itself clear the flag, and this is checked
    // before another frame runs.
    p.input->gameObject()->SetActive(false);
    EXPECT_FALSE(m->isRightSteerPressing);
    EXPECT_TRUE(p.trigger->triggers.empty());
    Frames(1);
    EXPECT_NEAR(m->mobile_steerInput, held * 0.8f, 1e-5f);

    // Shown again it listens again, with just its own two entries.
    p.input->gameObject()->SetActive(true);
    // Two rather than three: the Drag entry dropped on hiding does not come back, and the pedal's
    // own entries are not doubled.
    EXPECT_EQ(p.trigger->triggers.size(), 2u);
}

// With the wheel shown, only the steer keys can press the hidden steer buttons: while the wheel rests
// they steer as the buttons do, easing back once let go, and a turned wheel takes over at once.
TEST_F(MobileInputManagerTest, WithTheWheelAtRestTheSteerKeysSteerAsTheButtonsDo) {
    auto [m, wheel] = MakeManagerWithWheel();
    Frames(1);
    m->OnRightSteerButtonDown();
    Frames(15);
    EXPECT_EQ(m->mobile_steerInput, 1.0f);
    m->OnRightSteerButtonUp();
    Frames(1);
    // Copying the resting wheel's 0 would have dropped the value to 0 at once; 0.8 shows the
    // button's decay is used instead.
    EXPECT_NEAR(m->mobile_steerInput, 0.8f, 1e-5f);
    wheel->input = -0.5f; // a finger turns the wheel half way left
    Frames(1);
    // From 0.8 to -0.5 in one frame: a turned wheel is copied as it stands, without waiting for
    // the decay to finish.
    EXPECT_EQ(m->mobile_steerInput, -0.5f);
}
