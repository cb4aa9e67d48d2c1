// Pictures from the GL renderer: a yard with a few interface elements is neither blank nor uniform,
// fills cut the right part of their rectangle, back faces are culled, and the program's own
// --screenshot writes a picture of the demo scene. Runs under Xvfb or SDL's offscreen driver.
#include "RenderFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CarModel.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureRegistry.h"
#include "platform/render/Window.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <tuple>

#include <stb_image.h>
#include <unistd.h>

namespace {

// Judges the renderer by reading its pixels back and testing positions, colour counts and
// differences, with no stored pictures to compare against. One window and one GL renderer are made
// for the whole suite and shared. Each test plugs the renderer into the engine as a module, builds
// a scene, submits an interface list or does both, and then runs a single engine frame that comes
// back as RGB bytes. The quality level is shared state too, so the tests that change it put the
// earlier level back. The program test instead runs the executable as a separate process and loads
// its PNG into the same kind of picture.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // Rows run from the top, three bytes a pixel, with no range check, so callers must stay inside
    // the picture. In a 640-wide picture, (5, 2) starts at byte (2 * 640 + 5) * 3 = 3855.
    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    // The tolerance is inclusive and holds for each channel on its own. The default of 40 suits
    // lit or unlit questions; the tests that pass 2 are checking for an exact colour.
    bool IsColour(int x, int y, int r, int g, int b, int tolerance = 40) const {
        const uint8_t* p = At(x, y);
        return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
               std::abs(p[2] - b) <= tolerance;
    }
    // Distinct colours (quantised to 4 bits a channel) and the spread of brightness.
    size_t Colours() const {
        std::set<int> seen;
        // Each pixel becomes a 12-bit key, so the count can't exceed 4096: (200, 100, 50) gives
        // 12, 6 and 3, packed as 0xC63. Shades in the same step of 16 count as one colour, while
        // 15 and 16 count as two.
        for (size_t i = 0; i < rgb.size(); i += 3)
            seen.insert((rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | rgb[i + 2] >> 4);
        return seen.size();
    }
    // Standard deviation of the pixels' mean channel value, gathered in one pass from the sum and
    // the sum of squares. A picture half at 0 and half at 200 has mean 100 and mean square 20000,
    // so the spread is 100; a uniform picture gives 0.
    double BrightnessSpread() const {
        double sum = 0, sq = 0;
        size_t n = rgb.size() / 3;
        for (size_t i = 0; i < rgb.size(); i += 3) {
            double v = (rgb[i] + rgb[i + 1] + rgb[i + 2]) / 3.0;
            sum += v;
            sq += v * v;
        }
        // Rounding can push the variance of a uniform picture slightly below zero, and the clamp
        // keeps the square root from returning NaN.
        return std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n)));
    }
};

class ScreenshotTest : public RenderTest {
protected:
    static void SetUpTestSuite() {
        // SDL picks its video driver when video starts, so the variable has to be set before the
        // window opens. A display or a driver chosen by the caller is left as it is.
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = new Window();
        if (window->Open(640, 360, "render test")) {
            renderer = new GlRenderer();
            if (!renderer->Init()) {
                // A null renderer is the one sign of failure, whether the window did not open or
                // the renderer did not start. SetUp turns it into a failed test, and TearDown
                // skips the module removal.
                delete renderer;
                renderer = nullptr;
            }
        }
    }
    static void TearDownTestSuite() {
        // The reverse of creation: the renderer was initialised on the open window, so it goes
        // first. Deleting a null renderer after a failed start does nothing.
        delete renderer;
        delete window;
        renderer = nullptr;
        window = nullptr;
    }
    void SetUp() override {
        // The base part has to run first, because it sets the screen to 1280 x 720 and that size
        // is replaced below.
        RenderTest::SetUp();
        // A fatal failure here makes gtest skip the test body, so the tests can use the renderer
        // without checking it. The last log line is added to the message as a hint to the cause.
        ASSERT_NE(renderer, nullptr) << "no GL window: "
                                     << (Log::Lines().empty() ? "" : Log::Lines().back().text);
        // The tests give interface rectangles in window pixels and probe the picture at the same
        // numbers, so the screen size must equal the window's.
        Screen::SetSize(window->width(), window->height());
        Engine::Get().AddModule(renderer);
    }
    void TearDown() override {
        // This runs even when SetUp failed, hence the check. The renderer belongs to the suite and
        // serves the next test, so it is only unplugged here, before the engine is reset.
        if (renderer) Engine::Get().RemoveModule(renderer);
        RenderTest::TearDown();
    }
    // Scene changes and the interface list must be in place before the call, as exactly one frame
    // is run. The picture has the window's size even when the quality level draws the 3D view
    // smaller.
    Picture Frame() {
        Engine::Get().RunFrames(1);
        return {window->width(), window->height(), window->ReadPixels()};
    }
    static UiQuad White(UiRect r) {
        UiQuad q;
        q.rect = r;
        q.color = Color::White();
        return q;
    }

    static Window* window;
    static GlRenderer* renderer;
};
Window* ScreenshotTest::window = nullptr;
GlRenderer* ScreenshotTest::renderer = nullptr;

void BuildSmallYard() {
    ProceduralTextures::RegisterYardTextures();
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    auto asphalt = std::make_shared<Material>("asphalt");
    asphalt->mainTexture = ProceduralTextures::kAsphalt;
    asphalt->mainTextureScale = {4, 4};
    GameObject::Create("ground")->AddComponent<MeshRenderer>(Mesh::Plane(30, 30), asphalt);
    auto bay = std::make_shared<Material>("bay");
    bay->mainTexture = ProceduralTextures::ParkingBaseName(true, 3);
    GameObject* base = GameObject::Create("bay");
    // Raised 2 cm over the ground plane; at equal height the two surfaces would compete in the
    // depth test and flicker into each other.
    base->transform()->SetPosition({3, 0.02f, 2});
    base->AddComponent<MeshRenderer>(Mesh::Plane(2.6f, 5.2f), bay);
    CarModel::Build("car");
    GameObject* cam = GameObject::Create("camera");
    cam->transform()->SetPosition({-4, 4, -8});
    cam->transform()->LookAt({1, 0.5f, 1});
    cam->AddComponent<Camera>();
}

} // namespace

TEST_F(ScreenshotTest, YardWithWidgetsIsNeitherBlankNorUniform) {
    Engine::Get().BeginBuild();
    BuildSmallYard();
    Engine::Get().EndBuild();
    UiDrawList hud;
    UiQuad panel = White({10, 10, 200, 60});
    panel.color = {0.05f, 0.07f, 0.1f, 0.8f};
    hud.items.push_back(panel);
    UiText label;
    label.rect = {20, 15, 180, 50};
    label.text = "LEVEL 1";
    label.fontSize = 36;
    label.bold = true;
    label.align = UiAlign::MiddleLeft;
    hud.items.push_back(label);
    UiQuad ring = White({560, 10, 70, 70});
    ring.color = {1, 0.8f, 0.1f, 1};
    ring.fill = UiFill::Radial360;
    ring.fillAmount = 0.6f;
    hud.items.push_back(ring);
    SubmitUiDrawList(hud);
    Picture p = Frame();

    EXPECT_GT(p.Colours(), 100u);
    EXPECT_GT(p.BrightnessSpread(), 20.0);
    // The car body is red in the middle of the view; the sky colour fills no more than the top.
    int red = 0;
    // In the 640 x 360 window this scans columns 160 to 479 and rows 120 to 299, which is 57600
    // pixels. Red must exceed green by more than 60, so greys and white never count, however
    // bright.
    for (int y = p.height / 3; y < p.height * 5 / 6; ++y)
        for (int x = p.width / 4; x < p.width * 3 / 4; ++x)
            red += p.At(x, y)[0] > p.At(x, y)[1] + 60;
    EXPECT_GT(red, 1000) << "the car is in view";
    int white = 0;
    // The loops cover the label's own rectangle. The panel beneath is dark and mostly opaque, so
    // nearly white pixels here come from the glyphs.
    for (int y = 15; y < 65; ++y)
        for (int x = 20; x < 200; ++x)
            white += p.IsColour(x, y, 255, 255, 255, 30);
    EXPECT_GT(white, 150) << "the label is drawn over the panel";
    EXPECT_GT(renderer->lastFrame().drawCalls, 3);
    EXPECT_LE(renderer->lastFrame().drawCalls, 40);
}

TEST_F(ScreenshotTest, AFullWindowPanelHidesTheYardWhichIsNotDrawn) {
    Engine::Get().BeginBuild();
    BuildSmallYard();
    Engine::Get().EndBuild();
    // Items are drawn in list order: the lower widget, then the panel over it, then the bar on
    // top. Only the panel's alpha differs between the two frames.
    auto loadingScreen = [](float alpha) {
        UiDrawList list;
        list.items.push_back(White({10, 10, 200, 60})); // a widget of the screen below
        UiQuad panel =
            White({0, 0, static_cast<float>(window->width()), static_cast<float>(window->height())});
        panel.color = {0.05f, 0.3f, 0.6f, alpha};
        list.items.push_back(panel);
        list.items.push_back(White({200, 150, 240, 40})); // the bar on the panel
        return list;
    };

    SubmitUiDrawList(loadingScreen(1.0f));
    Picture covered = Frame();
    EXPECT_EQ(renderer->lastFrame().renderers, 0) << "nothing of the yard can show";
    // The panel colour in bytes is 0.05 * 255 = 12.75, 0.3 * 255 = 76.5 and 0.6 * 255 = 153, which
    // round to 13, 77 and 153.
    EXPECT_TRUE(covered.IsColour(5, 5, 13, 77, 153, 2)) << "the panel's own colour, exactly";
    EXPECT_TRUE(covered.IsColour(100, 40, 13, 77, 153, 2)) << "the widget below the panel stays hidden";
    EXPECT_TRUE(covered.IsColour(covered.width - 3, covered.height - 3, 13, 77, 153, 2));
    EXPECT_TRUE(covered.IsColour(320, 170, 255, 255, 255, 2)) << "what lies on the panel is drawn";
    // Panel and bar only. A trace of the yard, of the covered widget or of a blended bar edge in
    // another step of 16 would raise the count.
    EXPECT_EQ(covered.Colours(), 2u);

    SubmitUiDrawList(loadingScreen(0.9f));
    Picture seeThrough = Frame();
    EXPECT_GT(renderer->lastFrame().renderers, 0) << "a see-through panel shows the yard";
    // At alpha 0.9 the yard keeps a tenth of its weight, so its colours collapse into few
    // quantised steps; that is why the bound is so much lower than for the uncovered yard.
    EXPECT_GT(seeThrough.Colours(), 4u);
}

TEST_F(ScreenshotTest, FillsCutTheirRectangleFromTheOrigin) {
    // No camera: the interface over black.
    UiDrawList list;
    UiQuad radial = White({20, 20, 100, 100});
    radial.fill = UiFill::Radial360;
    radial.fillOrigin = 2; // top
    radial.fillAmount = 0.25f;
    radial.fillClockwise = true;
    UiQuad horizontal = White({140, 20, 100, 100});
    horizontal.fill = UiFill::Horizontal;
    horizontal.fillOrigin = 1; // from the right
    horizontal.fillAmount = 0.3f;
    UiQuad vertical = White({260, 20, 100, 100});
    vertical.fill = UiFill::Vertical;
    vertical.fillOrigin = 0; // from the bottom
    vertical.fillAmount = 0.5f;
    UiQuad empty = White({380, 20, 100, 100});
    empty.fill = UiFill::Radial360;
    empty.fillAmount = 0.0f;
    UiQuad turned = White({500, 60, 100, 20});
    // The 100 x 20 bar is centred on (550, 70), so upright it covers x 540 to 560 and y 20 to 120.
    // That lights (550, 30) and leaves its former left end at (510, 70) dark.
    turned.rotationDegrees = 90; // a bar standing upright about its centre
    list.items = {radial, horizontal, vertical, empty, turned};
    SubmitUiDrawList(list);
    Picture p = Frame();

    // Each probe sits well inside its region, away from blended edges. The radial quad is centred
    // on (70, 70), so (100, 40) lies mid-way into its top right quarter. The horizontal fill of
    // 0.3 from the right covers x 210 to 240, and the vertical half covers y 70 to 120.
    struct Probe {
        const char* what;
        int x, y;
        bool lit;
    } probes[] = {
        {"radial: first quarter clockwise from the top is the top right", 100, 40, true},
        {"radial: top left stays empty", 40, 40, false},
        {"radial: bottom right stays empty", 100, 100, false},
        {"horizontal from the right: right part", 230, 70, true},
        {"horizontal from the right: left part empty", 160, 70, false},
        {"vertical from the bottom: lower half", 310, 110, true},
        {"vertical from the bottom: upper half empty", 310, 30, false},
        {"zero fill draws nothing", 430, 70, false},
        {"turned bar: above its centre", 550, 30, true},
        {"turned bar: its old left end", 510, 70, false},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(p.IsColour(probe.x, probe.y, 255, 255, 255), probe.lit) << probe.what;
}

TEST_F(ScreenshotTest, BackFacesAreCulledAndRightIsOnTheRight) {
    auto red = std::make_shared<Material>("red", Color::Red());
    red->smoothness = 0;
    GameObject* quad = GameObject::Create("quad");
    quad->transform()->SetPosition({2, 0, 0});
    quad->AddComponent<MeshRenderer>(Mesh::Quad(2, 2), red);
    GameObject* cam = GameObject::Create("camera");
    cam->transform()->SetPosition({0, 0, -6});
    Camera* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
    Picture front = Frame();
    auto redPixels = [](const Picture& p, int x0, int x1) {
        int n = 0;
        // There is no light in this scene, so the red bound is low; the green bound rejects greys
        // and white.
        for (int y = 0; y < p.height; ++y)
            for (int x = x0; x < x1; ++x)
                n += p.At(x, y)[0] > 40 && p.At(x, y)[1] < 30;
        return n;
    };
    EXPECT_GT(redPixels(front, front.width / 2, front.width), 2000) << "a quad at +X shows on the right";
    EXPECT_EQ(redPixels(front, 0, front.width / 2 - 10), 0);

    // From the far side the camera is turned round and lined up with the quad at x = 2. The quad
    // would fill the middle of the view, so finding no red means it was culled and not merely out
    // of sight.
    cam->transform()->SetPosition({2, 0, 6});
    cam->transform()->SetEulerAngles({0, 180, 0});
    Picture back = Frame();
    EXPECT_EQ(redPixels(back, 0, back.width), 0) << "the quad's back is not drawn";
}

TEST_F(ScreenshotTest, SceneTextStandsAtItsAnchorAndReadsFromBothSides) {
    GameObject* cam = GameObject::Create("camera");
    cam->transform()->SetPosition({0, 0, -5});
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    GameObject* tag = GameObject::Create("tag");
    TextMesh* text = tag->AddComponent<TextMesh>();
    text->text = "PLAYER";
    text->characterSize = 0.6f;
    text->anchor = UiAlign::MiddleLeft; // starts at the origin and runs to the right
    auto whiteIn = [](const Picture& p, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = x0; x < x1; ++x)
                n += p.IsColour(x, y, 255, 255, 255, 60);
        return n;
    };
    Picture front = Frame();
    EXPECT_GT(whiteIn(front, front.width / 2, front.width), 300);
    // The four-pixel margin allows for a glyph edge reaching slightly left of the anchor at the
    // centre column.
    EXPECT_EQ(whiteIn(front, 0, front.width / 2 - 4), 0);

    // Looking back along Z swaps the sides of the view, so text running towards +X now lies left
    // of the centre.
    cam->transform()->SetPosition({0, 0, 5});
    cam->transform()->SetEulerAngles({0, 180, 0});
    Picture back = Frame();
    EXPECT_GT(whiteIn(back, 0, back.width / 2), 300) << "seen from behind, the text runs to the left";

    text->enabled = false;
    // With the text off no white may remain anywhere, which also shows that the pixels counted
    // before were the text's.
    EXPECT_EQ(whiteIn(Frame(), 0, back.width), 0);
}

TEST_F(ScreenshotTest, CutAndWholeQuadsKeepTheirListOrder) {
    // No camera: the interface over black. Neighbours of one texture, whole and filled part way.
    UiQuad under = White({20, 20, 200, 100});
    under.color = {1, 0, 0, 1};
    UiQuad half = White({20, 20, 200, 100});
    half.fill = UiFill::Horizontal;
    half.fillAmount = 0.5f;
    UiQuad over = White({170, 20, 50, 100});
    over.color = {0, 0, 1, 1};
    UiDrawList list;
    // The half-filled quad covers x 20 to 120 and the blue one x 170 to 220. Drawing the cut quad
    // ahead of the red one would leave red at x = 60.
    list.items = {under, half, over};
    SubmitUiDrawList(list);
    Picture p = Frame();
    EXPECT_TRUE(p.IsColour(60, 70, 255, 255, 255, 2)) << "the filled half lies over the red quad";
    EXPECT_TRUE(p.IsColour(140, 70, 255, 0, 0, 2)) << "the unfilled half shows the red quad";
    EXPECT_TRUE(p.IsColour(200, 70, 0, 0, 255, 2)) << "the last quad lies over both";
}

TEST_F(ScreenshotTest, LevelZeroDrawsTheViewSmallerAndTheInterfaceSharp) {
    Engine::Get().BeginBuild();
    BuildSmallYard();
    Engine::Get().EndBuild();
    int before = QualitySettings::GetQualityLevel();
    for (int level = 0; level < 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        QualitySettings::SetQualityLevel(level);
        UiDrawList list;
        list.items.push_back(White({101, 51, 101, 31})); // edges on odd pixels
        SubmitUiDrawList(list);
        Picture p = Frame();
        // Level 0 is expected to halve the view, 640 x 360 to 320 x 180, while the interface keeps
        // the full window size.
        int scaled = level == 0 ? 2 : 1;
        EXPECT_EQ(renderer->viewWidth(), window->width() / scaled);
        EXPECT_EQ(renderer->viewHeight(), window->height() / scaled);
        int red = 0;
        for (int y = p.height / 3; y < p.height * 5 / 6; ++y)
            for (int x = p.width / 4; x < p.width * 3 / 4; ++x)
                red += p.At(x, y)[0] > p.At(x, y)[1] + 60;
        EXPECT_GT(red, 1000) << "the car fills the middle of the window";
        // The quad covers x 101 to 201 and y 51 to 81, both ends included. Drawn at half size and
        // enlarged, its odd edges could not fall between single pixels, and one of these
        // neighbouring pairs would come out wrong.
        for (auto [x, y, inside] : {std::tuple{101, 51, true},
                                    {100, 51, false},
                                    {201, 51, true},
                                    {202, 51, false},
                                    {150, 81, true},
                                    {150, 82, false}})
            EXPECT_EQ(p.IsColour(x, y, 255, 255, 255, 2), inside) << x << "," << y;
    }
    // The checks above are EXPECTs, which do not leave the test, so this line is reached even when
    // one fails.
    QualitySettings::SetQualityLevel(before);
}

TEST_F(ScreenshotTest, CarsFarAwayOrAtTheLowestLevelAreDrawnWithFewerTriangles) {
    Engine::Get().BeginBuild();
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->shadows = LightShadows::None; // only the car's triangles are counted
    CarModel::Build("car");
    GameObject* cam = GameObject::Create("camera");
    cam->AddComponent<Camera>();
    Engine::Get().EndBuild();
    struct Shot {
        int triangles;
        int red; // pixels of the car's paint
    };
    auto shoot = [&](float distance, int level) {
        // All three offsets scale with the distance, so the car is seen from nearly the same angle
        // each time. For 6 the camera is at (3, 2.4, -4.5), about 5.9 m from the origin; for 40 it
        // is at (20, 16, -30), about 39 m.
        cam->transform()->SetPosition({distance * 0.5f, distance * 0.4f, -distance * 0.75f});
        cam->transform()->LookAt({0, 0.8f, 0});
        QualitySettings::SetQualityLevel(level);
        Picture p = Frame();
        Shot shot{renderer->lastFrame().triangles, 0};
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                shot.red += p.At(x, y)[0] > p.At(x, y)[1] + 60;
        return shot;
    };
    int before = QualitySettings::GetQualityLevel();
    Shot near = shoot(6.0f, 3), nearLowest = shoot(6.0f, 0), far = shoot(40.0f, 3);
    QualitySettings::SetQualityLevel(before);
    EXPECT_GT(near.triangles, 2000);
    EXPECT_LE(nearLowest.triangles, near.triangles / 3);
    EXPECT_LE(far.triangles, near.triangles / 2);
    EXPECT_GT(near.red, 5000);
    // A cheaper car must not look smaller: its paint may cover at most a tenth more or fewer
    // pixels than the full one.
    EXPECT_NEAR(nearLowest.red, near.red, near.red / 10) << "the lowest level's car covers the same pixels";
    EXPECT_GT(far.red, 100) << "the far car is still drawn";
}

TEST_F(ScreenshotTest, PlainShadingAddsLampLightOnlyWhereTheMapAndColourGiveIt) {
    for (auto [name, colour] : {std::pair{"test black", Color::Black()}, {"test white", Color::White()}}) {
        auto texture = std::make_shared<Texture2D>(name, 4, 4);
        texture->Fill(colour);
        // Materials name their textures, so both are registered before the frame and removed after
        // it, as the registry outlives this function.
        TextureRegistry::Register(texture);
    }
    struct Case {
        const char* what;
        const char* map;
        Color emission;
        bool glows;
    } cases[] = {
        {"no lamp", "", Color::Black(), false},
        {"a colour alone", "", {0.6f, 0.6f, 0.6f, 1}, true},
        {"a colour through a white map", "test white", {0.6f, 0.6f, 0.6f, 1}, true},
        {"a colour through a black map", "test black", {0.6f, 0.6f, 0.6f, 1}, false},
        {"an unlit lamp's map", "test black", Color::Black(), false},
    };
    Engine::Get().BeginBuild();
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->shadows = LightShadows::None;
    constexpr int kCases = static_cast<int>(std::size(cases));
    for (int i = 0; i < kCases; ++i) {
        auto m = std::make_shared<Material>(cases[i].what, Color{0.3f, 0.3f, 0.3f, 1});
        m->emissionMap = cases[i].map;
        m->emissionColor = cases[i].emission;
        GameObject* box = GameObject::Create(cases[i].what);
        // Five boxes at x = -5, -2.5, 0, 2.5 and 5, each 2 wide, which leaves half a metre between
        // neighbours.
        box->transform()->SetPosition({(static_cast<float>(i) - 2.0f) * 2.5f, 0, 0});
        box->AddComponent<MeshRenderer>(Mesh::Box({2, 2, 2}), m);
    }
    GameObject* cam = GameObject::Create("camera");
    cam->transform()->SetPosition({0, 0, -12});
    cam->AddComponent<Camera>();
    Engine::Get().EndBuild();
    int before = QualitySettings::GetQualityLevel();
    QualitySettings::SetQualityLevel(0);
    Picture p = Frame();
    QualitySettings::SetQualityLevel(before);
    TextureRegistry::Remove("test black");
    TextureRegistry::Remove("test white");

    auto brightness = [&](int i) {
        // Projects the centre of the box's front face, at z = -1 because the box is 2 deep, to a
        // pixel. Dividing by w gives -1 to 1 on each axis; y is flipped because rows run
        // downwards. The middle box, at x = 0, lands on (320, 180).
        Vector4 clip = Camera::current()->projectionMatrix(100.0f) *
                       Camera::current()->worldToCameraMatrix() *
                       Vector4((static_cast<float>(i) - 2.0f) * 2.5f, 0, -1, 1);
        int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(p.width));
        int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(p.height));
        const uint8_t* px = p.At(x, y);
        return px[0] + px[1] + px[2];
    };
    int base = brightness(0);
    EXPECT_GT(base, 30) << "the unlit box is in view";
    // Case 0 is the reference, so the loop starts at 1. Brightness is a sum of three channels, so
    // 60 means about 20 a channel, and the comparison fails both for a missing glow and for an
    // unwanted one.
    for (int i = 1; i < kCases; ++i)
        EXPECT_EQ(brightness(i) > base + 60, cases[i].glows) << cases[i].what;
}

#ifdef PARKYARD_EXECUTABLE
TEST_F(ScreenshotTest, QualityLevelsZeroAndFiveDrawDifferentPictures) {
    Engine::Get().BeginBuild();
    BuildSmallYard();
    // A tower 120 m down the view: past level 0's draw distance, inside level 5's.
    auto grey = std::make_shared<Material>("grey", Color{0.5f, 0.5f, 0.5f, 1});
    GameObject* tower = GameObject::Create("tower");
    // From the camera at (-4, 4, -8) the offset is (58, 6, 104), about 119 m. Its sideways to
    // forward ratio of 0.56 matches that of the look direction (5, -3.5, 9), so the tower stands
    // in the middle of the view's width.
    tower->transform()->SetPosition({54, 10, 96});
    tower->AddComponent<MeshRenderer>(Mesh::Box({6, 20, 6}), grey);
    Engine::Get().EndBuild();
    int before = QualitySettings::GetQualityLevel();

    QualitySettings::SetQualityLevel(0);
    Picture low = Frame();
    // The statistics are copied because they describe the latest frame only, and the next one
    // follows at another level.
    Renderer::FrameStats lowStats = renderer->lastFrame();
    EXPECT_EQ(renderer->msaaSamples(), 0);
    QualitySettings::SetQualityLevel(5);
    Picture high = Frame();
    Renderer::FrameStats highStats = renderer->lastFrame();
    int highSamples = renderer->msaaSamples();
    QualitySettings::SetQualityLevel(before);

    // Exactly one more, so the tower must be the only thing the shorter draw distance removes.
    EXPECT_EQ(highStats.renderers, lowStats.renderers + 1) << "only level 5 draws the far tower";
    EXPECT_GT(highStats.drawCalls, lowStats.drawCalls) << "only level 5 draws a shadow pass";
    GLint maxSamples = 0;
    // The driver may offer no multisampling; the sample count is only demanded where at least two
    // samples are supported.
    gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (maxSamples >= 2) {
        EXPECT_GE(highSamples, 2);
    }
    // Shadows and smoothed edges change a good share of the pixels, and the car stays in view.
    size_t changed = 0;
    // A pixel counts as changed when its red and green differences add up to more than 24. The
    // bound below is one pixel in a hundred, 2304 of the window's 230400.
    for (size_t i = 0; i < low.rgb.size(); i += 3)
        changed += std::abs(low.rgb[i] - high.rgb[i]) + std::abs(low.rgb[i + 1] - high.rgb[i + 1]) > 24;
    EXPECT_GT(changed, low.rgb.size() / 3 / 100);
    EXPECT_GT(low.Colours(), 50u);
}

TEST(ProgramScreenshotTest, DemoSceneScreenshotShowsTheYard) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("parkyard_screenshot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path out = dir / "demo.png";
    // Its own data folder, so the run never touches a player's progress.
    std::string command = std::string("SDL_AUDIODRIVER=dummy \"") + PARKYARD_EXECUTABLE +
                          "\" --demo demo --data-dir \"" + dir.string() + "\" --screenshot \"" +
                          out.string() + "\" --after 0.5 > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int w = 0, h = 0, n = 0;
    // The last argument forces three channels whatever the file holds, which matches the picture's
    // layout; n receives the file's own channel count and is not used.
    unsigned char* data = stbi_load(out.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr);
    Picture p{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 3)};
    stbi_image_free(data);
    fs::remove_all(dir);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_GT(p.Colours(), 300u);
    EXPECT_GT(p.BrightnessSpread(), 20.0);
}
#endif

namespace {
// The colour at the middle of `p`, as three numbers.
std::array<int, 3> Middle(const Picture& p) {
    // The numbers are copied out, so the result stays valid when the picture passed in is a
    // temporary, as it is for the callers below.
    const uint8_t* c = p.At(p.width / 2, p.height / 2);
    return {c[0], c[1], c[2]};
}
} // namespace

TEST_F(ScreenshotTest, TranslucentMaterialsBlendOverWhatLiesBehindAndNeverHideIt) {
    GameObject* cam = GameObject::Create("camera");
    cam->transform()->SetPosition({0, 0, -6});
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    auto red = std::make_shared<Material>("red", Color::Red());
    red->smoothness = 0;
    GameObject* back = GameObject::Create("opaque");
    back->AddComponent<MeshRenderer>(Mesh::Quad(3, 3), red);
    auto blue = std::make_shared<Material>("blue", Color{0, 0, 1, 1});
    blue->smoothness = 0;
    GameObject* front = GameObject::Create("front");
    front->AddComponent<MeshRenderer>(Mesh::Quad(2, 2), blue);

    // the two colours alone, lit as they will be
    front->SetActive(false);
    // Both reference colours are measured, not computed, so the lighting is already in them and
    // the expected mixes need no shading model.
    const std::array<int, 3> r = Middle(Frame());
    front->SetActive(true);
    back->SetActive(false);
    front->transform()->SetPosition({0, 0, -1});
    const std::array<int, 3> b = Middle(Frame());
    back->SetActive(true);
    // Were either colour almost black, the mixes would barely differ and the cases below would
    // pass without proving anything.
    ASSERT_GT(r[0], 40);
    ASSERT_GT(b[2], 40);

    struct Case {
        const char* what;
        bool translucent;
        float alpha;
        float z;          // the blue quad's; the red one stands at 0, the camera looks from -6
        float expectBlue; // the share of the blue colour in the middle pixel
    } cases[] = {
        {"half see-through in front", true, 0.5f, -1.0f, 0.5f},
        {"mostly see-through in front", true, 0.25f, -1.0f, 0.25f},
        {"fully covering, marked translucent", true, 1.0f, -1.0f, 1.0f},
        {"an opaque material ignores its alpha", false, 0.25f, -1.0f, 1.0f},
        {"see-through behind the opaque one", true, 0.5f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        blue->translucent = c.translucent;
        blue->color.a = c.alpha;
        front->transform()->SetPosition({0, 0, c.z});
        const std::array<int, 3> got = Middle(Frame());
        for (int ch = 0; ch < 3; ++ch) {
            // A plain weighted mean: with red at (200, 0, 0), blue at (0, 0, 200) and a share of
            // 0.25, the pixel should be (150, 0, 50).
            const float want =
                c.expectBlue * static_cast<float>(b[ch]) + (1 - c.expectBlue) * static_cast<float>(r[ch]);
            EXPECT_NEAR(got[ch], want, 6.0f) << c.what << ", channel " << ch;
        }
    }

    // Translucent behind translucent: only the nearest surface blends, so a green one just behind
    // the half see-through blue one adds nothing (a see-through car shows its shell alone).
    blue->translucent = true;
    blue->color.a = 0.5f;
    front->transform()->SetPosition({0, 0, -1});
    auto green = std::make_shared<Material>("green", Color{0, 1, 0, 0.5f});
    green->translucent = true;
    GameObject* middle = GameObject::Create("middle");
    // Between the blue quad at -1 and the red one at 0. Had green blended as well, red would keep
    // only a quarter of its strength instead of half, and green would appear in the middle pixel.
    middle->transform()->SetPosition({0, 0, -0.5f});
    middle->AddComponent<MeshRenderer>(Mesh::Quad(2.5f, 2.5f), green);
    const std::array<int, 3> got = Middle(Frame());
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(got[ch], 0.5f * static_cast<float>(b[ch] + r[ch]), 6.0f) << "channel " << ch;
}
