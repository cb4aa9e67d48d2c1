// The draw list: what is visible, in which order, where, and in which colour.
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"

namespace {
// Keeps the order of the draw list and passes over text runs, for which get_if returns null.
std::vector<UiQuad> Quads(const UiDrawList& list) {
    std::vector<UiQuad> out;
    for (const auto& item : list.items)
        if (auto* q = std::get_if<UiQuad>(&item)) out.push_back(*q);
    return out;
}
// Quads are told apart by their red channel in these tests.
std::vector<float> Reds(const UiDrawList& list) {
    std::vector<float> out;
    for (const UiQuad& q : Quads(list))
        out.push_back(q.color.r);
    return out;
}
} // namespace

TEST_F(UiTest, CanvasesDrawBySortingOrderThenHierarchy) {
    // Created in the order 5, -1, 0, so drawing in creation order would not give the expected
    // result.
    Canvas* top = MakeCanvas("top", 5);
    Canvas* bottom = MakeCanvas("bottom", -1);
    Canvas* middle = MakeCanvas("middle", 0);
    MakeImage("t", top)->color = {0.9f, 0, 0, 1};
    Image* parent = MakeImage("b1", bottom);
    parent->color = {0.1f, 0, 0, 1};
    MakeImage("b1child", parent->transform())->color = {0.2f, 0, 0, 1};
    MakeImage("b2", bottom)->color = {0.3f, 0, 0, 1};
    MakeImage("m", middle)->color = {0.5f, 0, 0, 1};

    // Runs a real frame and reads the submitted list, unlike the tests below that call
    // UiSystem::BuildDrawList directly. Sorting order -1 comes first with 0.1, its child 0.2 and
    // then the sibling 0.3, followed by 0.5 from order 0 and 0.9 from order 5.
    Frames(1);
    EXPECT_EQ(gSubmitCount > 0, true);
    EXPECT_EQ(Reds(gSubmitted), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f, 0.9f}));
}

TEST_F(UiTest, HiddenWidgetsAreNotDrawn) {
    Canvas* c = MakeCanvas("canvas");
    MakeImage("shown", c)->color = {0.1f, 0, 0, 1};
    MakeImage("inactive", c)->gameObject()->SetActive(false);
    MakeImage("disabled", c)->SetEnabled(false);
    MakeImage("clear", c)->color = Color::Clear();
    Image* empty = MakeImage("emptyFill", c);
    // The fill amount is tested on a Filled image, where an amount of 0 leaves nothing to draw.
    empty->type = Image::Type::Filled;
    empty->SetFillAmount(0);
    Image* under = MakeImage("underInactive", MakeImage("panel", c)->transform());
    // Switches off the panel, not the image under it. The image is itself still active but must
    // vanish with its parent.
    under->gameObject()->transform()->parent()->gameObject()->SetActive(false);
    Canvas* off = MakeCanvas("disabledCanvas");
    MakeImage("onDisabledCanvas", off);
    off->SetEnabled(false);

    UiDrawList list = UiSystem::BuildDrawList();
    EXPECT_EQ(Reds(list), (std::vector<float>{0.1f}));
}

TEST_F(UiTest, QuadsAreInWindowPixelsFromTheTopLeft) {
    // At this window size the canvas scales by 2/3: the offsets 30 and 60 become 20 and 40, and
    // the size 300 by 150 becomes 200 by 100.
    Screen::SetSize(1280, 720);
    Image* img = MakeImage("img", MakeCanvas("canvas"));
    auto* rt = img->rectTransform();
    rt->Set({0, 1}, {0, 1}, {0, 1}, {30, -60}, {300, 150}); // top-left corner, 30 in and 60 down
    rt->SetRotation(30);
    img->sprite = "steering_wheel";
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillOrigin = 1;
    img->SetFillAmount(0.25f);

    std::vector<UiQuad> q = Quads(UiSystem::BuildDrawList());
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].rect.x, 20, 1e-3);
    EXPECT_NEAR(q[0].rect.y, 40, 1e-3);
    EXPECT_NEAR(q[0].rect.width, 200, 1e-3);
    EXPECT_NEAR(q[0].rect.height, 100, 1e-3);
    // The canvas counts y upwards and the quad downwards, so the pivot's y of 1 turns into 0 while
    // its x stays 0.
    EXPECT_NEAR(q[0].pivot.x, 0, 1e-4);
    EXPECT_NEAR(q[0].pivot.y, 0, 1e-4);           // the top edge, counted downwards
    EXPECT_NEAR(q[0].rotationDegrees, -30, 1e-3); // counter-clockwise on screen is negative here
    EXPECT_EQ(q[0].texture, "steering_wheel");
    EXPECT_EQ(q[0].fill, UiFill::Horizontal);
    EXPECT_EQ(q[0].fillOrigin, 1);
    EXPECT_FLOAT_EQ(q[0].fillAmount, 0.25f);
}

TEST_F(UiTest, TextRunsScaleTheirFontWithTheCanvas) {
    Screen::SetSize(1280, 720);
    GameObject* go = MakeObject("label", MakeCanvas("canvas"), {0, 0}, {600, 90});
    auto* t = go->AddComponent<Text>();
    t->text = "LEVEL 3";
    t->fontSize = 48;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::White();
    t->bold = true;
    UiDrawList list = UiSystem::BuildDrawList();
    ASSERT_EQ(list.items.size(), 1u);
    auto* run = std::get_if<UiText>(&list.items[0]);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->text, "LEVEL 3");
    // The same 2/3 scale applies to text: 48 becomes 32, and the width 600 becomes 400. Centred in
    // 1280 pixels, the left edge is at (1280 - 400) / 2 = 440.
    EXPECT_EQ(run->fontSize, 32);
    EXPECT_EQ(run->align, UiAlign::MiddleCenter);
    EXPECT_TRUE(run->bold);
    EXPECT_NEAR(run->rect.x, 440, 1e-3);
    EXPECT_NEAR(run->rect.width, 400, 1e-3);

    t->text.clear();
    // An empty text adds no item at all, not a run with nothing in it.
    EXPECT_TRUE(UiSystem::BuildDrawList().items.empty());
}

TEST_F(UiTest, CanvasGroupsMultiplyAlphaDownTheirBranch) {
    Canvas* c = MakeCanvas("canvas");
    Image* panel = MakeImage("panel", c);
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* inner = MakeImage("inner", panel->transform());
    inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->color = {1, 1, 1, 0.8f};
    std::vector<UiQuad> q = Quads(UiSystem::BuildDrawList());
    ASSERT_EQ(q.size(), 2u);
    // A group also fades the image on its own object, so the panel has 1 * 0.5 = 0.5. The inner
    // image has its own 0.8 times both groups, 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(q[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(q[1].color.a, 0.2f);
}

TEST_F(UiTest, ButtonTintShowsItsState) {
    Canvas* c = MakeCanvas("canvas");
    Button* b = MakeButton("b", c, nullptr);
    // Each state gets a different red value, so that one channel is enough to tell which tint was
    // drawn.
    b->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    b->colors.highlightedColor = {0.8f, 0.8f, 0.8f, 1};
    b->colors.disabledColor = {0.25f, 0.25f, 0.25f, 0.5f};
    // Builds a new list on each call, so it shows changes made since the last one. at(0) throws if
    // nothing was drawn instead of reading past the end.
    auto red = [] { return Quads(UiSystem::BuildDrawList()).at(0).color.r; };

    EXPECT_FLOAT_EQ(red(), 1.0f);
    ScriptedInput::MoveMouse(Centre());
    Frames(1);
    EXPECT_FLOAT_EQ(red(), 0.8f);
    // The mouse still rests on the button, so this also shows that the pressed tint wins over the
    // highlighted one.
    ScriptedInput::PressFinger(1, Centre());
    Frames(1);
    EXPECT_FLOAT_EQ(red(), 0.5f);
    ScriptedInput::ReleaseFinger(1, Centre());
    // The mouse has to leave too; left over the button after the release, it would keep the
    // highlighted 0.8 and not give 1.0.
    ScriptedInput::MoveMouse({10, 10});
    Frames(1);
    EXPECT_FLOAT_EQ(red(), 1.0f);
    // No frame runs between this change and the check, so the tint must follow the flag when the
    // list is built.
    b->interactable = false;
    EXPECT_FLOAT_EQ(red(), 0.25f);
    b->interactable = true;
    // The button's own flag is true again, and the group on the canvas above it must still disable
    // it.
    c->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FLOAT_EQ(red(), 0.25f);
}

TEST_F(UiTest, FillAmountStaysWithinZeroAndOne) {
    Image* img = MakeImage("bar", MakeCanvas("canvas"));
    struct {
        float in, kept;
    } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f},          {0.25f, 0.25f},    {1.0f, 1.0f},
                 {1.5f, 1.0f},  {10000 / 20.0f, 1.0f}, {-INFINITY, 0.0f}, {INFINITY, 1.0f}};
    for (auto c : cases) {
        img->SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(img->fillAmount(), c.kept) << c.in;
    }
    EXPECT_FALSE(Log::Contains("not a number"));
    // NaN compares false with every number, so an ordinary range comparison does not catch it. It
    // has to be stored as 0 and logged, and it comes after the loop so that its log entry cannot
    // spoil the check above.
    img->SetFillAmount(NAN);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.0f);
    EXPECT_TRUE(Log::Contains("not a number"));
    // the type table writes through the same clamp
    const FieldInfo* f = img->GetType().FindField("fillAmount");
    ASSERT_NE(f, nullptr);
    // The setter reports success even though 3 is cut to 1. The amount was 0 after the NaN, so
    // reading 1 proves that the write arrived.
    EXPECT_TRUE(f->set(img, Value(3.0f)));
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
}
