// The on-screen steering wheel: the finger angle, turning it with a finger routed by the event
// system, the dead zone, the limits, the spring-back, hiding it and a wheel set up without its parts.
#include "vehicle/SteeringWheel.h"

#include "VehicleFixture.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <vector>

namespace {
constexpr int kFinger = 1;

// Where the picture stands: the Euler z angle of its object, 0..360.
float ShownAngle(const SteeringWheel* w) {
    return w->transform()->eulerAngles().z;
}
// The Euler z that shows a wheel angle: the picture turns clockwise for a positive angle.
float EulerFor(float wheelAngle) {
    return Mathf::Repeat360(-wheelAngle);
}
} // namespace

TEST(SteeringWheelFingerAngle, IsTheUnsignedAngleFromScreenUp) {
    struct Case {
        Vector2 point;
        Vector2 centre;
        float degrees;
    };
    const Case cases[] = {
        {{0, 10}, {0, 0}, 0.0f},
        {{10, 0}, {0, 0}, 90.0f},
        {{-10, 0}, {0, 0}, 90.0f},
        {{0, -10}, {0, 0}, 180.0f},
        {{10, 10}, {0, 0}, 45.0f},
        {{-10, -10}, {0, 0}, 135.0f},
        {{130, 50}, {100, 50}, 90.0f},
        {{100, 20}, {100, 50}, 180.0f},             // measured from the centre given
        {{100, 50}, {100, 50}, 0.0f},               // on the centre
        {{3e5f, 2e5f}, {3e5f, 2e5f - 1e-2f}, 0.0f}, // straight up, far from the origin: no NaN
    };
    for (const Case& c : cases) {
        const float a = SteeringWheelFingerAngle(c.point, c.centre);
        EXPECT_NEAR(a, c.degrees, 1e-3f) << c.point.x << "," << c.point.y;
        EXPECT_FALSE(std::isnan(a));
    }
}

class SteeringWheelTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        UiSystem::Install();
        EventSystem::Reset();
        Screen::SetSize(1920, 1080); // one pixel per reference unit
    }
    void TearDown() override {
        EventSystem::Reset();
        VehicleTest::TearDown();
    }

    struct Parts {
        bool canvasGroup = true;
        bool eventTrigger = true;
        Vector2 offset{0, 0}; // from the screen's centre, pixels
    };
    // A 400 px wheel image on a canvas, set up by its first frame.
    SteeringWheel* MakeWheel(Parts parts) {
        SteeringWheel* w = Build([&] {
            auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
            GameObject* go = GameObject::Create("steeringWheel", canvas->transform());
            auto* rt = go->AddComponent<RectTransform>();
            rt->anchoredPosition = parts.offset;
            rt->sizeDelta = {400, 400};
            go->AddComponent<Image>();
            if (parts.canvasGroup) go->AddComponent<CanvasGroup>();
            if (parts.eventTrigger) go->AddComponent<EventTrigger>();
            return go->AddComponent<SteeringWheel>();
        });
        Frames(1);
        return w;
    }
    SteeringWheel* MakeWheel() { return MakeWheel(Parts{}); }

    // Fingers relative to the wheel's centre, one frame each.
    Vector2 At(Vector2 offset) const { return Vector2(960, 540) + offset; }
    void Press(Vector2 offset) {
        ScriptedInput::PressFinger(kFinger, At(offset));
        Frames(1);
    }
    void Move(Vector2 offset) {
        ScriptedInput::MoveFinger(kFinger, At(offset));
        Frames(1);
    }
    void Release(Vector2 offset) {
        ScriptedInput::ReleaseFinger(kFinger, At(offset));
        Frames(1);
    }
    // Moves a held finger round the centre at `radius` px, from `fromDegrees` (clockwise from up) by
    // `turnDegrees`, 2 degrees a frame. Each step across the vertical through the centre is lost: the
    // finger angle is the same on both sides of it.
    void Circle(float radius, float fromDegrees, float turnDegrees) {
        const int steps = static_cast<int>(std::lround(std::fabs(turnDegrees) / 2.0f));
        for (int i = 1; i <= steps; ++i)
            Move(OnCircle(radius, fromDegrees + std::copysign(2.0f * i, turnDegrees)));
    }
    static Vector2 OnCircle(float radius, float degrees) {
        const float a = degrees * Mathf::Deg2Rad;
        return {radius * std::sin(a), radius * std::cos(a)};
    }
};

TEST_F(SteeringWheelTest, SetUpTakesThePivotAsCentreAndAppendsItsEntriesInOrder) {
    SteeringWheel* w = Build([] {
        auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("steeringWheel", canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = {-500, -200};
        rt->sizeDelta = {300, 300};
        go->AddComponent<Image>();
        go->AddComponent<CanvasGroup>();
        // the scene's own entry stays first
        go->AddComponent<EventTrigger>()->AddEntry(EventTriggerType::PointerUp, [](PointerEventData&) {});
        return go->AddComponent<SteeringWheel>();
    });
    Frames(1);
    EXPECT_EQ(w->steeringWheelCenter, Vector2(460, 340));
    ASSERT_TRUE(w->eventTrigger);
    std::vector<EventTriggerType> types;
    for (const auto& e : w->eventTrigger->triggers)
        types.push_back(e.eventID);
    EXPECT_EQ(types, (std::vector{EventTriggerType::PointerUp, EventTriggerType::PointerDown,
                                  EventTriggerType::Drag, EventTriggerType::EndDrag}));
    Frames(3); // set-up runs once: no second set of entries
    EXPECT_EQ(w->eventTrigger->triggers.size(), 4u);
}

TEST_F(SteeringWheelTest, AngleGivesTheSteerValueInHundredthsHalvesToEven) {
    SteeringWheel* w = MakeWheel();
    struct Case {
        float angle;
        float maximum;
        float input;
    };
    const Case cases[] = {
        {135.0f, 270.0f, 0.5f},    {270.0f, 270.0f, 1.0f},   {-270.0f, 270.0f, -1.0f},
        {0.0f, 270.0f, 0.0f},      {33.75f, 270.0f, 0.12f},  // 12.5 hundredths -> 12
        {101.25f, 270.0f, 0.38f},                            // 37.5 -> 38
        {-33.75f, 270.0f, -0.12f}, {168.75f, 270.0f, 0.62f}, // 62.5 -> 62
        {2.7f, 270.0f, 0.01f},     {45.0f, 90.0f, 0.5f},     // a smaller lock
        {10.0f, 0.0f, 0.0f},                                 // no lock at all: no division by zero
    };
    for (const Case& c : cases) {
        w->steeringWheelAngle = c.angle;
        w->steeringWheelMaximumsteerAngle = c.maximum;
        EXPECT_FLOAT_EQ(w->GetSteeringWheelInput(), c.input) << c.angle << " of " << c.maximum;
    }
    // The frame publishes it: a held wheel with the finger on the hub keeps its angle.
    w->steeringWheelMaximumsteerAngle = 270.0f;
    w->steeringWheelAngle = 135.0f;
    w->steeringWheelPressed = true;
    w->steeringWheelTouchPos = w->steeringWheelCenter;
    Frames(1);
    EXPECT_FLOAT_EQ(w->input, 0.5f);
}

// A finger going round the hub turns the wheel its way on both halves, the picture with it, and the
// wheel stops at full lock however far the finger goes on.
TEST_F(SteeringWheelTest, AFingerRoundTheHubTurnsItUpToFullLock) {
    for (float direction : {1.0f, -1.0f}) { // clockwise, then anticlockwise
        SCOPED_TRACE(direction);
        SteeringWheel* w = MakeWheel();
        // 1 degree off the vertical, so no step lands on it
        Press(OnCircle(150, direction));
        EXPECT_TRUE(w->steeringWheelPressed);
        Circle(150, direction, 90 * direction); // a quarter turn on one half
        EXPECT_NEAR(w->steeringWheelAngle, 90 * direction, 1e-3f);
        EXPECT_NEAR(ShownAngle(w), EulerFor(w->steeringWheelAngle), 1e-2f);
        Circle(150, 91 * direction, 134 * direction);               // on past the bottom, onto the other half
        EXPECT_NEAR(w->steeringWheelAngle, 222 * direction, 1e-2f); // 224 travelled, 2 lost crossing
        Circle(150, 225 * direction, 316 * direction);              // one and a half turns in all
        EXPECT_EQ(w->steeringWheelAngle, 270 * direction);
        EXPECT_EQ(w->input, direction);
        EXPECT_NEAR(ShownAngle(w), EulerFor(270 * direction), 1e-2f);
        // back the other way it turns at once, without first unwinding the overshoot; the first step
        // crosses the bottom
        Circle(150, 541 * direction, -30 * direction);
        EXPECT_NEAR(w->steeringWheelAngle, 242 * direction, 1e-2f);
        Release(OnCircle(150, 511 * direction));
        EXPECT_FALSE(w->steeringWheelPressed);
        Object::Destroy(w->transform()->parent()->gameObject());
        Frames(1);
    }
}

TEST_F(SteeringWheelTest, LetGoFromFullLockItReachesZeroOnThe14thFrameAndShowsItOnThe15th) {
    SteeringWheel* w = MakeWheel();
    w->steeringWheelAngle = 270.0f;
    for (int frame = 1; frame <= 13; ++frame) {
        Frames(1);
        ASSERT_FLOAT_EQ(w->steeringWheelAngle, 270.0f - 20.0f * frame) << frame;
        ASSERT_NEAR(ShownAngle(w), EulerFor(w->steeringWheelAngle), 1e-2f) << frame;
    }
    Frames(1); // 14th: the last 10 degrees go at once, the picture keeps its place
    EXPECT_EQ(w->steeringWheelAngle, 0.0f);
    EXPECT_EQ(w->input, 0.0f);
    EXPECT_NEAR(ShownAngle(w), EulerFor(10.0f), 1e-2f);
    Frames(1);
    EXPECT_NEAR(std::fmod(ShownAngle(w) + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-2f);

    // Going the other way is the mirror image, and a step landing exactly on 0 turns the picture.
    w->steeringWheelAngle = -40.0f;
    Frames(2);
    EXPECT_EQ(w->steeringWheelAngle, 0.0f);
    EXPECT_NEAR(std::fmod(ShownAngle(w) + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-2f);
}

// The finger angle is kept up to date inside the dead zone, so a finger leaving it along a line
// through the centre does not make the wheel jump.
TEST_F(SteeringWheelTest, AFingerNearTheHubTurnsNothingAndLeavingThatCircleCausesNoJump) {
    SteeringWheel* w = MakeWheel();
    w->steeringWheelPressed = true;
    w->steeringWheelTempAngle = SteeringWheelFingerAngle(At({0, 3}), w->steeringWheelCenter);
    for (Vector2 p :
         {Vector2(0, 3), Vector2(3, 0), Vector2(0, -4), Vector2(-4, 1), Vector2(0, 5), Vector2(4, 0)}) {
        w->steeringWheelTouchPos = At(p);
        Frames(1);
        EXPECT_EQ(w->steeringWheelAngle, 0.0f) << p.x << "," << p.y;
    }
    w->steeringWheelTouchPos = At({60, 0}); // out along the last direction
    Frames(1);
    EXPECT_EQ(w->steeringWheelAngle, 0.0f);
    w->steeringWheelTouchPos = At({60, -60});
    Frames(1);
    EXPECT_NEAR(w->steeringWheelAngle, 45.0f, 1e-3f);
}

// Only the end of a drag lets go: a press that lifts without dragging keeps holding the wheel where it
// is, until a later drag ends or the wheel is hidden.
TEST_F(SteeringWheelTest, APressWithoutADragKeepsHoldingTheWheel) {
    struct Case {
        const char* name;
        Vector2 liftAt; // a move shorter than the drag threshold is no drag
    };
    for (Case c : {Case{"still", {0, 100}}, Case{"moved 6 px", {6, 100}}}) {
        SCOPED_TRACE(c.name);
        SteeringWheel* w = MakeWheel();
        w->steeringWheelAngle = 90.0f;
        Press({0, 100});
        if (c.liftAt != Vector2(0, 100)) Move(c.liftAt);
        Release(c.liftAt);
        Frames(30);
        EXPECT_TRUE(w->steeringWheelPressed);
        EXPECT_EQ(w->steeringWheelAngle, 90.0f);

        const float held = w->steeringWheelAngle;
        Press({0, -100});
        Move({0, -60});
        Release({0, -60}); // straight toward the hub: the finger angle stays 180
        EXPECT_FALSE(w->steeringWheelPressed);
        EXPECT_FLOAT_EQ(w->steeringWheelAngle, held - 20.0f);
        Object::Destroy(w->transform()->parent()->gameObject());
        Frames(1);
    }
}

TEST_F(SteeringWheelTest, HiddenWhileTurnedItPublishesZeroAtOnceAndSpringsBackOnceShown) {
    SteeringWheel* w = MakeWheel();
    Press(OnCircle(150, 1));
    Circle(150, 1, 134);
    ASSERT_NEAR(w->steeringWheelAngle, 134.0f, 1e-2f);
    w->steeringWheelAngle = 135.0f; // a round value for the checks below
    Frames(1);
    ASSERT_FLOAT_EQ(w->input, 0.5f);

    w->gameObject()->SetActive(false);
    EXPECT_EQ(w->input, 0.0f);
    EXPECT_FALSE(w->steeringWheelPressed);
    Frames(10);
    EXPECT_EQ(w->steeringWheelAngle, 135.0f);
    Release(OnCircle(150, 135));

    w->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(w->steeringWheelAngle, 115.0f);
    EXPECT_FLOAT_EQ(w->input, 0.43f);
    Frames(6);
    EXPECT_EQ(w->steeringWheelAngle, 0.0f);
}

TEST_F(SteeringWheelTest, WithoutACanvasGroupItHidesOnItsFirstFrameAndNeverTurns) {
    struct Case {
        const char* name;
        Parts parts;
        bool shown;
    };
    const Case cases[] = {
        {"complete", {}, true},
        {"no canvas group", {.canvasGroup = false}, false},
        {"no event trigger", {.eventTrigger = false}, true}, // shown, though no finger reaches it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteeringWheel* w = MakeWheel(c.parts);
        EXPECT_EQ(w->gameObject()->activeSelf(), c.shown);
        Press(OnCircle(150, 1));
        Circle(150, 1, 90);
        EXPECT_EQ(w->steeringWheelAngle != 0.0f, c.shown && c.parts.eventTrigger);
        Release(OnCircle(150, 91));
        Object::Destroy(w->transform()->parent()->gameObject());
        Frames(1);
    }
}

// Scripts and the inspector reach the wheel's fields and operations by name.
TEST_F(SteeringWheelTest, FieldsAndOperationsAreReachableByName) {
    SteeringWheel* w = MakeWheel();
    const TypeInfo& type = w->GetType();
    for (const char* field :
         {"steeringWheelTexture", "steeringWheelRect", "steeringWheelCanvasGroup", "eventTrigger", "input",
          "steeringWheelAngle", "steeringWheelMaximumsteerAngle", "steeringWheelResetPosSpeed",
          "steeringWheelCenterDeadZoneRadius", "steeringWheelCenter", "steeringWheelTouchPos",
          "steeringWheelTempAngle", "steeringWheelNewAngle", "steeringWheelPressed", "GetSteeringWheelInput",
          "isSteeringWheelPressed"})
        EXPECT_NE(type.FindField(field), nullptr) << field;
    for (const char* op : {"SteeringWheelInit", "SteeringWheelEventsInit", "SteeringWheelControlling"})
        EXPECT_NE(type.FindOperation(op), nullptr) << op;
    EXPECT_EQ(type.FindField("steeringWheelCenter")->get(w), Value(Vector3(960, 540, 0)));
    ASSERT_TRUE(type.FindField("steeringWheelAngle")->set(w, Value(135.0f)));
    EXPECT_EQ(type.FindField("GetSteeringWheelInput")->get(w), Value(0.5f));
}
