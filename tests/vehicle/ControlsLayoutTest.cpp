// The on-screen controls' size and hand: the stored settings kept in range, the places they give,
// a layout applied again and again, and the settings panel's minus, plus and switch.
#include "VehicleFixture.h"
#include "core/ProgressKeys.h"
#include "vehicle/OnScreenControlsLayout.h"
#include "vehicle/SettingsManager.h"
#include "vehicle/SteeringWheel.h"

#include "platform/storage/ProgressStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace {

// Follows the size and hand settings from the store to the places of the controls on screen. The
// fixture opens a temporary store and can build a play panel with one pedal and one steering wheel
// under a layout. Tests write settings, let the layout apply them and compare anchors, offsets,
// scales and the wheel's centre with worked numbers. The layout applies the stored settings when
// it starts, so they must be stored before MakePanel to count from the first frame. The stepping
// and placing functions are also tested alone, without a scene.
class ControlsLayoutTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        ASSERT_TRUE(ProgressStore::OpenTemporary());
        UiSystem::Install();
        EventSystem::Reset();
        Screen::SetSize(1920, 1080); // one pixel per reference unit
    }
    void TearDown() override {
        ProgressStore::Close();
        // The event system outlives a single test, so it is reset on the way out as well as on the
        // way in.
        EventSystem::Reset();
        VehicleTest::TearDown();
    }
    // A play panel with a pedal at the bottom right and a wheel at the bottom left.
    OnScreenControlsLayout* MakePanel() {
        OnScreenControlsLayout* layout = Build([this] {
            auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
            GameObject* panel = GameObject::Create("playPanel", canvas->transform());
            panel->AddComponent<RectTransform>()->Stretch();
            auto* l = panel->AddComponent<OnScreenControlsLayout>();
            pedal = Control("gasButton", panel, {1, 0}, {-170, 185}, {160, 270});
            wheelRect = Control("steeringWheel", panel, {0, 0}, {300, 220}, {340, 340});
            wheelRect->gameObject()->AddComponent<Image>();
            wheelRect->gameObject()->AddComponent<CanvasGroup>();
            wheel = wheelRect->gameObject()->AddComponent<SteeringWheel>();
            // The layout moves the controls in this list; both are set before the frame below
            // starts it and records their standard places.
            l->controls = {pedal, wheelRect};
            return l;
        });
        Frames(1);
        return layout;
    }
    static RectTransform* Control(const std::string& name, GameObject* panel, Vector2 anchor, Vector2 offset,
                                  Vector2 size) {
        auto* rt = GameObject::Create(name, panel->transform())->AddComponent<RectTransform>();
        // With both anchors at one point the control does not stretch with its parent: the offset
        // is measured from that corner and the size is taken as it is.
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = offset;
        rt->sizeDelta = size;
        return rt;
    }
    static void Store(int percent, int leftHanded) {
        ProgressStore::SetInt(keys::ControlsScale, percent);
        ProgressStore::SetInt(keys::ControlsLeftHanded, leftHanded);
    }
    RectTransform* pedal = nullptr;
    RectTransform* wheelRect = nullptr;
    SteeringWheel* wheel = nullptr;
};

} // namespace

TEST_F(ControlsLayoutTest, StoredSettingsOutsideTheirRangeAreKeptInItWithALogLine) {
    EXPECT_EQ(StoredControlsScale(), 100); // absent: the default
    EXPECT_FALSE(StoredLeftHanded());
    // Both ends, 80 and 130, are in range and pass without a log line. Outside them the nearer end
    // is read, so a stored 0 gives 80 and not the default of 100.
    struct {
        int stored, read;
        bool logged;
    } scales[] = {{80, 80, false},  {130, 130, false}, {110, 110, false}, {79, 80, true},
                  {500, 130, true}, {-5, 80, true},    {0, 80, true}};
    for (const auto& c : scales) {
        // The log is emptied for each case, or a line from an earlier one would satisfy the check.
        Log::Clear();
        ProgressStore::SetInt(keys::ControlsScale, c.stored);
        EXPECT_EQ(StoredControlsScale(), c.read) << c.stored;
        EXPECT_EQ(Log::Contains("CONTROLS_SCALE holds " + std::to_string(c.stored)), c.logged) << c.stored;
    }
    // Only 0 and 1 pass without a line. Of the others, 2 reads as left-handed and -1 as
    // right-handed.
    struct {
        int stored;
        bool read, logged;
    } hands[] = {{0, false, false}, {1, true, false}, {2, true, true}, {-1, false, true}};
    for (const auto& c : hands) {
        Log::Clear();
        ProgressStore::SetInt(keys::ControlsLeftHanded, c.stored);
        EXPECT_EQ(StoredLeftHanded(), c.read) << c.stored;
        EXPECT_EQ(Log::Contains("CONTROLS_LEFT_HANDED holds"), c.logged) << c.stored;
    }
}

TEST(ControlsScaleStep, TensWithinTheRange) {
    // From 125 a step up would reach 135 and is held at 130. A start of 300 is brought into range
    // before the step, so stepping down gives 120, not 130.
    struct {
        int from, direction, to;
    } cases[] = {{100, 1, 110}, {100, -1, 90}, {130, 1, 130}, {80, -1, 80}, {125, 1, 130}, {300, -1, 120}};
    for (const auto& c : cases)
        EXPECT_EQ(ControlsScaleStep(c.from, c.direction), c.to) << c.from << " " << c.direction;
}

TEST(PlaceControl, GrowsFromItsCornerAndMirrorsForTheLeftHand) {
    const ControlPlace gas{{1, 0}, {-170, 185}, 1};
    const ControlPlace steer{{0, 0}, {170, 170}, 1};
    // Size scales the offset along with the control: at 130 percent -170, 185 becomes -221, 240.5,
    // so the gap to the corner grows in step. The left hand turns anchor x into 1 - x and flips
    // the sign of the offset's x; y is left alone.
    struct {
        ControlPlace standard;
        int percent;
        bool left;
        ControlPlace out;
    } cases[] = {
        {gas, 100, false, gas},
        {gas, 130, false, {{1, 0}, {-221, 240.5f}, 1.3f}},
        {gas, 80, false, {{1, 0}, {-136, 148}, 0.8f}},
        {gas, 100, true, {{0, 0}, {170, 185}, 1}},
        {steer, 130, true, {{1, 0}, {-221, 221}, 1.3f}},
        {{{0.5f, 0}, {40, 100}, 1}, 100, true, {{0.5f, 0}, {-40, 100}, 1}}, // the middle stays the middle
    };
    for (const auto& c : cases) {
        ControlPlace p = PlaceControl(c.standard, c.percent, c.left);
        EXPECT_EQ(p.anchor, c.out.anchor) << c.percent << c.left;
        // The offsets are products of floats, hence the tolerance; the anchors are compared
        // exactly.
        EXPECT_NEAR(p.offset.x, c.out.offset.x, 1e-3f) << c.percent << c.left;
        EXPECT_NEAR(p.offset.y, c.out.offset.y, 1e-3f) << c.percent << c.left;
        EXPECT_FLOAT_EQ(p.scale, c.out.scale) << c.percent << c.left;
    }
}

TEST_F(ControlsLayoutTest, EachApplyStartsFromTheStandardPlacesAndTheWheelFollowsItsImage) {
    // Stored first, so the frame inside MakePanel already places the controls at 130 percent for
    // the left hand.
    Store(130, 1);
    OnScreenControlsLayout* layout = MakePanel();
    EXPECT_EQ(pedal->anchorMin, Vector2(0, 0));
    // 170 times 1.3 is 221, now counted from the left edge.
    EXPECT_NEAR(pedal->anchoredPosition.x, 221, 1e-3f);
    EXPECT_FLOAT_EQ(pedal->transform()->localScale().x, 1.3f);
    // The wheel's 300 grows to 390 and is measured from the right edge of the 1920 pixel screen,
    // which puts its centre at 1530.
    EXPECT_NEAR(wheel->steeringWheelCenter.x, 1920 - 390, 1e-3f);

    // applied again and again, the places never compound
    Store(80, 0);
    // Each call works from the recorded standard place: 170 times 0.8 is 136. Scaling the current
    // 221 would give 176.8 after one call and less after two.
    layout->Apply();
    layout->Apply();
    EXPECT_EQ(pedal->anchorMin, Vector2(1, 0));
    EXPECT_NEAR(pedal->anchoredPosition.x, -136, 1e-3f);
    EXPECT_FLOAT_EQ(pedal->transform()->localScale().x, 0.8f);
    // the wheel turns about its new centre at once
    EXPECT_NEAR(wheel->steeringWheelCenter.x, 240, 1e-3f);
    // The standard height of 220 times 0.8 gives 176.
    EXPECT_NEAR(wheel->steeringWheelCenter.y, 176, 1e-3f);
}

TEST_F(ControlsLayoutTest, TheSettingsPanelStepsAndSwitchesAndARunAppliesAtOnce) {
    OnScreenControlsLayout* layout = MakePanel();
    // Makes a settings panel for the menu or for a run; the flag decides whether a change also
    // reaches the layout at once.
    auto make = [](bool inRun) {
        return Build([inRun] {
            auto* s = GameObject::Create("settingsPanel")->AddComponent<SettingsManager>();
            s->isGamePlayScene = inRun;
            s->controlsScaleLabel = GameObject::Create("controlsScaleLabel")->AddComponent<Text>();
            s->leftHandedToggle = GameObject::Create("leftHandedToggle")->AddComponent<Toggle>();
            // The handler is bound by its name, so the string must follow the method if that is
            // renamed.
            s->leftHandedToggle->onValueChanged.AddOperation(s,
                                                             "OnToggle_LeftHanded"); // as the panel wires it
            return s;
        });
    };
    // 150 is above the range and reads as 130, so the label shows that and the step down starts
    // from it, giving 120 and not 140.
    ProgressStore::SetInt(keys::ControlsScale, 150);
    SettingsManager* menu = make(false);
    Frames(1);
    EXPECT_EQ(menu->controlsScaleLabel->text, "130%"); // the stored value as the game reads it
    menu->DecreaseControlsScale();
    EXPECT_EQ(ProgressStore::GetInt(keys::ControlsScale, 0), 120);
    EXPECT_EQ(menu->controlsScaleLabel->text, "120%");
    // Setting the toggle fires its changed event, which is what writes the 1 to the store.
    menu->leftHandedToggle->SetIsOn(true);
    EXPECT_EQ(ProgressStore::GetInt(keys::ControlsLeftHanded, 0), 1);
    EXPECT_EQ(pedal->anchorMin, Vector2(1, 0)) << "the menu's choice waits for the next run";

    SettingsManager* inRun = make(true);
    Frames(1);
    // The new panel takes its switch from the store, where the menu's panel left it.
    EXPECT_TRUE(inRun->leftHandedToggle->isOn());
    // One step from the stored 120 gives 130. Applying reads both settings, so the left hand
    // chosen in the menu reaches the pedal now too.
    inRun->IncreaseControlsScale();
    EXPECT_EQ(layout->percent(), 130);
    EXPECT_TRUE(layout->leftHanded());
    EXPECT_EQ(pedal->anchorMin, Vector2(0, 0));
    inRun->leftHandedToggle->SetIsOn(false); // the switch flipped
    EXPECT_EQ(pedal->anchorMin, Vector2(1, 0));
}
