// The gameplay scene as built: the names the console and the scenario scripts address, the wiring
// between the run controller and its parts, and a first run that shows exactly one level group with
// the chosen car standing at its start point.
#include "GameplaySceneFixture.h"

#include "core/MainMenuManager.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelDesignDetails.h"
#include "gameplay/LevelDesignManager.h"
#include "gameplay/ParkingPointController.h"
#include "gameplay/TutorialManager.h"
#include "gameplay/LevelLoadNotice.h"
#include "vehicle/ButtonEventInput.h"
#include "vehicle/CarCameraController_Orbit.h"
#include "vehicle/MobileInputManager.h"
#include "vehicle/PlayerVehicle.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/VehiclePhysics.h"
#include "platform/services/Analytics.h"
#include "platform/services/testing/RecordingAnalytics.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The operations bound to a button's click.
std::string Binding(GameObject* button) {
    Button* b = button ? button->GetComponent<Button>() : nullptr;
    if (!b || b->onClick.operations().empty()) return "<none>";
    return b->onClick.operations().front().operation;
}

// Adds nothing to the shared fixture; it gives the tests here a suite name of their own while the
// fixture stays free for other suites to derive from.
class GameplaySceneTest : public GameplaySceneFixture {};

} // namespace

// At() gives nullptr for a missing object and also for a name that matches twice, so each check
// proves that the path is unique as well as present. Adding a second object called "gasButton"
// anywhere in the scene would fail here.
TEST_F(GameplaySceneTest, ObjectsAreNamedAfterTheFieldsThatReferToThem) {
    Start(GameModes::beginner, 1);
    // A path need not spell out every parent: At() skips ancestors that don't match, so
    // "ChangeGear/dImage" holds wherever ChangeGear hangs. Inactive objects count too, which is
    // why panels that are hidden during play can be listed.
    for (const char* path : {"gamePlayManager",
                             "levelDesignManager",
                             "playerVehiclesManager",
                             "carCameraController",
                             "mobileInputManager",
                             "canvas_main",
                             "canvas_tutorial",
                             "canvas_main/playPanel",
                             "canvas_main/pausePanel",
                             "canvas_main/revivePanel",
                             "canvas_main/failPanel",
                             "canvas_main/completePanel",
                             "canvas_main/settingsPanel",
                             "canvas_main/loadingPanel",
                             "canvas_main/fake_loadingPanel",
                             "levelNumberLabel",
                             "healthBar",
                             "livesLabel",
                             "timeCounterObjects",
                             "timeCounterLabel",
                             "parkArrowUI_obj",
                             "distanceLabel",
                             "steerRightButton",
                             "steerLeftButton",
                             "steeringWheel",
                             "gasButton",
                             "brakeButton",
                             "ChangeGear/dImage",
                             "ChangeGear/rImage",
                             "levelNumberLabel_pp",
                             "failTitle",
                             "levelNumberLabel_fp",
                             "levelNumberLabel_cp",
                             "modeUnlockText",
                             "loadingBar",
                             "reasonText",
                             "reviveOptionsPanel",
                             "continuePanel",
                             "throughCoinsBtn",
                             "insuffImageLabel",
                             "adNotAvailableInfo",
                             "parkCounter",
                             "target/parkingDirectionPointerManager"})
        EXPECT_NE(At(path), nullptr) << path;
    // The brackets are plain characters in the object's name, not an index that At() works out:
    // for i = 2 it looks for an object literally called "allPlayerVehicles[2]".
    for (int i = 0; i < 5; ++i) {
        std::string car = "allPlayerVehicles[" + std::to_string(i) + "]";
        // The empty part checks the car itself; the others are joined to its name, as in
        // "allPlayerVehicles[0]/rearCollider". The car's name in front is what keeps parts that
        // all five cars share from being ambiguous.
        for (const char* part : {"", "/rearCollider", "/animCamera", "/playerTagForMultiplayer/tag_tm",
                                 "/playerTagForMultiplayer/tag_tm_bg", "/confettis[0]", "/engineSound"})
            EXPECT_NE(At(car + part), nullptr) << car + part;
    }
    // Runs to 20 inclusive, because each table has 21 groups: slot 0 and then levels 1 to 20, so a
    // level's number is its index.
    for (int i = 0; i <= 20; ++i) {
        for (const char* table : {"allLevelDesignDetails", "allExpertLevelDesignDetails"}) {
            std::string group = std::string(table) + "[" + std::to_string(i) + "]";
            for (const char* part :
                 {"/startPoint", "/parkingPointController", "/parkingPointController/reverseParkSign",
                  "/parkingPointController/wrongParkIndicator1",
                  "/parkingPointController/rightParkIndicator1"})
                EXPECT_NE(At(group + part), nullptr) << group + part;
        }
        // Asked of the expert groups only. At() finds the line whether it is shown or not, so this
        // holds in beginner mode, where the expert groups are hidden.
        EXPECT_NE(At("allExpertLevelDesignDetails[" + std::to_string(i) + "]/finishLine"), nullptr) << i;
    }
}

TEST_F(GameplaySceneTest, ButtonsCallTheOperationsTheyAreNamedAfter) {
    Start(GameModes::beginner, 1);
    struct Case {
        const char* path;
        const char* operation;
    } cases[] = {
        {"playPanel/OnPause", "OnPause"},
        {"pausePanel/OnResume", "OnResume"},
        {"pausePanel/Show_SettingsPanel", "Show_SettingsPanel"},
        {"pausePanel/RestartLevelWithLoading", "RestartLevelWithLoading"},
        {"pausePanel/LoadMainMenu", "LoadMainMenu"},
        {"failPanel/Show_RevivePanelForFailure", "Show_RevivePanelForFailure"},
        {"failPanel/RestartLevelWithLoading", "RestartLevelWithLoading"},
        {"failPanel/LoadMainMenu", "LoadMainMenu"},
        {"completePanel/StartNextLevel", "StartNextLevel"},
        {"completePanel/RestartLevelWithLoading", "RestartLevelWithLoading"},
        {"completePanel/LoadMainMenu", "LoadMainMenu"},
        {"settingsPanel/OnResume", "OnResume"},
        {"throughCoinsBtn", "OnReviveOpted_throughCoins"},
        {"revivePanel/OnReviveOpted_throughAD", "OnReviveOpted_throughAD"},
        {"revivePanel/CancelRevive", "CancelRevive"},
        {"revivePanel/OnSuccessfullRevival", "OnSuccessfullRevival"},
        {"playPanel/ChangeGear", "ChangeGear"},
        {"playPanel/SwitchCamera_Next", "SwitchCamera_Next"},
        {"playPanel/SwitchCamera_Previous", "SwitchCamera_Previous"},
        {"canvas_tutorial/OnNextButtonClick", "OnNextButtonClick"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Binding(At(c.path)), c.operation) << c.path;
    // SetUp clears the log before the scene loads, so a line found here can only come from this
    // test's own scene.
    EXPECT_FALSE(Log::Contains("UI event:")) << "a button is bound to an operation its target lacks";
    // The driving controls are not click bindings: each carries a ButtonEventInput whose type says
    // which control it is, so they are checked apart from the table above.
    struct Pedal {
        const char* path;
        UIButtonType type;
    } pedals[] = {{"gasButton", UIButtonType::gas},
                  {"brakeButton", UIButtonType::brake},
                  {"steerRightButton", UIButtonType::rightSteer},
                  {"steerLeftButton", UIButtonType::leftSteer}};
    for (const Pedal& p : pedals) {
        auto* input = At(p.path)->GetComponent<ButtonEventInput>();
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(input, nullptr) << p.path;
        EXPECT_EQ(input->uIButtonType, p.type) << p.path;
    }
}

// Checks the references between the scene's parts and the sizes of their tables. The pointers that
// later lines read through use ASSERT, which ends the test at once; the rest use EXPECT, so one
// run can report several missing links.
TEST_F(GameplaySceneTest, TheRunControllerReachesEveryPartAndTheTutorialHasItsSteps) {
    Start(GameModes::expert, 3);
    GamePlayManager* run = GamePlayManager::instance.Get();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->allLevelsData, nullptr);
    EXPECT_EQ(run->allLevelsData->allExpertLevelsInfo.size(), 21u);
    // One less than the 21 entries in each table, since slot 0 is not counted as a level. The last
    // level, 20, is therefore still a valid index.
    EXPECT_EQ(run->totalLevels, 20);
    ASSERT_NE(run->levelDesignManager, nullptr);
    EXPECT_EQ(run->levelDesignManager->allLevelDesignDetails.size(), 21u);
    EXPECT_EQ(run->levelDesignManager->allExpertLevelDesignDetails.size(), 21u);
    EXPECT_EQ(run->levelDesignManager->textureGroup1.size(), 4u);
    EXPECT_EQ(run->levelDesignManager->textureGroup2.size(), 4u);
    ASSERT_NE(run->playerVehiclesManager, nullptr);
    EXPECT_EQ(run->playerVehiclesManager->allPlayerVehicles.size(), 5u);
    EXPECT_NE(run->carCameraController, nullptr);
    EXPECT_NE(run->parkingDirectionPointerManager, nullptr);
    EXPECT_NE(run->timeCounterAnimationManager, nullptr);
    EXPECT_NE(run->revivePanelManager, nullptr);
    EXPECT_NE(MobileInputManager::instance.Get(), nullptr);
    auto* tutorial = run->canvas_tutorial->GetComponent<TutorialManager>();
    ASSERT_NE(tutorial, nullptr);
    // A lower bound, so steps can be added to the tutorial without touching this test; the loop
    // below then checks that no entry, old or new, was left null.
    EXPECT_GE(tutorial->allTutorialObjects.size(), 8u);
    for (GameObject* step : tutorial->allTutorialObjects)
        EXPECT_NE(step, nullptr);
}

TEST_F(GameplaySceneTest, AFirstRunShowsOneGroupWithTheChosenCarOnItsStartPoint) {
    // Has to be saved before Start loads the scene, as the car is expected to be in place two
    // frames later. The value is an index into allPlayerVehicles, and it goes to the temporary
    // store that SetUp opened.
    ProgressStore::SetInt("PLAYER_CAR", 3);
    Start(GameModes::reverseExpert, 4);
    LevelDesignManager* levels = GamePlayManager::instance->levelDesignManager;
    // Adds up the active flags over both tables, 42 groups in all. A total of 1, together with the
    // check that expert group 4 is active, proves that the other 41 are hidden.
    int active = 0;
    for (const auto* table : {&levels->allLevelDesignDetails, &levels->allExpertLevelDesignDetails})
        for (LevelDesignDetails* group : *table)
            active += group->gameObject()->activeSelf();
    EXPECT_EQ(active, 1);
    // The reverse expert mode has no table of its own here: its level 4 is expected in slot 4 of
    // the expert table.
    LevelDesignDetails* group = levels->allExpertLevelDesignDetails[4];
    EXPECT_TRUE(group->gameObject()->activeSelf());
    EXPECT_FALSE(group->finishLine->activeSelf()) << "the finish line belongs to the AI race only";
    // activeInHierarchy also needs every parent to be active, so this proves that the sign can
    // really be seen, not just that its own flag is set.
    EXPECT_TRUE(group->parkingPointController->reverseParkSign->activeInHierarchy());

    PlayerVehiclesManager* cars = GamePlayManager::instance->playerVehiclesManager;
    GameObject* car = cars->allPlayerVehicles[3];
    EXPECT_EQ(cars->currentActivePlayerVehicle, car);
    EXPECT_TRUE(car->CompareTag("Player"));
    // Only x and z are compared, within 5 cm, because the car has had just two frames and may
    // still be settling on its springs. Height is checked after the longer run further down.
    Vector3 start = group->startPoint->position(), at = car->transform()->position();
    EXPECT_NEAR(at.x, start.x, 0.05f);
    EXPECT_NEAR(at.z, start.z, 0.05f);
    // turned round for reverse parking
    EXPECT_NEAR(Vec3::Angle(car->transform()->forward(), -group->startPoint->forward()), 0.0f, 1.0f);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cars->allPlayerVehicles[static_cast<size_t>(i)]->activeSelf(), i == 3);

    // standing still for a second on its own springs: upright, its origin on the ground, no life lost
    Engine::Get().RunFrames(60);
    EXPECT_NEAR(car->transform()->position().y, 0.0f, 0.03f);
    EXPECT_LT(Vec3::Angle(car->transform()->up(), Vec3::up), 1.0f);
    EXPECT_EQ(GamePlayManager::instance->totalLivesRemaining, 20);
}

// Counterpart of the reverse expert run, where the line must stay hidden: here the same expert
// table is used, and the line must be visible with its parents.
TEST_F(GameplaySceneTest, TheAiRaceShowsTheFinishLine) {
    Start(GameModes::aiMultiplayer, 2);
    LevelDesignDetails* group = GamePlayManager::instance->levelDesignManager->allExpertLevelDesignDetails[2];
    ASSERT_NE(group->finishLine, nullptr);
    EXPECT_TRUE(group->finishLine->activeInHierarchy());
    // No PLAYER_CAR is saved in this test, so car 0 is expected to be the one in use. Its tag
    // could not be active in the hierarchy if the car itself were hidden.
    EXPECT_TRUE(At("allPlayerVehicles[0]/playerTagForMultiplayer")->activeInHierarchy());
}

// Works on a full copy of the assets, so the shipped files stay untouched and every other level in
// the copy is still sound.
TEST_F(GameplaySceneTest, ADamagedLevelSaysSoOnTheScreenAndOnStandardErrorWhileItPlays) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path assets = fs::temp_directory_path() / ("parkyard_damaged_" + std::to_string(::getpid()));
    // Clears what an interrupted run may have left under the same id; without an overwrite option,
    // the copy below fails on files that already exist.
    fs::remove_all(assets);
    fs::copy(PARKYARD_ASSETS_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "levels/beginner/02.json")
        << R"({"start": {"x": 0, "z": 0}, "spot": {"x": 0, "z": 9},
        "parkedcars": []})";
    // Must come after SetUp, which points at the shipped files, and before Start, which loads the
    // scene. TearDown puts the default path back.
    DataFolder::SetPath(assets.string());

    // Capturing starts before the scene loads, since the message is expected when the damaged
    // level is first shown.
    testing::internal::CaptureStderr();
    Start(GameModes::beginner, 2);
    GameObject* notice = GameObject::Find(LevelLoadNotice::kObjectName);
    ASSERT_NE(notice, nullptr) << "the notice shows while the damaged level plays";
    EXPECT_EQ(notice->transform()->parent()->gameObject()->name, "allLevelDesignDetails[2]");
    GameObject* reason = At("allLevelDesignDetails[2]/levelLoadNotice/card/reason");
    ASSERT_NE(reason, nullptr);
    // Looks for the message inside the text instead of comparing all of it, so the wording around
    // it may change. The place and the member's name must be there for someone to find the
    // mistake.
    EXPECT_NE(
        reason->GetComponent<Text>()->text.find("levels/beginner/02.json:2:9: unknown member \"parkedcars\""),
        std::string::npos)
        << reason->GetComponent<Text>()->text;
    // a restart shows the group again: the word on standard error comes once
    GameObject* group = notice->transform()->parent()->gameObject();
    group->SetActive(false);
    group->SetActive(true);
    // Ends the capture, so it has to follow the off and on of the group above and come before the
    // next Start.
    std::string err = testing::internal::GetCapturedStderr();
    size_t first = err.find("This level's file is damaged: levels/beginner/02.json");
    EXPECT_NE(first, std::string::npos) << err;
    // Searches again from just past the first hit, so a second message anywhere later fails the
    // test. If there was no first hit, npos + 1 wraps round to 0 and the search simply covers the
    // whole text.
    EXPECT_EQ(err.find("This level's file is damaged", first + 1), std::string::npos) << err;

    // the sound levels have none, and the other damaged-level notices stay hidden with their groups
    Start(GameModes::beginner, 1);
    // The folder is still the damaged one, so level 2's notice may exist, but hidden with its
    // group. Find has to pass over it, which makes this a check of what the player sees.
    EXPECT_EQ(GameObject::Find(LevelLoadNotice::kObjectName), nullptr);
    // At() also returns inactive objects, so this is the stronger check: the sound level has no
    // notice object at all.
    EXPECT_EQ(At("allLevelDesignDetails[1]/levelLoadNotice"), nullptr);
    fs::remove_all(assets);
}

// The analytics service's level events carry the run's level also when the scene goes: the run
// controller is still there when the level-end event reads it, whatever order the scene is torn
// down in.
TEST_F(GameplaySceneTest, LeavingTheSceneSendsTheLevelEndOfTheLevelPlayed) {
    // Ownership moves to Analytics, so a plain pointer is kept for reading the events. It is used
    // only before SetService(nullptr) at the end takes the recorder away.
    auto fake = std::make_unique<RecordingAnalytics>();
    RecordingAnalytics* analytics = fake.get();
    // Installed before Start, or the level-start event would be sent before the recorder could
    // hear it.
    Analytics::SetService(std::move(fake));
    SceneManager::Register("emptyAfterRun", [](Scene&) {});
    Start(GameModes::expert, 4);
    // Makes the two events differ: a level remembered from the start would send 4 at the end,
    // while one read from the run controller as the scene goes sends 5.
    GamePlayManager::instance->currentLevel = 5; // the run moved on to its next level
    ASSERT_TRUE(SceneManager::LoadSceneNow("emptyAfterRun"));
    // Keeps only the level start and end events, in the order sent, so other analytics don't
    // disturb the comparison. Comparing the whole list also catches a repeated event or a swapped
    // pair. A missing level parameter, or one that isn't an int64_t, throws and fails the test.
    std::vector<std::pair<std::string, int64_t>> sent;
    for (const RecordingAnalytics::Event& e : analytics->events)
        if (e.name == AnalyticsService::kEventLevelStart || e.name == AnalyticsService::kEventLevelEnd)
            sent.emplace_back(e.name, std::get<int64_t>(e.parameters.at(AnalyticsService::kParameterLevel)));
    const std::vector<std::pair<std::string, int64_t>> expected{{AnalyticsService::kEventLevelStart, 4},
                                                                {AnalyticsService::kEventLevelEnd, 5}};
    EXPECT_EQ(sent, expected);
    EXPECT_FALSE(Log::Contains("no run controller with a currentLevel"));
    // The service outlives a single test, so it is taken out here to keep the recorder from
    // receiving events of later tests.
    Analytics::SetService(nullptr);
}
