// The keyboard and controller focus: the order it moves in, what it may visit, the keys it takes
// and leaves, and its ring.
#include "UiFixture.h"

#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFocus.h"

TEST(FocusOrder, TheNearestAheadWithASidewaysStepCountingFourTimes) {
    // a settings-like card: a row of three, a wide button under the middle, one far off to the right
    const std::vector<Vector2> c = {
        {100, 500}, {300, 500}, {500, 500}, // 0 1 2
        {300, 300},                         // 3
        {900, 320},                         // 4
    };
    struct {
        int from;
        std::optional<FocusMove> move;
        int to;
    } cases[] = {
        {-1, std::nullopt, 0}, // first: the topmost, then the leftmost
        {0, FocusMove::Right, 1}, {1, FocusMove::Right, 2}, {2, FocusMove::Left, 1},
        {0, FocusMove::Left, -1}, // nothing that way: stay
        {0, FocusMove::Down, 3},  // down and across beats nothing
        {2, FocusMove::Down, 3},  // 200 down and 200 across (1000) beats 180 down and 400 across (1780)
        {3, FocusMove::Right, 4}, // along its own row rather than up a diagonal
        {3, FocusMove::Up, 1},    {4, FocusMove::Up, 2},    {1, FocusMove::Up, -1},
    };
    for (const auto& k : cases)
        EXPECT_EQ(UiFocus::Next(c, k.from, k.move), k.to)
            << "from " << k.from << " move " << (k.move ? static_cast<int>(*k.move) : -1);
}

// A behaviour that notes whether its frame update saw Return go down.
class ReturnReader : public Behaviour {
    PARKYARD_BEHAVIOUR(ReturnReader)
public:
    bool* saw = nullptr;
    void Update() override { *saw = *saw || Input::GetKeyDown(KeyCode::Return); }
};

class FocusTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("canvas");
        top = MakeButton("top", canvas, &clicks[0], {0, 200});
        middle = MakeButton("middle", canvas, &clicks[1], {0, 0});
        bottom = MakeButton("bottom", canvas, &clicks[2], {0, -200});
        Frames(1);
    }
    static void Key(KeyCode key) {
        ScriptedInput::PressKey(key);
        Frames(1);
        ScriptedInput::ReleaseKey(key);
        Frames(1);
    }
    static std::string Focused() {
        Selectable* s = UiFocus::focused();
        return s ? s->gameObject()->name : "none";
    }
    Canvas* canvas = nullptr;
    Button *top = nullptr, *middle = nullptr, *bottom = nullptr;
    int clicks[3] = {0, 0, 0};
};

TEST_F(FocusTest, TheFirstKeyShowsTheRingThenArrowsMoveAndReturnPresses) {
    EXPECT_EQ(Focused(), "none");
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "top"); // shown where it starts, not moved
    Key(KeyCode::DownArrow);
    Key(KeyCode::DownArrow);
    Key(KeyCode::DownArrow); // the last one stays
    EXPECT_EQ(Focused(), "bottom");
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "middle");

    // Return presses it once, and nothing later in the frame sees that Return
    bool laterSawReturn = false;
    GameObject::Create("reader")->AddComponent<ReturnReader>()->saw = &laterSawReturn;
    Key(KeyCode::Return);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_FALSE(laterSawReturn);

    // the controller's d-pad and A do the same
    ScriptedInput::PressPadButton(1, PadButton::DpadDown);
    Frames(1);
    ScriptedInput::ReleasePadButton(1, PadButton::DpadDown);
    ScriptedInput::PressPadButton(1, PadButton::A);
    Frames(1);
    EXPECT_EQ(clicks[2], 1);

    // a finger hides the ring until the next key
    Tap({100, 100});
    EXPECT_EQ(Focused(), "none");
}

TEST_F(FocusTest, OnlyWidgetsAFingerCouldPressAreVisitedAndAVanishedOneHandsOnTheFocus) {
    middle->interactable = false;
    bottom->gameObject()->SetActive(false);
    Key(KeyCode::UpArrow);
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "top");

    // a panel over the lot (a modal's backdrop) with a button of its own
    Canvas* modal = MakeCanvas("modal", 5);
    MakeImage("backdrop", modal, {0, 0}, {1920, 1080});
    int ok = 0;
    MakeButton("ok", modal, &ok, {300, -300});
    Frames(1);
    EXPECT_EQ(Focused(), "ok"); // at once: the covered widget cannot keep it
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "ok");
    Key(KeyCode::Return);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(clicks[0], 0);
}

TEST_F(FocusTest, UnderNoKeyFocusTheKeysAreLeftAlone) {
    canvas->gameObject()->AddComponent<NoKeyFocus>();
    Frames(1);
    ScriptedInput::PressKey(KeyCode::Return);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return)); // still there for whoever drives with it
    ScriptedInput::ReleaseKey(KeyCode::Return);
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "none");
    EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 0);
}

TEST_F(FocusTest, AFocusedSliderTakesLeftAndRightInTenths) {
    top->gameObject()->SetActive(false);
    middle->gameObject()->SetActive(false);
    bottom->gameObject()->SetActive(false);
    Image* track = MakeImage("slider", canvas, {0, 0}, {400, 40});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->SetValueWithoutNotify(0.47f);
    Frames(1);
    Key(KeyCode::RightArrow); // shows the ring
    Key(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    for (int i = 0; i < 8; ++i)
        Key(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(Focused(), "slider");
}

TEST_F(FocusTest, TheRingIsDrawnLastRoundTheFocusedWidget) {
    FocusRingLook look;
    look.color = {1, 0.8f, 0.2f, 1};
    look.gap = 10;
    look.thickness = 4;
    UiFocus::SetRingLook(look);
    Frames(1);
    const size_t plain = gSubmitted.items.size();
    Key(KeyCode::DownArrow);
    ASSERT_EQ(gSubmitted.items.size(), plain + 8); // a thin shadow band and the ring, four sides each
    // the ring's top side: over the top button (200 x 100 at 960, 740; y down: 290 ... 390)
    const auto& side = std::get<UiQuad>(gSubmitted.items[plain + 4]);
    EXPECT_EQ(side.color, look.color);
    EXPECT_FLOAT_EQ(side.rect.x, 860 - 10 - 4);
    EXPECT_FLOAT_EQ(side.rect.y, 290 - 10 - 4);
    EXPECT_FLOAT_EQ(side.rect.width, 200 + 2 * 14);
    EXPECT_FLOAT_EQ(side.rect.height, 4);
}

TEST_F(FocusTest, ReturnFlipsASwitchAndOpensADropDownWhoseItemsTakeTheFocus) {
    for (Button* b : {top, middle, bottom})
        b->gameObject()->SetActive(false);
    Image* track = MakeImage("switch", canvas, {0, 200}, {130, 66});
    auto* toggle = track->gameObject()->AddComponent<Toggle>();
    Image* box = MakeImage("dropdown", canvas, {0, 0}, {400, 80});
    auto* dropdown = box->gameObject()->AddComponent<Dropdown>();
    dropdown->AddOptions(std::vector<std::string>{"LOW", "HIGH"});
    Frames(1);

    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    EXPECT_TRUE(toggle->isOn());
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "dropdown");
    Key(KeyCode::Return);
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(Focused(), "Item 0"); // the list covers the rest, so the focus goes into it
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(Focused(), "dropdown");
}
