// How the gameplay screens look to a player, measured on the built scene: what the play panel leaves
// in view, the countdown's warning, the arrow over the car, the tutorial's pictures and the complete
// panel's coins and layout.
#include "GameplaySceneFixture.h"
#include "gameplay/CompletePanelView.h"
#include "gameplay/GamePlayManager.h"
#include "vehicle/CarCameraController_Orbit.h"
#include "vehicle/MobileInputManager.h"
#include "vehicle/OnScreenControlsLayout.h"
#include "vehicle/PlayerVehicle.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/engine/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Where a point of the world lands on the screen drawn by the current camera (pixels, bottom-left).
Vector2 OnScreen(Vector3 world) {
    // Projects the point to clip space, divides by w to get -1 to 1 across the view, and scales
    // that to pixels: on a screen 1920 wide, 0 lands at 960 and 0.5 at 1440. The point has to lie
    // in front of the camera, because a negative w would mirror it.
    Camera* camera = Camera::current();
    glm::vec4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * glm::vec4(world, 1.0f);
    return {(clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (clip.y / clip.w + 1.0f) * 0.5f * static_cast<float>(Screen::height())};
}

Rect BoundsOf(const std::vector<Vector2>& points) {
    // Starts from the first point and not from zero, so points off the left or lower edge are
    // handled too. The list must not be empty.
    Vector2 lo = points.front(), hi = points.front();
    for (Vector2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so boxes that merely share an edge do not overlap: one from x 0
    // to 10 and one starting at x 10 are apart.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect ScreenRectOf(const std::string& path) {
    GameObject* go = At(path);
    // EXPECT is used because ASSERT cannot return from a function with a result. A missing object
    // is reported and gives an empty rect, so the test goes on without reading through null.
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<RectTransform>()->screenRect() : Rect{};
}

// The play panel's boxes along the top edge, those that show.
std::vector<std::string> TopBoxes() {
    // Collected anew on each call, since which boxes show depends on the mode and the state of the
    // run.
    std::vector<std::string> boxes;
    for (const char* name : {"levelBox", "livesBox", "distanceBox", "timeCounterObjects", "playPanel/OnPause",
                             "SwitchCamera_Previous", "SwitchCamera_Next"})
        if (At(name) && At(name)->activeInHierarchy()) boxes.push_back(name);
    return boxes;
}

// Runs frames until the countdown reads `seconds` or less.
void RunClockDownTo(GamePlayManager& run, float seconds) {
    // The cap of 1800 frames, 30 s of play, keeps a stopped countdown from hanging the test. The
    // caller's next check then fails instead.
    for (int i = 0; i < 60 * 30 && run.timeCounterInSecs > seconds; ++i)
        Engine::Get().RunFrames(1);
}

// Gives the look tests the current run and a way to set the active car down near a parking spot.
// Call Start first, as both read the running scene.
class GameplayLookTest : public GameplaySceneFixture {
protected:
    GamePlayManager* Run() { return GamePlayManager::instance.Get(); }
    // Puts the active car `metres` before the spot on its way in, facing the way it drives in.
    void PlaceBeforeSpot(const std::string& spot, float metres, bool reverse) {
        // Steps back from the spot against its forward direction. For reverse parking the car is
        // turned by 180 degrees, so that backing up takes it into the spot. With metres 0 it
        // stands in the bay itself, and the 0.3 m lift lets it drop onto its wheels instead of
        // starting inside the ground.
        Transform* s = At(spot)->transform();
        Transform* car = Run()->playerVehiclesManager->currentActivePlayerVehicle->transform();
        Quaternion heading = s->rotation() * Quat::Euler(0, reverse ? 180.0f : 0.0f, 0);
        car->SetPositionAndRotation(s->position() - s->forward() * metres + Vector3(0, 0.3f, 0), heading);
        Engine::Get().RunFrames(120); // the camera settles behind the car
    }
};

} // namespace

// Looks at the sign from several distances on the way in, since its place on the screen moves as
// the car nears and it could slide under a box at just one of them.
TEST_F(GameplayLookTest, TheReverseSignStaysInViewAsTheCarBacksTowardsIt) {
    Start(GameModes::reverseExpert, 1);
    const std::string spot = "allExpertLevelDesignDetails[1]/parkingPointController";
    GameObject* sign = At(spot + "/reverseParkSign");
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(sign->activeInHierarchy());
    for (float metres : {30.0f, 26.0f, 22.0f, 18.0f, 14.0f}) {
        PlaceBeforeSpot(spot, metres, true);
        std::vector<Vector2> corners;
        for (float x : {-0.95f, 0.95f})
            for (float y : {-0.4f, 0.4f})
                corners.push_back(OnScreen(sign->transform()->TransformPoint({x, y, 0})));
        // Perspective turns the 1.9 m by 0.8 m board into an uneven four-sided shape, so the
        // upright box around its corners is compared. That box is at least as large as the board,
        // which makes the check strict.
        Rect board = BoundsOf(corners);
        for (const std::string& box : TopBoxes())
            EXPECT_FALSE(Overlap(board, ScreenRectOf(box)))
                << box << " covers the sign " << metres << " m out";
    }
}

TEST_F(GameplayLookTest, ThePlayersNameTagInTheAiRaceStaysClearOfThePanel) {
    Start(GameModes::aiMultiplayer, 1);
    GameObject* tag = At("allPlayerVehicles[0]/playerTagForMultiplayer");
    ASSERT_NE(tag, nullptr);
    ASSERT_TRUE(tag->activeInHierarchy());
    // The camera follows the car, so it gets two seconds to settle before the tag is projected.
    Engine::Get().RunFrames(120);
    Transform* camera = Camera::current()->transform();
    // "Player1" at the tag's size, about 1.4 m by 0.3 m, facing the camera
    std::vector<Vector2> corners;
    for (float x : {-0.7f, 0.7f})
        for (float y : {-0.15f, 0.15f})
            corners.push_back(
                OnScreen(tag->transform()->position() + camera->right() * x + camera->up() * y));
    Rect text = BoundsOf(corners);
    for (const std::string& box : TopBoxes())
        EXPECT_FALSE(Overlap(text, ScreenRectOf(box))) << box << " lies under the name tag";
    // and the tag rides low over the roof, under the arrow that points at the spot
    EXPECT_LT(tag->transform()->position().y,
              At("parkingDirectionPointerManager")->transform()->position().y);
}

TEST_F(GameplayLookTest, TheCountdownWarnsPlainlyThroughItsLastSecondsAndRestsAfterARestart) {
    Start(GameModes::timetrial, 2);
    GamePlayManager& run = *Run();
    GameObject* display = At("timeCounterObjects");
    ASSERT_NE(display, nullptr);
    Image* box = display->GetComponent<Image>();
    // Taken before any warning starts, for the comparison after the restart.
    const Color rest = box->color;
    // Puts the clock just above the first moment, so the test need not run through the level's
    // full time.
    run.timeCounterInSecs = 5.2f;

    struct Moment {
        float secondsLeft;
        float minScale;
    };
    // while the run asks for the alert on every frame, after it, and through the "0s" second
    for (Moment m : {Moment{4.8f, 1.1f}, Moment{4.6f, 1.1f}, Moment{3.3f, 1.1f}, Moment{1.6f, 1.1f},
                     Moment{0.7f, 1.2f}, Moment{0.2f, 1.2f}}) {
        // The moments have to be listed in falling order, because this helper can only run the
        // clock down.
        RunClockDownTo(run, m.secondsLeft);
        EXPECT_GE(display->transform()->localScale().x, m.minScale) << m.secondsLeft << " s left";
        // Red is compared with green, since a white display has full red as well. The margin of
        // 0.4 asks for a plainly red tint.
        EXPECT_GT(box->color.r, box->color.g + 0.4f)
            << "the display turns red, " << m.secondsLeft << " s left";
    }
    // With at most 0.2 s left the label already reads "0s": part seconds are dropped, not rounded
    // up.
    EXPECT_EQ(At("timeCounterLabel")->GetComponent<Text>()->text, "0s");

    // Aims past zero so that the run has time to fail. Should the clock stop before -1, the helper
    // ends at its frame cap.
    RunClockDownTo(run, -1.0f);
    ASSERT_EQ(run.activeUIPanel, GameplayUIPanel::failPanel);
    run.RestartLevel();
    Engine::Get().RunFrames(2);
    // The restart must undo both signs of the warning, the enlarged scale and the red colour.
    EXPECT_FLOAT_EQ(display->transform()->localScale().x, 1.0f);
    EXPECT_EQ(box->color, rest);
}

TEST_F(GameplayLookTest, ThePointerArrowHidesInTheSideViewsAndOnceTheCarIsParked) {
    Start(GameModes::expert, 2);
    GameObject* arrow = At("parkingDirectionPointerManager/arrow");
    ASSERT_NE(arrow, nullptr);
    MobileInputManager* input = MobileInputManager::instance.Get();
    ASSERT_NE(input, nullptr);
    struct View {
        CameraType type;
        bool shown;
    };
    // The list follows the order in which the next-camera button steps through the views, starting
    // from the back view and ending there. Each pass presses the button once, so the order
    // matters.
    for (View v :
         {View{CameraType::left, false}, View{CameraType::front, true}, View{CameraType::right, false},
          View{CameraType::top, true}, View{CameraType::back, true}}) {
        input->SwitchCamera_Next();
        Engine::Get().RunFrames(1);
        ASSERT_EQ(Run()->carCameraController->cameraType, v.type);
        EXPECT_EQ(arrow->activeInHierarchy(), v.shown) << "view " << static_cast<int>(v.type);
    }
    Run()->OnCorrectlyParked();
    Engine::Get().RunFrames(1);
    EXPECT_FALSE(arrow->activeSelf()) << "the celebration shows the car without the arrow";
}

// Starts the level afresh for each of the 40 bays, since walls and neighbours differ from bay to
// bay and the reversed car brings its camera to the other end.
TEST_F(GameplayLookTest, TheCelebrationCameraSeesTheCarInEveryExpertBayForwardsAndInReverse) {
    for (GameModes mode : {GameModes::expert, GameModes::reverseExpert})
        for (int level = 1; level <= 20; ++level) {
            Start(mode, level);
            bool reverse = mode == GameModes::reverseExpert;
            const std::string spot =
                "allExpertLevelDesignDetails[" + std::to_string(level) + "]/parkingPointController";
            PlaceBeforeSpot(spot, 0.0f, reverse);
            Run()->OnCorrectlyParked();
            Engine::Get().RunFrames(1);
            GameObject* car = Run()->playerVehiclesManager->currentActivePlayerVehicle;
            Camera* camera = car->GetComponent<PlayerVehicle>()->animCamera;
            // The view must have switched to the car's own celebration camera, or the ray below
            // would start from a camera the player is not looking through.
            ASSERT_EQ(Camera::current(), camera);
            // the roof's middle, which the camera looks down on
            Vector3 from = camera->transform()->position();
            Vector3 roof = car->transform()->TransformPoint({0.0f, 1.2f, 0.0f});
            RaycastHit hit;
            // The ray is no longer than the distance to the roof, so objects behind the car do not
            // count. It may also strike the car itself just before the roof point; comparing the
            // hit's root with the car lets that pass, even when the collider sits on a child
            // object.
            bool blocked =
                Physics::Raycast(from, glm::normalize(roof - from), hit, glm::length(roof - from)) &&
                hit.transform()->root() != car->transform();
            EXPECT_FALSE(blocked) << static_cast<int>(mode) << " " << level << ": "
                                  << (blocked ? hit.transform()->gameObject()->name : "")
                                  << " stands between";
        }
}

TEST_F(GameplayLookTest, TheTutorialDrawsTheGearButtonAsTheCarStartsIn) {
    // A stored 0 is what makes the tutorial appear in this test, so it has to be written before
    // the level starts.
    ProgressStore::SetInt("ShowTutorial", 0);
    Start(GameModes::beginner, 1);
    ASSERT_TRUE(At("canvas_tutorial")->activeSelf());
    MobileInputManager* input = MobileInputManager::instance.Get();
    // Either the D or the R image is active, depending on the gear the car starts in. Taking the
    // lit one keeps the test right for both.
    GameObject* lit = input->dImage->activeSelf() ? input->dImage : input->rImage;
    GameObject* face = At("canvas_tutorial/gearPicture/face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetComponent<Image>()->color, lit->GetComponent<Image>()->color);
    EXPECT_EQ(At("canvas_tutorial/gearPicture/face/Text")->GetComponent<Text>()->text,
              lit->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text);
}

// The level's reward is added to the stored coins before the label is written: 1150 + 100 shows as
// "1,250".
TEST_F(GameplayLookTest, TheCompletePanelShowsTheCoinTotalAndClosesUpWithoutAMessage) {
    ProgressStore::SetInt("COINS", 1150);
    Start(GameModes::expert, 2);
    Run()->Show_CompletePanel();
    Engine::Get().RunFrames(1);
    EXPECT_EQ(At("completePanel/coinsTotalLabel")->GetComponent<Text>()->text, "1,250");

    Rect card = ScreenRectOf("completePanel/card");
    Rect well = ScreenRectOf("completePanel/coinsWell");
    Rect next = ScreenRectOf("completePanel/StartNextLevel");
    Rect menu = ScreenRectOf("completePanel/LoadMainMenu");
    ASSERT_EQ(At("modeUnlockText")->GetComponent<Text>()->text, "");
    // Screen y grows upwards, so this is the space from the top edge of the next-level button to
    // the bottom edge of the coins well.
    float gap = well.y - (next.y + next.height);
    // Pixels per layout unit, for a layout 1080 units high. It keeps the 60-unit limit the same at
    // other screen sizes: on a screen 720 pixels high it comes to 40 pixels.
    float unit = static_cast<float>(Screen::height()) / 1080.0f;
    EXPECT_GT(gap, 0.0f);
    EXPECT_LT(gap, 60.0f * unit) << "an empty message leaves no hole between the coins and the buttons";
    EXPECT_GT(menu.y, card.y);

    // a message makes room for itself
    At("modeUnlockText")->GetComponent<Text>()->text =
        "CONGRATULATIONS!!!\nYou have unlocked Expert, Reverse, Timetrial & Multiplayer Mode.";
    // The panel needs a frame to lay itself out around the new text, and the rects are then read
    // again because the earlier ones are out of date.
    Engine::Get().RunFrames(1);
    Rect message = ScreenRectOf("modeUnlockText");
    next = ScreenRectOf("completePanel/StartNextLevel");
    menu = ScreenRectOf("completePanel/LoadMainMenu");
    card = ScreenRectOf("completePanel/card");
    well = ScreenRectOf("completePanel/coinsWell");
    EXPECT_GE(message.y, next.y + next.height);
    // One pixel of slack for rounding where the message meets the coins well.
    EXPECT_GE(well.y, message.y + message.height - 1.0f);
    EXPECT_GT(menu.y, card.y);
    // The card grows to hold the message, and its top edge must still be on the screen.
    EXPECT_LE(card.y + card.height, static_cast<float>(Screen::height()));
}

// The cases sit on both sides of each point where a comma appears, such as 999 and 1000. A
// negative total is shown as 0.
TEST(CoinsTextTest, GroupsThousands) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},        {7, "7"},          {100, "100"},        {999, "999"},           {1000, "1,000"},
        {1250, "1,250"}, {12450, "12,450"}, {100000, "100,000"}, {1234567, "1,234,567"}, {-50, "0"}};
    for (auto [coins, text] : cases)
        EXPECT_EQ(CoinsText(coins), text) << coins;
}

// At every size and on either hand the driving controls stay on screen and apart, the wheel clear of
// the gear and pedals it sits opposite, the left hand has the pedals on the left, and the steer
// buttons keep their order.
TEST_F(GameplayLookTest, TheDrivingControlsStayOnScreenAndApartAtEverySizeAndHand) {
    Start(GameModes::expert, 2);
    OnScreenControlsLayout* layout = OnScreenControlsLayout::instance.Get();
    ASSERT_NE(layout, nullptr);
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const char* pedals[] = {"ChangeGear", "brakeButton", "gasButton"};
    for (int percent : {80, 100, 130})
        for (int left : {0, 1}) {
            SCOPED_TRACE(std::to_string(percent) + (left ? "% left-handed" : "%"));
            ProgressStore::SetInt("CONTROLS_SCALE", percent);
            ProgressStore::SetInt("CONTROLS_LEFT_HANDED", left);
            // Apply lays the controls out from the two stored settings, so both have to be written
            // before it is called.
            layout->Apply();
            std::vector<std::pair<std::string, Rect>> rects;
            // The steer buttons come before the wheel in this list, and the overlap check below
            // relies on that order.
            for (const char* name : {"steerLeftButton", "steerRightButton", "steeringWheel", "ChangeGear",
                                     "brakeButton", "gasButton"})
                rects.emplace_back(name, ScreenRectOf(name));
            for (const auto& [name, r] : rects) {
                EXPECT_GE(r.x, screen.x) << name;
                EXPECT_GE(r.y, screen.y) << name;
                EXPECT_LE(r.x + r.width, screen.width) << name;
            }
            for (size_t i = 0; i < rects.size(); ++i)
                for (size_t j = i + 1; j < rects.size(); ++j) {
                    // the wheel stands in for the steer buttons: only one of them shows
                    bool alternatives =
                        rects[i].first.rfind("steer", 0) == 0 && rects[j].first == "steeringWheel";
                    // Skips pairs of a steer button and the wheel, which may share the same place.
                    // Testing one order is enough, because i is always the earlier entry. The two
                    // steer buttons are still compared with each other.
                    if (alternatives) continue;
                    EXPECT_FALSE(Overlap(rects[i].second, rects[j].second))
                        << rects[i].first << " and " << rects[j].first;
                }
            // Both sides of the comparison are true or false, so one line covers both hands:
            // pedals in the left half exactly when left is 1, and in the right half otherwise.
            for (const char* name : pedals)
                EXPECT_EQ(ScreenRectOf(name).center().x < screen.width / 2, left == 1) << name;
            // The wheel must be on the side opposite the pedals, so its test is the mirror of
            // theirs.
            EXPECT_EQ(ScreenRectOf("steeringWheel").center().x > screen.width / 2, left == 1);
            // on either hand the left steer button stays on the left of the right one
            EXPECT_LT(ScreenRectOf("steerLeftButton").center().x,
                      ScreenRectOf("steerRightButton").center().x);
        }
}
