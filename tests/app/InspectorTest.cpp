// What the overlay finds under a point (widgets topmost first, the 3D object the drawn view shows
// there) and how it lays the lines out over the game.
#include "app/inspect/Inspector.h"

#include "scenes/UiBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace {
// The tests give points in pixels, so the screen size has to be fixed before each of them: at 1280
// x 720 the middle is {640, 360}, where the images anchored at {0.5, 0.5} are centred.
// Inspector::TargetsAt, LinesAt and Panel are called statically, with no inspector registered as a
// module.
class InspectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Screen::SetSize(1280, 720);
    }
    void TearDown() override { Engine::Reset(); }

    // The order of the objects is kept, so comparing the result with a list of names checks who
    // comes first as well as who is present.
    static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (GameObject* go : objects)
            out.push_back(go->name);
        return out;
    }
    // Where the renderer draws a world point, pixels with the origin at the bottom-left.
    static Vector2 DrawnAt(const Camera& camera, Vector3 world) {
        // The 1 as fourth component makes the vector a position, so the camera's translation
        // applies to it. Dividing by clip.w then gives the perspective.
        Vector4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * Vector4(world, 1.0f);
        Vector2 ndc = Vector2(clip) / clip.w;
        // Coordinates from -1 to 1 are moved to 0 to 1 and scaled to pixels: an x of 0 becomes (0
        // + 1) * 0.5 * 1280 = 640.
        return (ndc + 1.0f) * 0.5f *
               Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    }
    // The whole text of a line has to match, not a part of it. The line's kind is ignored.
    static bool Has(const std::vector<InspectLine>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const InspectLine& l) { return l.text == text; });
    }
};
} // namespace

TEST_F(InspectorTest, F1TogglesTheOverlayAndAPinnedPointStartsItShown) {
    Input::Install();
    Inspector inspector(std::nullopt);
    Engine::Get().AddModule(&inspector);
    EXPECT_FALSE(inspector.shown());
    // One call is a complete press: a frame with the key down, then a frame with it up. The second
    // call therefore starts from a released key.
    auto tapF1 = [] {
        ScriptedInput::PressKey(KeyCode::F1);
        Engine::Get().RunFrames(1);
        ScriptedInput::ReleaseKey(KeyCode::F1);
        Engine::Get().RunFrames(1);
    };
    tapF1();
    EXPECT_TRUE(inspector.shown());
    Engine::Get().RunFrames(3); // frames without F1 change nothing
    EXPECT_TRUE(inspector.shown());
    tapF1();
    EXPECT_FALSE(inspector.shown());
    // The engine was given the address of a local variable, so the module is taken out before the
    // inspector goes out of scope.
    Engine::Get().RemoveModule(&inspector);
    Input::Reset();

    // A pinned point shows the overlay from construction, with no key, frame or registration
    // needed.
    EXPECT_TRUE(Inspector(Vector2(10, 10)).shown());
}

TEST_F(InspectorTest, WidgetsUnderThePointTopmostFirstWithTheRaycastHitLeading) {
    // The popup's canvas is made first but has the higher number, 5 against 0. Its image leading
    // the results therefore comes from that number and not from being made last.
    Transform* top = ui::MakeCanvas("popupCanvas", 5)->transform();
    ui::MakeImage("popup", top, {{0.5f, 0.5f}, {0, 0}, {100, 100}});
    Transform* root = ui::MakeCanvas("canvas", 0)->transform();
    // The centred images nest with half widths of 300, 150 and 200, against 50 for the popup. A
    // point 60 pixels to the right is outside the popup but still inside the other three.
    ui::MakeImage("back", root, {{0.5f, 0.5f}, {0, 0}, {600, 600}});
    ui::MakeImage("front", root, {{0.5f, 0.5f}, {0, 0}, {300, 300}});
    // Made after "front", the glass is drawn over it, yet it takes no raycasts. It separates the
    // two orders: topmost by drawing, and first by touch.
    ui::MakeImage("glass", root, {{0.5f, 0.5f}, {0, 0}, {400, 400}})->raycastTarget = false;
    ui::MakeImage("aside", root, {{0.1f, 0.1f}, {0, 0}, {100, 100}});
    // Large enough to cover the centre and made last, this image would come before the canvas's
    // others if inactive objects were counted.
    ui::MakeImage("hidden", root, {{0.5f, 0.5f}, {0, 0}, {600, 600}})->gameObject()->SetActive(false);
    Vector2 centre{640, 360};

    // Here the raycast hit is also the topmost widget, so the list is plain drawing order: the
    // higher canvas, then the lower one's images from last made to first.
    EXPECT_EQ(Names(Inspector::TargetsAt(centre).widgets),
              (std::vector<std::string>{"popup", "glass", "front", "back"}));
    // beside the popup only the lower canvas is hit, and the glass lets the finger through to the front
    Vector2 besidePopup = centre + Vector2(60, 0);
    // Drawing order alone would give glass, front, back. The raycast hit, "front", is moved to the
    // head and the others keep their order behind it.
    EXPECT_EQ(Names(Inspector::TargetsAt(besidePopup).widgets),
              (std::vector<std::string>{"front", "glass", "back"}));
    EXPECT_TRUE(Inspector::TargetsAt({1270, 700}).widgets.empty());

    std::vector<InspectLine> lines = Inspector::LinesAt(centre);
    EXPECT_TRUE(Has(lines, "widgets, topmost first"));
    EXPECT_TRUE(Has(lines, "popupCanvas/popup"));
    // The image exists in the scene but lies away from the centre, so its path must not be listed.
    EXPECT_FALSE(Has(lines, "canvas/aside"));
    EXPECT_TRUE(Has(Inspector::LinesAt({1270, 700}), "nothing under the pointer"));
}

TEST_F(InspectorTest, TheCurrentCameraRayFindsWhatIsDrawnUnderThePoint) {
    GameObject* eye = GameObject::Create("eye");
    // above the boxes, so the points lie off the screen's middle on both axes
    eye->transform()->SetPosition({0, 3, -10});
    // TargetsAt takes no camera argument, so it has to find this one by itself.
    Camera* camera = eye->AddComponent<Camera>();
    GameObject* crate = GameObject::Create("crate");
    crate->transform()->SetPosition({0, 1, 0});
    crate->AddComponent<BoxCollider>(Vector3(2, 2, 2));
    // a car: the body on the root, the collider on a child
    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition({6, 0, 0});
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* shell = GameObject::Create("shell", car->transform());
    shell->transform()->SetLocalPosition({0, 1, 0});
    shell->AddComponent<BoxCollider>(Vector3(2, 2, 4));

    // The point comes from the camera's own matrices, so the picking ray is checked against what
    // the renderer draws and not against its own arithmetic.
    Inspector::Targets atCrate = Inspector::TargetsAt(DrawnAt(*camera, {0, 1, 0}));
    EXPECT_EQ(Names(atCrate.hit), (std::vector<std::string>{"crate"}));
    // the ray meets the crate's near face (z = -1) nine tenths of the way to its centre
    EXPECT_NEAR(atCrate.hitDistance, 0.9f * std::sqrt(104.0f), 1e-3f);
    // The eye is 2 above and 10 in front of the crate's centre, so the centre is sqrt(104) =
    // 10.198 away. Nine tenths of that is 9.178, shown with one decimal as 9.2.
    EXPECT_TRUE(Has(Inspector::LinesAt(DrawnAt(*camera, {0, 1, 0})), "3D object at 9.2 m"));

    // The collider's own object comes first, then the parent that carries the body.
    EXPECT_EQ(Names(Inspector::TargetsAt(DrawnAt(*camera, {6, 1, 0})).hit),
              (std::vector<std::string>{"shell", "car"}));
    // This is the car's position mirrored to the left, where nothing stands. A ray with its
    // horizontal axis flipped would hit the car here.
    EXPECT_TRUE(Inspector::TargetsAt(DrawnAt(*camera, {-6, 1, 0})).hit.empty());

    // turned away, then without any camera, nothing is hit
    eye->transform()->SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(Inspector::TargetsAt({640, 360}).hit.empty());
    eye->transform()->SetEulerAngles({0, 0, 0});
    eye->SetActive(false);
    EXPECT_TRUE(Inspector::TargetsAt({640, 360}).hit.empty());
}

TEST_F(InspectorTest, PanelSitsTopLeftBehindItsLinesAndGivesWayAtTheScreenEdges) {
    using Kind = InspectLine::Kind;
    auto texts = [](const UiDrawList& list) {
        std::vector<UiText> out;
        for (const UiDrawItem& item : list.items)
            if (const auto* t = std::get_if<UiText>(&item)) out.push_back(*t);
        return out;
    };
    // Shared edges count as inside, so a text may reach right to the border of the backing.
    auto contains = [](const UiRect& outer, const UiRect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    };

    // One line of each kind, in the order they nest, so the checks on x below can compare each
    // level of indentation with the one above it.
    std::vector<InspectLine> few = {{Kind::Title, "title"},
                                    {Kind::Object, "a/b"},
                                    {Kind::Behaviour, "Probe"},
                                    {Kind::Field, "count = 7"}};
    UiDrawList panel = Inspector::Panel(few, {1280, 720});
    ASSERT_FALSE(panel.items.empty());
    const auto* backing = std::get_if<UiQuad>(&panel.items.front());
    ASSERT_NE(backing, nullptr) << "the backing comes first, so the text lies on it";
    EXPECT_LT(backing->color.a, 1.0f);
    // Small x and y together mean the top-left corner, because y grows downwards here: later lines
    // have the larger y.
    EXPECT_LT(backing->rect.x, 20.0f);
    EXPECT_LT(backing->rect.y, 20.0f);
    std::vector<UiText> shown = texts(panel);
    // This has to stop the test on a mismatch, since the code below indexes both lists by
    // position, up to shown[3].
    ASSERT_EQ(shown.size(), few.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, few[i].text);
        EXPECT_TRUE(contains(backing->rect, shown[i].rect)) << shown[i].text;
        if (i > 0) {
            EXPECT_GT(shown[i].rect.y, shown[i - 1].rect.y);
        }
    }
    EXPECT_GT(shown[3].rect.x, shown[2].rect.x) << "fields sit under their behaviour";
    EXPECT_GT(shown[2].rect.x, shown[1].rect.x) << "behaviours sit under their object";

    // more lines than the height holds: the last shown one counts the rest
    std::vector<InspectLine> many(100, {Kind::Field, "x = 1"});
    UiDrawList tall = Inspector::Panel(many, {1280, 720});
    std::vector<UiText> cut = texts(tall);
    ASSERT_GT(cut.size(), 2u);
    ASSERT_LT(cut.size(), many.size());
    const UiText& last = cut.back();
    // The last text is the note itself, so one less than the texts shown are real lines. With 40
    // texts, 39 are real and the note counts 100 - 39 = 61.
    EXPECT_EQ(last.text, "... " + std::to_string(many.size() - (cut.size() - 1)) + " more lines");
    EXPECT_LE(std::get<UiQuad>(tall.items.front()).rect.y + std::get<UiQuad>(tall.items.front()).rect.height,
              720.0f);

    // a line wider than the screen is cut, and the panel stays on the screen
    std::vector<InspectLine> wide = {{Kind::Field, "text = " + std::string(400, 'w')}};
    // The text is 407 characters long, far more than 320 pixels can hold at a readable size.
    UiDrawList narrow = Inspector::Panel(wide, {320, 240});
    const UiQuad& box = std::get<UiQuad>(narrow.items.front());
    EXPECT_LE(box.rect.x + box.rect.width, 320.0f);
    std::string text = texts(narrow).front().text;
    EXPECT_LT(text.size(), wide[0].text.size());
    EXPECT_EQ(text.substr(text.size() - 3), "...");

    // Without lines there is no backing either, so an empty panel leaves the picture untouched.
    EXPECT_TRUE(Inspector::Panel({}, {1280, 720}).items.empty());
}
