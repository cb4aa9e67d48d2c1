// The renderer interface without a window: interface lists reach the null renderer in order and
// are dropped when there is no renderer; quality levels refuse values outside the table.
#include "RenderFixture.h"

#include "platform/render/NullRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/TextRasterizer.h"

#include <SDL.h>

namespace {
// Each string becomes one text item in the given order; the other fields keep their defaults,
// since the test tells items apart by their text.
UiDrawList ListOf(std::initializer_list<std::string> texts) {
    UiDrawList list;
    for (const std::string& t : texts) {
        UiText item;
        item.text = t;
        list.items.push_back(item);
    }
    return list;
}
// std::get throws if the item is not text, and the index is not checked here, so the caller
// asserts the list size first.
std::string TextAt(const std::vector<UiDrawItem>& items, size_t i) {
    return std::get<UiText>(items[i]).text;
}
} // namespace

TEST_F(RenderTest, SubmittedListsAreDrawnInOrderOncePerFrame) {
    // The list is discarded and not kept for later: if it were, the first frame would show four
    // items instead of three.
    SubmitUiDrawList(ListOf({"dropped"})); // no renderer yet
    NullRenderer renderer;
    // The engine receives a pointer to a local, so the renderer is removed again at the end,
    // before it goes out of scope and before TearDown resets the engine.
    Engine::Get().AddModule(&renderer);
    SubmitUiDrawList(ListOf({"widgets", "more widgets"}));
    SubmitUiDrawList(ListOf({"overlay"}));
    Engine::Get().RunFrames(1);
    // Two lists of two and one items arrive as a single list of three, in the order of submission.
    // The assert stops the test before the indexed reads if any are missing.
    ASSERT_EQ(renderer.lastUi().size(), 3u);
    EXPECT_EQ(TextAt(renderer.lastUi(), 0), "widgets");
    EXPECT_EQ(TextAt(renderer.lastUi(), 2), "overlay");

    Engine::Get().RunFrames(1);
    EXPECT_TRUE(renderer.lastUi().empty()) << "a frame without submissions draws no interface";
    EXPECT_EQ(renderer.framesRendered(), 2);
    Engine::Get().RemoveModule(&renderer);
}

TEST(CoveringItemTest, OnlyAnOpaquePlainQuadOverTheWholeWindowHidesWhatLiesBelow) {
    auto quad = [](UiRect r) {
        UiQuad q;
        q.rect = r;
        q.color = {0.05f, 0.07f, 0.11f, 1};
        return q;
    };
    const UiRect whole{0, 0, 1280, 720};
    UiQuad seeThrough = quad(whole);
    // Even slightly below full alpha, what lies underneath would still show through.
    seeThrough.color.a = 0.99f;
    UiQuad sprite = quad(whole);
    sprite.texture = "panel_rounded";
    UiQuad turned = quad(whole);
    turned.rotationDegrees = 90;
    UiQuad halfFilled = quad(whole);
    halfFilled.fill = UiFill::Horizontal;
    halfFilled.fillAmount = 0.5f;
    // Copied from the half-filled quad, so it keeps the horizontal fill mode. This shows that it
    // is the amount that disqualifies a quad, not the mode.
    UiQuad fullyFilled = halfFilled;
    fullyFilled.fillAmount = 1.0f;
    UiText title;
    title.rect = whole;
    struct Case {
        const char* what;
        std::vector<UiDrawItem> items;
        // The expected value is the index of the last item that hides everything below it. In "the
        // last of two" items 0 and 2 both cover the window, and 2 is wanted because later items
        // lie on top. The quad starting at y = 1 fails although it reaches past 720, as the row at
        // y = 0 stays open.
        size_t covering; // 99: none
    } cases[] = {
        {"nothing submitted", {}, 99},
        {"a stretched panel", {quad({10, 10, 200, 60}), quad(whole), quad({10, 10, 200, 60})}, 1},
        {"larger than the window", {quad({-5, -5, 1300, 730})}, 0},
        {"the last of two", {quad(whole), title, quad(whole), title}, 2},
        {"fully filled", {fullyFilled}, 0},
        {"a pixel short on the right", {quad({0, 0, 1279, 720})}, 99},
        {"a pixel short at the bottom", {quad({0, 1, 1280, 720})}, 99},
        {"see-through", {seeThrough}, 99},
        {"a sprite may have clear pixels", {sprite}, 99},
        {"rotated", {turned}, 99},
        {"cut by its fill", {halfFilled}, 99},
        {"text covers nothing", {title}, 99},
    };
    for (const Case& c : cases) {
        size_t got = CoveringItem(c.items, 1280, 720);
        // CoveringItem reports "none" as the number of items, which differs from case to case, so
        // it is mapped to 99 before comparing.
        EXPECT_EQ(got == c.items.size() ? 99 : got, c.covering) << c.what;
    }
}

TEST(QualitySettingsTest, LevelsOutsideTheTableAreRefused) {
    ASSERT_EQ(QualitySettings::names().size(), 6u);
    // A known valid level is set first, so a refused call can be recognised by the level still
    // being 5. The values -1 and 6 are the nearest ones outside the range 0 to 5.
    QualitySettings::SetQualityLevel(5);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    for (int bad : {-1, 6, 100}) {
        // Cleared on every pass, so each refused value has to write its own message.
        Log::Clear();
        QualitySettings::SetQualityLevel(bad);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
        EXPECT_TRUE(Log::Contains("no quality level"));
    }
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::shadowMapSize(), 0) << "the lowest level draws no shadows";
    // The level is shared by the whole process and outlasts the test, so it is not left at the
    // lowest.
    QualitySettings::SetQualityLevel(3);
}

TEST(QualitySettingsTest, EachLevelAsksAtLeastAsMuchAsTheOneBelow) {
    // A draw distance of zero or less means no limit. Compared as it stands, the best level would
    // look like the shortest, so it is turned into a very large number.
    auto reach = [](const QualityLevel& q) { return q.drawDistance <= 0 ? 1e9f : q.drawDistance; };
    for (int level = 1; level < 6; ++level) {
        const QualityLevel& lower = QualitySettings::Level(level - 1);
        const QualityLevel& upper = QualitySettings::Level(level);
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_GE(upper.shadowMapSize, lower.shadowMapSize);
        EXPECT_GE(upper.softShadows, lower.softShadows);
        EXPECT_GE(upper.shadowDistance, lower.shadowDistance);
        EXPECT_GE(upper.msaaSamples, lower.msaaSamples);
        EXPECT_GE(reach(upper), reach(lower));
        EXPECT_GE(upper.renderScale, lower.renderScale);
        // These two run the other way: a better level may give up plain shading but not gain it,
        // and may let meshes stray by fewer pixels but not by more.
        EXPECT_LE(upper.plainShading, lower.plainShading);
        EXPECT_LE(upper.detailPixels, lower.detailPixels);
        // The comparisons above all accept equal values, so this is what makes each level differ
        // from its neighbour in something.
        EXPECT_TRUE(lower != upper) << "two levels that draw the same picture";
    }
    const QualityLevel& ultra = QualitySettings::Level(5);
    EXPECT_GE(ultra.shadowMapSize, 4096);
    EXPECT_GE(ultra.msaaSamples, 4);
    EXPECT_EQ(ultra.drawDistance, 0.0f) << "the best level sees as far as the camera";
    const QualityLevel& low = QualitySettings::Level(1);
    EXPECT_EQ(low.renderScale, 1.0f) << "only the lowest level draws the view smaller";
    EXPECT_FALSE(low.plainShading) << "only the lowest level drops highlights";
    EXPECT_LE(low.detailPixels, 0.5f) << "above the lowest level, simpler meshes must not show";
}

TEST(QualitySettingsTest, SettingALevelChangesWhatTheRendererIsAskedFor) {
    int before = QualitySettings::GetQualityLevel();
    for (int level = 0; level < 6; ++level) {
        QualitySettings::SetQualityLevel(level);
        // Addresses are compared, so current() has to return the table's own entry and not a copy
        // with equal values.
        EXPECT_EQ(&QualitySettings::current(), &QualitySettings::Level(level));
        EXPECT_EQ(QualitySettings::shadowMapSize(), QualitySettings::Level(level).shadowMapSize);
    }
    // The level found at the start is put back, so tests that run later see no change.
    QualitySettings::SetQualityLevel(before);
}

TEST(QualitySettingsTest, AShortDrawDistanceHidesItsEdgeInFog) {
    // Only the draw distance is set here, and the second level keeps its defaults, which stand for
    // no limit. The cases hold references to both, so they must outlive the table.
    QualityLevel near;
    near.drawDistance = 100.0f;
    QualityLevel unlimited;
    struct Case {
        const char* what;
        const QualityLevel& level;
        float cameraFar;
        bool fog;
        float fogStart, fogEnd;
        ViewLimits expected;
    } cases[] = {
        {"unlimited keeps the scene's view", unlimited, 600, true, 60, 220, {600, true, 60, 220}},
        {"fog past the cut is squeezed in proportion", near, 600, true, 60, 200, {100, true, 30, 100}},
        {"fog already inside the cut stays", near, 600, true, 20, 80, {100, true, 20, 80}},
        {"a scene without fog gets some", near, 600, false, 0, 0, {100, true, 35, 100}},
        {"a camera that sees less than the cut keeps its view", near, 50, false, 0, 0, {50, false, 0, 0}},
    };
    for (const Case& c : cases) {
        // With a cut at 100, fog from 60 to 200 is scaled by 100 / 200 and becomes 30 to 100,
        // while fog ending at 80 already hides the edge and is kept. A scene without fog gets it
        // from 35 to 100. A camera that sees only 50 never reaches the cut, so nothing is changed
        // or added.
        ViewLimits v = QualitySettings::LimitView(c.level, c.cameraFar, c.fog, c.fogStart, c.fogEnd);
        EXPECT_FLOAT_EQ(v.farPlane, c.expected.farPlane) << c.what;
        EXPECT_EQ(v.fog, c.expected.fog) << c.what;
        EXPECT_FLOAT_EQ(v.fogStart, c.expected.fogStart) << c.what;
        EXPECT_FLOAT_EQ(v.fogEnd, c.expected.fogEnd) << c.what;
    }
}

TEST(TextRasterizerTest, WrapsToTheWidthAndBreaksAtNewlines) {
    // Text metrics need a real font, so the test is skipped, not failed, on a machine without one.
    if (TextRasterizer::FindSystemFont(false).empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    TextRasterizer text;
    // A width of 0 means no wrapping, which makes this the one-line height the other two are
    // measured against. The second call sets the same words within 120 pixels, and the third
    // breaks only at its newline.
    SDL_Surface* one = text.Render("Park the car", 32, false, 0, TextLineAlign::Left);
    SDL_Surface* wrapped = text.Render("Park the car", 32, false, 120, TextLineAlign::Left);
    SDL_Surface* two = text.Render("Park\nthe car", 32, true, 0, TextLineAlign::Center);
    ASSERT_TRUE(one && wrapped && two);
    EXPECT_LE(wrapped->w, 120);
    EXPECT_GE(wrapped->h, one->h * 2);
    EXPECT_GE(two->h, one->h * 2);
    // Empty text gives no surface at all, so callers have to expect null without a failure behind
    // it.
    EXPECT_EQ(text.Render("", 32, false, 0, TextLineAlign::Left), nullptr);
    // Each surface belongs to the caller and has to be freed here.
    for (SDL_Surface* s : {one, wrapped, two})
        SDL_FreeSurface(s);
}

// Code that paints text into its pictures keeps a rasterizer of its own beside the renderer's: when
// one of them goes, the other still has its fonts and the library under them.
TEST(TextRasterizerTest, OneGoingLeavesTheOthersWorking) {
    if (TextRasterizer::FindSystemFont(false).empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    TextRasterizer staying;
    // Drawing once before the other rasterizer exists puts this one's font in use, so the later
    // call shows whether that font survives the other's end.
    ASSERT_NE(staying.RenderTexture("warm", "Ad", 24, true, 0, TextLineAlign::Left), nullptr);
    {
        // The inner block ends this rasterizer's life before the first one draws again.
        TextRasterizer going;
        ASSERT_NE(going.RenderTexture("other", "Ad", 24, true, 0, TextLineAlign::Left), nullptr);
    }
    std::shared_ptr<Texture2D> run = staying.RenderTexture("after", "Ad", 24, true, 0, TextLineAlign::Left);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->name(), "after");
    float covered = 0;
    // Alpha runs from 0 to 1 per pixel, so a blank picture sums to 0, and passing 10 takes the
    // equivalent of more than ten solid pixels. A non-null texture alone would not prove that
    // letters were drawn.
    for (int y = 0; y < run->height(); ++y)
        for (int x = 0; x < run->width(); ++x)
            covered += run->GetPixel(x, y).a;
    EXPECT_GT(covered, 10.0f) << "the letters are in the picture's alpha";
}

TEST(TextRasterizerTest, MissingFontIsLoggedOnceAndDrawsNothing) {
    TextRasterizer text;
    // The paths are replaced before anything is drawn, so no usable font has been loaded by then.
    text.SetFontPaths("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    Log::Clear();
    EXPECT_EQ(text.Render("hello", 20, false, 0, TextLineAlign::Left), nullptr);
    // Size and weight both differ from the first call, yet the count below must stay at one: the
    // report is not repeated for each font or size.
    EXPECT_EQ(text.Render("again", 24, true, 0, TextLineAlign::Left), nullptr);
    size_t lines = 0;
    for (const LogLine& l : Log::Lines())
        lines += l.text.find("no font") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}
