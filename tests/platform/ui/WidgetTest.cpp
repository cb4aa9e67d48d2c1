// Buttons bound to named operations, sliders and drop-downs: values kept in range, callbacks only on
// change, and the finger paths that set them.
#include "UiFixture.h"

#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {
// Checks that buttons, sliders, toggles and drop-downs change state and tell their callbacks at
// the right moments. Values are set both by direct calls and by scripted fingers, and the results
// show up in the widget, in its linked parts such as a fill, knob or caption, and in recorded
// calls. ClickTarget records operations bound by name, while listeners write to local counters and
// lists. Setters that notify are expected to report only real changes; the WithoutNotify ones
// update the widget and its linked parts silently.
ClickTarget* MakeTarget() {
    return GameObject::Create("controller")->AddComponent<ClickTarget>();
}
} // namespace

TEST_F(UiTest, ButtonRunsItsBoundOperationsThenListeners) {
    ClickTarget* controller = MakeTarget();
    std::vector<std::string> order;
    // No click counter is passed, so the button begins without a listener and has only what is
    // added below.
    Button* b = MakeButton("StartGame", MakeCanvas("canvas"), nullptr);
    b->onClick.AddOperation(controller, "StartGame", 3);
    b->onClick.AddOperation(controller, "Ping");
    int id = b->onClick.AddListener([&] { order.push_back("listener"); });
    Tap(Centre());
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"StartGame 3", "Ping"}));
    EXPECT_EQ(order.size(), 1u);

    b->onClick.RemoveListener(id);
    // The two kinds are kept apart: the second tap runs both operations again, making four calls,
    // while the listener's count stays at one.
    b->onClick.RemoveAllListeners(); // keeps the wired operations
    Tap(Centre());
    EXPECT_EQ(controller->calls.size(), 4u);
    EXPECT_EQ(order.size(), 1u);
}

// Bad wiring shows up at two moments: an unknown name or a null target is logged while it is being
// added, a target that has vanished only when the click comes.
TEST_F(UiTest, BadButtonWiringLogsAndCarriesOn) {
    ClickTarget* controller = MakeTarget();
    Button* b = MakeButton("b", MakeCanvas("canvas"), nullptr);
    b->onClick.AddOperation(controller, "NoSuchThing");
    EXPECT_TRUE(Log::Contains("no operation 'NoSuchThing'"));
    b->onClick.AddOperation(nullptr, "Ping");
    EXPECT_TRUE(Log::Contains("no target"));
    b->onClick.AddOperation(controller, "Ping");
    Object::Destroy(controller->gameObject());
    // Lets the destruction take effect before the tap, so that the binding is left without its
    // target.
    Frames(1);
    Tap(Centre());
    EXPECT_TRUE(Log::Contains("target of 'Ping' is gone"));
}

// Of the notifying calls with numbers, three report: 0.5, then 1.7 cut to 1.0, then -3 cut to 0.0.
// Repeating 0.5 or 1.0 changes nothing and stays silent.
TEST_F(UiTest, SliderKeepsItsValueInRangeAndReportsOnlyChanges) {
    ClickTarget* controller = MakeTarget();
    GameObject* go = MakeObject("soundSlider", MakeCanvas("canvas"), {0, 0}, {1000, 40});
    auto* slider = go->AddComponent<Slider>();
    GameObject* fill = MakeObject("Fill", go->transform());
    slider->fillRect = fill->GetComponent<RectTransform>();
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->onValueChanged.AddOperation(controller, "SetVolume"); // receives the slider's value

    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(1.7f);
    slider->SetValue(1.0f);
    slider->SetValue(-3.0f);
    slider->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // The fill shows the value through its right anchor, so it follows a silent change as well.
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 0.25f);
    EXPECT_EQ(controller->calls.front(), "SetVolume 0.500000");
    // NaN has no nearest value in the range, so it is refused and the old value stays.
    slider->SetValue(NAN);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_TRUE(Log::Contains("not a number"));
}

// The slider is 1000 wide and starts at x = 460, so each pixel along it is worth 0.001.
TEST_F(UiTest, SliderFollowsTheFinger) {
    GameObject* go = MakeObject("musicSlider", MakeCanvas("canvas"), {0, 0}, {1000, 40});
    auto* slider = go->AddComponent<Slider>();
    // The slider's own object has no image, so the press lands on this child and has to reach the
    // slider above it.
    MakeImage("Background", go->transform(), {0, 0}, {1000, 40}); // what the finger hits
    int changes = 0;
    slider->onValueChanged.AddListener([&](float) { ++changes; });

    ScriptedInput::PressFinger(1, {460 + 250, 540}); // a quarter along
    Frames(1);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    // Three pixels, a move too small to start a drag on an ordinary trigger, must already change
    // the value to 0.253.
    ScriptedInput::MoveFinger(1, {460 + 253, 540}); // drags at once, without a threshold
    Frames(1);
    EXPECT_NEAR(slider->value(), 0.253f, 1e-4);
    // The press keeps hold of the slider outside its area; the position past the right end at 1460
    // is cut to 1.
    ScriptedInput::MoveFinger(1, {1900, 700}); // past the end, off the slider
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    ScriptedInput::ReleaseFinger(1, {1900, 700});
    Frames(1);
    // One each for 0.25, 0.253 and 1.0; lifting the finger in the same place adds none.
    EXPECT_EQ(changes, 3);

    slider->interactable = false;
    // Would set 0.5 if the slider still took input.
    Tap({460 + 500, 540});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(UiTest, ToggleFlipsOnEachTapAndReportsOnlyChanges) {
    ClickTarget* controller = MakeTarget();
    Image* back = MakeImage("recordingToggle", MakeCanvas("canvas"), {0, 0}, {160, 80});
    auto* toggle = back->gameObject()->AddComponent<Toggle>();
    GameObject* knob = MakeObject("Checkmark", back);
    toggle->graphic = knob;
    toggle->onValueChanged.AddOperation(controller, "SetRecording"); // receives the new state
    // The knob is compared with the starting state after one frame, before anything has been
    // switched.
    Frames(1);
    EXPECT_FALSE(knob->activeSelf()); // off from the start, so the knob hides

    Tap(Centre());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(knob->activeSelf());
    Tap(Centre());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(knob->activeSelf());

    toggle->SetIsOn(false); // no change, no call
    // Silent for the operation, but the knob still has to follow.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(knob->activeSelf());
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"SetRecording on", "SetRecording off"}));

    toggle->interactable = false;
    // The toggle was set on just above, so a tap that got through would show as off.
    Tap(Centre());
    EXPECT_TRUE(toggle->isOn());
    Tap({100, 100}); // off the switch
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(controller->calls.size(), 2u);
}

// A drop-down with four options and a caption, its reported indexes gathered in seen. The list's
// items are found by object name and tapped like any other widget.
class DropdownTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* go = MakeObject("dropdownButton", MakeCanvas("canvas"), {0, 300}, {400, 80});
        go->AddComponent<Image>();
        dropdown = go->AddComponent<Dropdown>();
        GameObject* label = MakeObject("Label", go->transform(), {0, 0}, {380, 70});
        dropdown->captionText = label->AddComponent<Text>();
        dropdown->AddOptions(std::vector<std::string>{"Low", "High", "Very High", "Ultra"});
        // Added after the options, so seen holds only what the tests themselves cause.
        dropdown->onValueChanged.AddListener([this](int v) { seen.push_back(v); });
    }
    // Gives (-1, -1), a point off the screen, when the item is missing or not shown, so a tap
    // there picks nothing and the test's own checks fail instead. Call it only once the list is
    // open.
    Vector2 ItemCentre(int i) {
        std::string why;
        GameObject* item = GameObject::Find("Item " + std::to_string(i));
        if (!item) return {-1, -1};
        return EventSystem::ScreenCentreOf(item, why).value_or(Vector2(-1, -1));
    }
    Dropdown* dropdown = nullptr;
    std::vector<int> seen;
    // The drop-down's centre: 300 above the screen's centre at 540.
    Vector2 at{960, 840};
};

// Index 0 is already chosen, so setting it is silent. Then 2 reports once, and 9 is cut to 3 and
// reports that, not the number asked for.
TEST_F(DropdownTest, ValueReportsOnlyWhenTheIndexChanges) {
    EXPECT_EQ(dropdown->captionText->text, "Low");
    dropdown->SetValue(0);
    dropdown->SetValue(2);
    dropdown->SetValue(2);
    dropdown->SetValue(9); // kept at the last option
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(dropdown->value(), 1);
    // The caption follows the silent change too.
    EXPECT_EQ(dropdown->captionText->text, "High");
    EXPECT_TRUE(Log::Contains("option 9 of 4 does not exist"));
}

TEST_F(DropdownTest, PickingFromTheOpenListSelectsAndCloses) {
    Tap(at);
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_NE(GameObject::Find("Dropdown List"), nullptr);
    Tap(ItemCentre(2));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(dropdown->captionText->text, "Very High");
    // The list counts as closed at once, but its object may take until the end of the frame to go.
    Frames(1);
    EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr);

    // the same option again changes nothing
    Tap(at);
    // The list was opened anew, so the item is looked up again rather than reusing the earlier
    // point.
    Tap(ItemCentre(2));
    EXPECT_EQ(seen, (std::vector<int>{2}));

    // tapping beside the list closes it without a choice
    Tap(at);
    ASSERT_TRUE(dropdown->IsExpanded());
    // Far from the list and the drop-down; the choice of 2 has to survive the closing.
    Tap({100, 100});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
}

TEST_F(DropdownTest, TheOpenListCoversEverythingElse) {
    int clicks = 0;
    // A button as big as the screen on a canvas of order 100, so the open list has to sort above
    // even that.
    MakeButton("over", MakeCanvas("front", 100), &clicks, {0, 0}, {1920, 1080});
    dropdown->SetValueWithoutNotify(0);
    // the front canvas swallows taps until the list opens above it
    Tap(at);
    EXPECT_EQ(clicks, 1);
    // Opened by a call, since the front button keeps taps from reaching the drop-down.
    dropdown->Show();
    Frames(1);
    Tap(ItemCentre(3));
    // Still one: the item took this tap and nothing passed through to the button.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, (std::vector<int>{3}));
}

TEST_F(DropdownTest, HidingTheDropdownClosesItsList) {
    dropdown->Show();
    ASSERT_TRUE(dropdown->IsExpanded());
    dropdown->gameObject()->SetActive(false);
    // Closed within the SetActive call itself, before any frame runs; otherwise the list would
    // stay up without its owner.
    EXPECT_FALSE(dropdown->IsExpanded());
    Frames(1);
    EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr);
}
