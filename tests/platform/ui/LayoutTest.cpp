// Rectangle layout: anchors, pivots, sizes, turns and scales against the reference resolution.
#include "UiFixture.h"

#include <functional>

namespace {

// Compares the four numbers within a hundredth of a pixel, since scaling and turning leave small
// rounding errors. The label goes into each failure because one loop runs the whole table.
void ExpectRect(const Rect& r, Rect want, const std::string& label) {
    EXPECT_NEAR(r.x, want.x, 0.01f) << label;
    EXPECT_NEAR(r.y, want.y, 0.01f) << label;
    EXPECT_NEAR(r.width, want.width, 0.01f) << label;
    EXPECT_NEAR(r.height, want.height, 0.01f) << label;
}

// One row of the table: build receives a new canvas, places its objects under it and returns the
// rectangle to be measured.
struct LayoutCase {
    const char* name;
    int screenW, screenH;
    std::function<RectTransform*(Canvas*)> build;
    Rect screen; // pixels, bottom-left origin
};

} // namespace

TEST_F(UiTest, RectanglesResolveAgainstParentsAndScaleWithTheWindow) {
    const LayoutCase cases[] = {
        {"centred",
         1920,
         1080,
         [](Canvas* c) {
             return MakeObject("w", c, {0, 0}, {200, 100})->GetComponent<RectTransform>();
         },
         {860, 490, 200, 100}},
        {"offset from centre",
         1920,
         1080,
         [](Canvas* c) {
             // The centre moves to (1060, 500), and half the size comes off: 1060 - 100 = 960 and
             // 500 - 50 = 450.
             return MakeObject("w", c, {100, -40}, {200, 100})->GetComponent<RectTransform>();
         },
         {960, 450, 200, 100}},
        {"bottom-left corner",
         1920,
         1080,
         [](Canvas* c) {
             auto* rt = MakeObject("w", c)->GetComponent<RectTransform>();
             rt->Set({0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60});
             return rt;
         },
         {10, 20, 50, 60}},
        {"stretched with margins",
         1920,
         1080,
         [](Canvas* c) {
             auto* rt = MakeObject("w", c)->GetComponent<RectTransform>();
             rt->Stretch(10);
             return rt;
         },
         {10, 10, 1900, 1060}},
        {"child in a parent's top-right corner",
         1920,
         1080,
         [](Canvas* c) {
             GameObject* parent = MakeObject("p", c, {0, 0}, {400, 400});
             auto* rt = MakeObject("w", parent->transform())->GetComponent<RectTransform>();
             // The parent spans 760 to 1160 across and 340 to 740 up. With its own top-right
             // corner pinned to that corner, the child starts at 1160 - 50 = 1110 and 740 - 50 =
             // 690.
             rt->Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
             return rt;
         },
         {1110, 690, 50, 50}},
        {"through an object without a rectangle",
         1920,
         1080,
         [](Canvas* c) {
             // The object in between has no rectangle, so the child must resolve as if it sat
             // directly under the canvas.
             GameObject* plain = GameObject::Create("plain", c->transform());
             return MakeObject("w", plain->transform(), {0, 0}, {200, 100})->GetComponent<RectTransform>();
         },
         {860, 490, 200, 100}},
        {"two thirds on a 1280 x 720 window",
         1280,
         720,
         [](Canvas* c) {
             return MakeObject("w", c, {150, 0}, {300, 150})->GetComponent<RectTransform>();
         },
         {640 - 100 + 100, 360 - 50, 200, 100}},
        {"turned a quarter",
         1920,
         1080,
         [](Canvas* c) {
             auto* rt = MakeObject("w", c, {0, 0}, {200, 100})->GetComponent<RectTransform>();
             // For a turned rectangle, screenRect is the upright box around it: 200 x 100 becomes
             // 100 x 200 about the same centre.
             rt->SetRotation(90);
             return rt;
         },
         {910, 440, 100, 200}},
        {"scaled by its transform",
         1920,
         1080,
         [](Canvas* c) {
             auto* rt = MakeObject("w", c, {0, 0}, {100, 100})->GetComponent<RectTransform>();
             rt->transform()->SetLocalScale({2, 2, 1});
             return rt;
         },
         {860, 440, 200, 200}},
        {"inside a scaled parent",
         1920,
         1080,
         [](Canvas* c) {
             GameObject* parent = MakeObject("p", c, {0, 0}, {400, 400});
             // The parent's scale shrinks the child's offset as well as its size: 100 across
             // becomes 50, and 100 x 100 becomes 50 x 50.
             parent->transform()->SetLocalScale({0.5f, 0.5f, 1});
             return MakeObject("w", parent->transform(), {100, 0}, {100, 100})->GetComponent<RectTransform>();
         },
         {960 + 50 - 25, 540 - 25, 50, 50}},
    };
    for (const LayoutCase& c : cases) {
        // Each case starts from a reset engine, so no canvas from the case before takes part.
        Engine::Reset();
        Screen::SetSize(c.screenW, c.screenH);
        RectTransform* rt = c.build(MakeCanvas("canvas"));
        ExpectRect(rt->screenRect(), c.screen, c.name);
        Vector3 pivot = rt->position();
        // In the two corner cases the pivot lies exactly on the rectangle's edge, so edge points
        // have to count as inside.
        EXPECT_TRUE(rt->ContainsScreenPoint({pivot.x, pivot.y})) << c.name;
    }
}

// The blend is a geometric mean of the two ratios. At 2560 x 1080 they are 1.3333 and 1, giving
// the root 1.1547, where a plain average would give 1.1667.
TEST_F(UiTest, CanvasScaleBlendsWidthAndHeight) {
    Canvas* c = MakeCanvas("canvas");
    struct {
        int w, h;
        float scale;
    } cases[] = {{1920, 1080, 1.0f},
                 {1280, 720, 2.0f / 3.0f},
                 {3840, 2160, 2.0f},
                 {2560, 1080, 1.1547f},
                 {1080, 1080, 0.75f}};
    for (auto k : cases) {
        Screen::SetSize(k.w, k.h);
        EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-3f) << k.w << "x" << k.h;
        // Whatever the scale, the canvas itself must still cover the window exactly.
        Rect full = c->GetComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(full.width, static_cast<float>(k.w), 0.01f);
        EXPECT_NEAR(full.height, static_cast<float>(k.h), 0.01f);
    }
    // At 0 the width alone decides, so the height ratio of 1 no longer pulls the scale down.
    c->matchWidthOrHeight = 0.0f;
    Screen::SetSize(2560, 1080);
    EXPECT_NEAR(c->scaleFactor(), 2560.0f / 1920.0f, 1e-4f);

    // expanded, the whole reference rectangle fits: a long phone scales by its height, a tablet by its width
    c->expand = true;
    // The smaller ratio wins, even though matchWidthOrHeight is still 0: 2532 x 1170 gives 1.319
    // by width and 1.083 by height, so the height is used.
    struct {
        int w, h;
        float scale;
    } fits[] = {{1280, 720, 2.0f / 3.0f}, {2532, 1170, 1170.0f / 1080.0f}, {2048, 1536, 2048.0f / 1920.0f}};
    for (auto k : fits) {
        Screen::SetSize(k.w, k.h);
        EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-4f) << k.w << "x" << k.h;
        EXPECT_LE(1920.0f * c->scaleFactor(), static_cast<float>(k.w) + 0.01f);
        EXPECT_LE(1080.0f * c->scaleFactor(), static_cast<float>(k.h) + 0.01f);
    }
}

TEST_F(UiTest, TurnedRectangleHitsFollowTheTurn) {
    // a long thin bar turned by 45 degrees: its unturned corner area is empty
    auto* rt = MakeObject("bar", MakeCanvas("canvas"), {0, 0}, {400, 20})->GetComponent<RectTransform>();
    rt->SetRotation(45);
    EXPECT_NEAR(rt->rotation(), 45.0f, 1e-3f);
    // This point is about 141 along the bar from its centre, within the half length of 200.
    EXPECT_TRUE(rt->ContainsScreenPoint({960 + 100, 540 + 100}));
    // Unturned, the bar would reach 200 to the right and cover this point. Turned, the point is
    // about 106 off the bar's axis, far beyond the half thickness of 10.
    EXPECT_FALSE(rt->ContainsScreenPoint({960 + 150, 540}));
    // This one lies inside the upright box around the turned bar, which reaches about 148 each
    // way, so a test against screenRect alone would wrongly accept it. So would a turn in the
    // opposite direction.
    EXPECT_FALSE(rt->ContainsScreenPoint({960 - 100, 540 + 100}));
}
