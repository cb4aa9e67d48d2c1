// A small gameplay scene for the behaviour tests: the run controller with its panels and labels,
// beginner and expert level groups with parking spots (and finish lines on the expert ones), one player car
// on a kinematic body with its drive recorder, the recorder's manager, the car list, the driving input and
// the camera; a temporary data folder and progress store, and a recording analytics fake.
#pragma once

#include "ai/RecordManager_AI.h"
#include "ai/StateRecorder.h"
#include "core/MainMenuManager.h"
#include "gameplay/GameComplete.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelDesignDetails.h"
#include "gameplay/LevelDesignManager.h"
#include "gameplay/ParkingDirectionPointerManager.h"
#include "gameplay/ParkingPointController.h"
#include "gameplay/RevivePanelManager.h"
#include "gameplay/TimeCounterAnimationManager.h"
#include "tests/support/TempDataFolder.h"
#include "vehicle/CarCameraController_Orbit.h"
#include "vehicle/MobileInputManager.h"
#include "vehicle/PlayerVehicle.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehiclePhysics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/services/Analytics.h"
#include "platform/services/testing/RecordingAnalytics.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// SetUp prepares the global state but builds no scene, so a test can still change the hand-over
// values before it calls StartRun. Until then the scene pointers are null. They refer to objects
// the engine holds, and must not be used after TearDown resets it.
class GameplayTest : public ::testing::Test {
protected:
    // The tables and groups are built from 0 to this number inclusive, 21 entries each, so that an
    // index is also a level number.
    static constexpr int kLevels = 20;         // playable levels per table; index 0 is the tutorial
    static constexpr float kSpotAhead = 10.0f; // metres from a start point to its spot, along +Z
    static constexpr int kLevelTime(int level) { return 70 + 5 * level; } // expert level 1: 75 s

    GamePlayManager* run = nullptr;
    LevelDesignManager* levels = nullptr;
    PlayerVehiclesManager* cars = nullptr;
    MobileInputManager* input = nullptr;
    CarCameraController_Orbit* camera = nullptr;
    RevivePanelManager* revive = nullptr;
    ParkingDirectionPointerManager* pointer = nullptr;
    GameObject* car = nullptr;
    PlayerVehicle* carScript = nullptr;
    Rigidbody* carBody = nullptr;
    GameObject* engineSound = nullptr;
    GameObject* confetti = nullptr;
    StateRecorder* recorder = nullptr;
    // Borrowed: the analytics service owns the fake, and TearDown takes it away.
    RecordingAnalytics* analytics = nullptr;
    // The data folder of the run: a recording run writes its drives below it.
    std::optional<TempDataFolder> data;
    // A copy of the path for the tests' convenience; the folder itself belongs to `data` and lasts
    // until TearDown resets that.
    std::filesystem::path dataFolder;

    void SetUp() override {
        // Engine, log, clock and the managers' static fields are shared by the whole process, so
        // whatever an earlier test left in them is put back before this one starts.
        Engine::Reset();
        data.emplace();
        dataFolder = data->path();
        Log::Clear();
        Log::SetEcho(false);
        Time::SetTimeScale(1.0f);
        // If the store cannot be opened, the test framework skips the test body but still calls
        // TearDown, so the cleanup there must cope with a half-finished setup.
        ASSERT_TRUE(ProgressStore::OpenTemporary());
        auto fake = std::make_unique<RecordingAnalytics>();
        // The plain pointer is taken before the move, which leaves `fake` empty.
        analytics = fake.get();
        Analytics::SetService(std::move(fake));
        // Mode and level are only defaults here, since StartRun overwrites both; the other values
        // stand unless a test changes them before starting.
        MainMenuManager::selectedMode = GameModes::beginner;
        MainMenuManager::selectedLevel = 2;
        MainMenuManager::isRecordingMode = false;
        MainMenuManager::playerName = "Ana";
        MainMenuManager::opponentName = "Bo";
        MainMenuManager::isComingFromGamePlay = false;
        MainMenuManager::showAppOpenOnMenu = false;
        // Static, so without this the wins of one test would count towards the next one's.
        GamePlayManager::continuesNumberofWins = 0;
        GamePlayManager::ResetBarriersRotation.Clear();
        // The tutorial would take the first beginner level's canvas; the tests that want it clear this.
        ProgressStore::SetInt("ShowTutorial", 1);
    }
    void TearDown() override {
        // The scene goes first, while the analytics fake, the progress store and the data folder
        // still exist for whatever its objects do on their way out. The folder goes last.
        Engine::Reset();
        Analytics::SetService(nullptr);
        ProgressStore::Close();
        Time::SetTimeScale(1.0f);
        GamePlayManager::ResetBarriersRotation.Clear();
        MainMenuManager::isRecordingMode = false;
        data.reset();
    }

    // Builds the gameplay scene for the hand-over values set so far and runs its first frame.
    void StartRun(GameModes mode, int level) {
        // Set before any object is made, so whatever reads the selection as it starts finds this
        // run's.
        MainMenuManager::selectedMode = mode;
        MainMenuManager::selectedLevel = level;
        // The scene is put together between these two calls and the first frame runs only after
        // them, when the references between the objects have been filled in.
        Engine::Get().BeginBuild();
        Build();
        Engine::Get().EndBuild();
        Frames(1);
    }

    static void Frames(int n) { Engine::Get().RunFrames(n); }
    // Frames covering `seconds` of game time at a time scale of 1.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Needs a scene, so call it after StartRun; the group returned may be an inactive one.
    LevelDesignDetails* Group(GameModes mode, int level) const { return levels->LevelGroup(mode, level); }
    // Looks up the active group on each call, so after a change of level it gives the new level's
    // spot; a pointer kept from before does not follow.
    ParkingPointController* Spot() const { return levels->currentActiveLevelObjs->parkingPointController; }
    static Text* Label(GameObject* owner) { return owner ? owner->GetComponent<Text>() : nullptr; }
    std::string TextOf(Text* t) const { return t ? t->text : std::string("<none>"); }
    // Counts lines that equal the text in full, not those that contain it. SetUp clears the log,
    // so the count covers this test alone.
    static int LogCount(std::string_view line) {
        int n = 0;
        for (const LogLine& l : Log::Lines())
            n += l.text == line;
        return n;
    }
    // Puts the car on the current spot, turned `yaw` degrees from it and `offset` metres off it.
    void PlaceCarOnSpot(float yaw, Vector3 offset = Vec3::zero) {
        Transform* spot = Spot()->transform();
        // The offset is added along the world's axes, not the spot's, so it does not turn with the
        // spot.
        car->transform()->SetPosition(spot->position() + offset);
        // The yaw is multiplied on the right and so turns the car about the spot's own upright
        // axis: 0 lines it up with the spot, 180 backs it in.
        car->transform()->SetRotation(spot->rotation() * Quat::Euler(0.0f, yaw, 0.0f));
    }

private:
    // A null parent puts the object at the top of the scene. An object asked for as inactive is
    // switched off before the caller adds components to it.
    static GameObject* Child(const std::string& name, Transform* parent, bool active = true) {
        GameObject* go = GameObject::Create(name, parent);
        if (!active) go->SetActive(false);
        return go;
    }
    static Text* MakeText(const std::string& name, Transform* parent) {
        return Child(name, parent)->AddComponent<Text>();
    }

    // Makes the objects in code and fills in their references by hand. Parents come first, since
    // labels and managers are hung from the panels, and `run` must exist before BuildCar, which
    // writes to it. A new reference the controller needs has to be set here too.
    void Build() {
        // The level table; within this function the name hides the fixture's `data`, the temporary
        // folder.
        auto data = std::make_shared<LevelsData_SO>();
        for (int i = 0; i <= kLevels; ++i) {
            LevelInformation info;
            info.levelNumber = i;
            // Pushed before the time is set, and push_back copies, so beginner levels keep the
            // default target time and only the expert entry gets one, 85 s at level 3. Swapping
            // these steps would give the beginner levels a time as well.
            data->allLevelsInfo.push_back(info);
            info.targetTimeInSecs = kLevelTime(i);
            data->allExpertLevelsInfo.push_back(info);
        }

        GameObject* root = GameObject::Create("GamePlayManager");
        run = root->AddComponent<GamePlayManager>();
        run->allLevelsData = data;

        run->canvas_tutorial = Child("canvas_tutorial", nullptr, false);
        run->canvas_main = Child("canvas_main", nullptr);
        Transform* ui = run->canvas_main->transform();
        // Holds the addresses of the controller's fields, so the loop below can fill them in. The
        // names are matched by position: a panel added here needs its name at the same place in
        // the second list, and the loop's count raised.
        GameObject** panels[] = {&run->playPanel,    &run->pausePanel,       &run->revivePanel,
                                 &run->failPanel,    &run->completePanel,    &run->settingsPanel,
                                 &run->loadingPanel, &run->fake_loadingPanel};
        const char* names[] = {"playPanel",     "pausePanel",    "revivePanel",  "failPanel",
                               "completePanel", "settingsPanel", "loadingPanel", "fake_loadingPanel"};
        for (int i = 0; i < 8; ++i)
            *panels[i] = Child(names[i], ui, false);
        // Only valid after the loop, which creates the panel.
        Transform* play = run->playPanel->transform();
        run->levelNumberLabel = MakeText("levelNumberLabel", play);
        run->livesLabel = MakeText("livesLabel", play);
        run->healthBar = Child("healthBar", play)->AddComponent<Image>();
        run->healthBar->type = Image::Type::Filled;
        // Starts hidden, and the label hangs from it, so the two appear and disappear together.
        run->timeCounterObjects = Child("timeCounterObjects", play, false);
        run->timeCounterLabel = MakeText("timeCounterLabel", run->timeCounterObjects->transform());
        run->parkArrowUI_obj = Child("parkArrowUI_obj", play, false);
        run->steerRightButton = Child("steerRightButton", play);
        run->steerLeftButton = Child("steerLeftButton", play);
        run->steeringWheel = Child("steeringWheel", play);
        run->levelNumberLabel_pp = MakeText("levelNumberLabel_pp", run->pausePanel->transform());
        run->failTitle = MakeText("failTitle", run->failPanel->transform());
        run->levelNumberLabel_fp = MakeText("levelNumberLabel_fp", run->failPanel->transform());
        run->levelNumberLabel_cp = MakeText("levelNumberLabel_cp", run->completePanel->transform());
        run->modeUnlockText = MakeText("modeUnlockText", run->completePanel->transform());
        run->loadingBar = Child("loadingBar", run->loadingPanel->transform())->AddComponent<Image>();

        // The manager sits on the panel it manages, which was made inactive above.
        revive = run->revivePanel->AddComponent<RevivePanelManager>();
        run->revivePanelManager = revive;
        Transform* rp = run->revivePanel->transform();
        revive->reviveOptionsPanel = Child("reviveOptionsPanel", rp);
        revive->continuePanel = Child("continuePanel", rp);
        // Placed under the options panel rather than beside it, so hiding the options hides the
        // button as well.
        revive->throughCoinsBtn =
            Child("throughCoinsBtn", revive->reviveOptionsPanel->transform())->AddComponent<Button>();
        revive->reasonText = MakeText("reasonText", rp);
        revive->insuffImageLabel = Child("insuffImageLabel", rp);
        revive->adNotAvailableInfo = Child("adNotAvailableInfo", rp);

        // The manager and the animator it is given share one object under the play panel.
        GameObject* countdown = Child("timeCounterAnimationManager", play);
        run->timeCounterAnimationManager = countdown->AddComponent<TimeCounterAnimationManager>();
        run->timeCounterAnimationManager->mAnimator = countdown->AddComponent<Animator>();

        // The pointer stands at the top of the scene, but its label belongs to the play panel and
        // is hidden with it.
        pointer =
            Child("parkingDirectionPointerManager", nullptr)->AddComponent<ParkingDirectionPointerManager>();
        pointer->distanceLabel = MakeText("distanceLabel", play);
        run->parkingDirectionPointerManager = pointer;

        levels = Child("levelDesignManager", nullptr)->AddComponent<LevelDesignManager>();
        run->levelDesignManager = levels;
        levels->parkingBase1 = std::make_shared<Material>("parkingBase1");
        levels->parkingBase1->mainTexture = "BaseA";
        // Two textures, starting on the first, let a test see the base change; the second group
        // below has a single one, so a choice from it can only give "Lines".
        levels->textureGroup1 = {"BaseA", "BaseB"};
        levels->parkingBase2 = std::make_shared<Material>("parkingBase2");
        levels->parkingBase2->mainTexture = "Lines";
        levels->textureGroup2 = {"Lines"};
        BuildGroups(levels->allLevelDesignDetails, "allLevelDesignDetails", 0.0f, false);
        // Both sets use the same layout, but the expert one begins at x = 1000 and gets finish
        // lines.
        BuildGroups(levels->allExpertLevelDesignDetails, "allExpertLevelDesignDetails", 1000.0f, true);

        // Needs `run`, and also creates the vehicle and recording managers that belong to the car.
        BuildCar();
        GameObject* camObj = Child("carCameraController", nullptr);
        camera = camObj->AddComponent<CarCameraController_Orbit>();
        run->carCameraController = camera;
        input = Child("mobileInputManager", nullptr)->AddComponent<MobileInputManager>();
    }

    // One group per level, inactive, with a start point facing +Z and a trigger spot ahead of it.
    static void BuildGroups(std::vector<LevelDesignDetails*>& out, const std::string& field, float x0,
                            bool finishLines) {
        // Starts at 0 so that out[level] is that level's group, with the tutorial at index 0.
        for (int i = 0; i <= kLevels; ++i) {
            GameObject* group = Child(field + "[" + std::to_string(i) + "]", nullptr);
            auto* details = group->AddComponent<LevelDesignDetails>();
            // Groups stand 100 m apart along X: with x0 = 1000, level 3 starts at x = 1300.
            const Vector3 start{x0 + 100.0f * static_cast<float>(i), 0.0f, 0.0f};
            details->startPoint = Child("startPoint", group->transform())->transform();
            details->startPoint->SetPosition(start);
            // The start point is turned 30 degrees about the upright axis, while the spot keeps
            // the default rotation. A car that takes over this rotation therefore does not point
            // straight at the spot, and its heading tells whether the rotation was applied.
            details->startPoint->SetEulerAngles({0.0f, 30.0f, 0.0f});
            GameObject* spotObj = Child("parkingPointController", group->transform());
            spotObj->transform()->SetPosition(start + Vector3(0.0f, 0.0f, kSpotAhead));
            // A trigger reports what enters it without stopping it. Around a car of 1.8 by 4.2 m
            // placed squarely in the middle, the box leaves 0.6 m at either side and 0.4 m at
            // either end.
            spotObj->AddComponent<BoxCollider>(Vector3(3.0f, 2.0f, 5.0f))->SetIsTrigger(true);
            auto* spot = spotObj->AddComponent<ParkingPointController>();
            spot->wrongParkIndicator1 = Child("wrongParkIndicator1", spotObj->transform());
            spot->wrongParkIndicator2 = Child("wrongParkIndicator2", spotObj->transform());
            spot->wrongParkIndicator3 = Child("wrongParkIndicator3", spotObj->transform());
            spot->rightParkIndicator1 = Child("rightParkIndicator1", spotObj->transform());
            // The one sign that starts switched off. The four indicators above start switched on,
            // so a test that finds them hidden knows that the code hid them.
            spot->reverseParkSign = Child("reverseParkSign", spotObj->transform(), false);
            details->parkingPointController = spot;
            if (finishLines) { // across the approach, halfway from the start to the spot
                details->finishLine = Child("finishLine", group->transform());
                // Centred at z = 5 and 0.5 m deep, the line covers 4.75 to 5.25, clear of the
                // spot's trigger, which begins at 7.5. A car can thus stand on the spot without
                // touching the line.
                details->finishLine->transform()->SetPosition(start + Vector3(0.0f, 0.0f, kSpotAhead / 2.0f));
                details->finishLine->AddComponent<BoxCollider>(Vector3(8.0f, 3.0f, 0.5f))->SetIsTrigger(true);
                // On the same object as the trigger, so that the line's contacts reach this
                // component.
                details->finishLine->AddComponent<GameComplete>();
            }
            out.push_back(details);
            // Switched off last, once its parts are complete; no level is active when Build ends.
            group->SetActive(false);
        }
    }

    void BuildCar() {
        cars = Child("playerVehiclesManager", nullptr)->AddComponent<PlayerVehiclesManager>();
        run->playerVehiclesManager = cars;
        // Made inactive and filled in while it is off, and this function leaves it so.
        car = Child("allPlayerVehicles[0]", nullptr, false);
        car->tag = "Player";
        carBody = car->AddComponent<Rigidbody>();
        // Neither forces nor collisions move a kinematic body, so the car stays where a test puts
        // it, though the scene has no ground.
        carBody->SetIsKinematic(true);
        carBody->SetUseGravity(false);
        // The second vector raises the box by half its height, so its underside is level with the
        // car's origin.
        car->AddComponent<BoxCollider>(Vector3(1.8f, 1.4f, 4.2f), Vector3(0.0f, 0.7f, 0.0f));
        auto* physics = car->AddComponent<VehiclePhysics>();
        // Kept in the fixture as well, so tests can check whether the sound object is on.
        engineSound = Child("engineSound", car->transform());
        physics->engineSound = engineSound;
        carScript = car->AddComponent<PlayerVehicle>();
        carScript->m_rigidbody = carBody;
        carScript->animCamera = Child("animCamera", car->transform(), false)->AddComponent<Camera>();
        confetti = Child("confetti", car->transform(), false);
        carScript->confettis = {confetti};
        recorder = car->AddComponent<StateRecorder>();
        recorder->m_vehicleController = physics;
        // The only car in the list, so index 0 is the one valid choice.
        cars->allPlayerVehicles = {car};
        auto* recordManager = Child("recordManagerCarAI", nullptr)->AddComponent<RecordManager_AI>();
        // Given the same car list as the controller, so recording and play work on the same car.
        recordManager->playerVehiclesManager = cars;
        run->recordManagerCarAI = recordManager;
    }
};
