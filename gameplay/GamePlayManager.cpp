// The run controller: waking from the hand-over values, setting a level up, the countdown, the lives
// display, the panels, and the outcome of a run with its rewards, progress and follow-ups.
#include "gameplay/GamePlayManager.h"

#include "ai/RecordManager_AI.h"
#include "core/MainMenuManager.h"
#include "core/ProgressKeys.h"
#include "gameplay/LevelDesignDetails.h"
#include "gameplay/LevelDesignManager.h"
#include "gameplay/ParkingPointController.h"
#include "gameplay/RevivePanelManager.h"
#include "gameplay/RunRules.h"
#include "gameplay/TimeCounterAnimationManager.h"
#include "services/AdsManager_VRK.h"
#include "services/InAppReviewSystem.h"
#include "vehicle/BgMusicPlayers.h"
#include "vehicle/CarCameraController_Orbit.h"
#include "vehicle/MobileInputManager.h"
#include "vehicle/PlayerVehicle.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/VehiclePhysics.h"
#include "platform/render/Camera.h"
#include "platform/services/Analytics.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// Runs a level from the scene's start to its outcome. Awake copies the menu's choices and Start
// hands over to StartLevel, which sets the countdown, the level's objects, the car and the lives,
// then opens the play panel. From there Update counts down, and reports of parking, hits, lost
// time or a winning opponent pass through OutcomeDecided, so the first one settles levelCompleted
// or levelFailed. The Show_ methods for panels go through OpenPanel, which keeps activeUIPanel,
// the time scale, the engine sound and the ads in step. Restart and next level wait behind a
// loading panel and return to StartLevel through delayed calls by name.
void SetText(Text* label, const std::string& text) {
    if (label) label->text = text;
}
void SetActive(GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
std::string LevelLabel(int level) {
    return "LEVEL " + std::to_string(level);
}
// Puts out the celebration of a park: the car's celebration camera and its confetti.
void EndCelebration(PlayerVehiclesManager* cars) {
    PlayerVehicle* car = cars ? cars->active_playerVehicle_script : nullptr;
    if (!car) return;
    if (car->animCamera) car->animCamera->gameObject()->SetActive(false);
    car->SwitchOffConfettis();
}
} // namespace

// ---- waking and starting ----------------------------------------------------------------------------

void GamePlayManager::Awake() {
    // Only a controller that finds the slot empty registers itself and listens for hits. A second
    // one still copies the menu's values below, but hurdle hits do not reach it.
    if (!instance) {
        instance = this;
        RunLink::Register(*this, *this);
        hits_ = RunEvents::Subscribe([this](const RunEvent& e) {
            if (e.moment == RunMoment::hurdleHit) OnHurdleHit(e.car);
        });
    }
    StopMenuBGMusicInGamePlay();
    currentLevel = MainMenuManager::selectedLevel;
    currentMode = MainMenuManager::selectedMode;
    isRecordingMode = MainMenuManager::isRecordingMode;
    player_name = MainMenuManager::playerName;
    opponent_name = MainMenuManager::opponentName;
    MainMenuManager::showAppOpenOnMenu = true;
    // An AI race is never recorded, whatever the menu handed over. StartLevel tests the recording
    // flag first, so leaving it set would keep the AI car from being activated.
    if (currentMode == GameModes::aiMultiplayer) isRecordingMode = false;
    if (allLevelsData) {
        const auto& table =
            UsesExpertLevels(currentMode) ? allLevelsData->allExpertLevelsInfo : allLevelsData->allLevelsInfo;
        // Level numbers index the table directly and entry 0 is not counted as a level: a table of
        // 41 entries gives 40, the number of the last level.
        totalLevels = static_cast<int>(table.size()) - 1;
    } else {
        Log::Error("GamePlayManager: no level data; totalLevels stays " + std::to_string(totalLevels));
    }
}

void GamePlayManager::OnDestroy() {
    // The subscribed callback holds this object's pointer, so the subscription must not outlive
    // the object.
    hits_.Reset();
}

void GamePlayManager::OnHurdleHit(GameObject* car) {
    // This hit takes the last life. Starting from 3, two hits leave 2 and 1 and the third lands
    // here; a count already at 0 stays at 0 instead of turning negative.
    if (totalLivesRemaining < 2) {
        totalLivesRemaining = 0;
        UpdateTotalLivesOnUI();
        if (PlayerVehicle* v = car ? car->GetComponent<PlayerVehicle>() : nullptr) v->FreezeVehicle();
        // Comes after the label shows 0 and the car is frozen. If the run was already won or lost,
        // the report is only logged and no panel opens.
        OnLivesEnd();
    } else {
        --totalLivesRemaining;
        UpdateTotalLivesOnUI();
    }
}

void GamePlayManager::PublishMoment(RunMoment moment) {
    // The event is a snapshot of the mode, level and panel at this call, so callers change those
    // fields first and publish afterwards. The last member, the car, stays null because these
    // moments concern the run and not one vehicle.
    RunEvents::Publish({moment, currentMode, currentLevel, isRecordingMode, activeUIPanel, nullptr});
}

void GamePlayManager::Start() {
    ShowCanvas();
    // Left behind for the menu, like showAppOpenOnMenu in Awake; the static members of
    // MainMenuManager carry values between the two scenes in both directions.
    MainMenuManager::isComingFromGamePlay = true;
    if (MobileInputManager::instance) MobileInputManager::instance->SetMobileController();
    UpdateCurrentLevelNumberOnUI();
    if (levelDesignManager) levelDesignManager->SetBaseTextures();
    StartLevel(currentLevel);
    // Sent here and from Start_NextLevel but not from RestartLevel, so another try at the same
    // level is not reported as a new start.
    SendLevelEvent("level_start_vc ", "analyticsResultLevelStart: ");
}

void GamePlayManager::StopMenuBGMusicInGamePlay() {
    if (BgMusicManager* menuMusic = BgMusicManager::Live()) Destroy(menuMusic->gameObject());
}

void GamePlayManager::ShowCanvas() {
    const bool firstTutorial = ProgressStore::GetInt(keys::ShowTutorial, 0) == 0 && currentLevel == 1 &&
                               currentMode == GameModes::beginner;
    // Written as soon as the tutorial is shown, not when it is finished, so a player who leaves
    // halfway gets the main canvas next time.
    if (firstTutorial) ProgressStore::SetInt(keys::ShowTutorial, 1);
    SetActive(canvas_tutorial, firstTutorial);
    SetActive(canvas_main, !firstTutorial);
}

void GamePlayManager::UpdateCurrentLevelNumberOnUI() {
    SetText(levelNumberLabel, currentLevel == 0 ? "TUTORIAL" : std::to_string(currentLevel));
}

void GamePlayManager::EndPendingLevelChanges() {
    // The old run's complete panel (and its coins) must not arrive in a run the player has left; a
    // celebration cut short takes its camera and confetti with it.
    if (completeLevelRoutine) {
        StopCoroutine(completeLevelRoutine);
        EndCelebration(playerVehiclesManager);
    }
    completeLevelRoutine = {};
    // Only the latest choice of restart or next level may fire.
    CancelInvoke("RestartLevel");
    // The names must match the strings given to Invoke in RestartLevelWithLoading and
    // StartNextLevel; with a different spelling the old call would still fire and start a level on
    // top of the new one.
    CancelInvoke("Start_NextLevel");
}

// The order matters. The mode's flags come first because the countdown and the car's pose read
// them, and the gear display is refreshed after the car's placement has set the gear. The label
// and the published event use currentLevel and not the argument, so callers set currentLevel
// beforehand and pass the same number.
void GamePlayManager::StartLevel(int levelNumber) {
    EndPendingLevelChanges();
    // Reopens the run: while either flag is set, OutcomeDecided turns away each report of a win or
    // a loss.
    levelCompleted = false;
    levelFailed = false;
    UpdateCurrentLevelNumberOnUI();
    const ModeFlags flags = ModeFlagsFor(currentMode);
    hasReverseParking = flags.hasReverseParking;
    isTimeBasedLevel = flags.isTimeBasedLevel;
    Log::Info(std::string("hasReverseParking:") + FlagText(hasReverseParking) +
              "   ,   isTimeBasedLevel:" + FlagText(isTimeBasedLevel));
    SetTimeCounterForLevel(levelNumber);
    SetLevelObjects(levelNumber);
    SetVehicleAtStartingPoint(levelNumber);
    SetLivesForLevel();
    Show_PlayPanel();
    if (MobileInputManager::instance) MobileInputManager::instance->UpdateGearUI();
    // A recording run drives without an opponent; the AI car is activated only for a race that is
    // not being recorded.
    if (isRecordingMode) {
        currentRecordingState = RecordingState::recording;
    } else if (currentMode == GameModes::aiMultiplayer && playerVehiclesManager) {
        playerVehiclesManager->ActivateAIVehicleAndSetMode(0, true);
    }
    // Published last, so listeners find the objects, car, lives and play panel of the new level
    // already set up. When the play panel was not open before, playPanelShown has gone out ahead
    // of it.
    PublishMoment(RunMoment::levelStarted);
}

const LevelInformation* GamePlayManager::ExpertLevelInfo(int level_number, const char* who) const {
    // The lower bound is tested before the cast to size_t, where a negative number would turn into
    // a huge index. Null tells the caller to leave the countdown alone, and the log names that
    // caller through the who argument.
    if (allLevelsData && level_number >= 0 &&
        level_number < static_cast<int>(allLevelsData->allExpertLevelsInfo.size()))
        return &allLevelsData->allExpertLevelsInfo[static_cast<size_t>(level_number)];
    Log::Error(std::string("GamePlayManager: ") + who + ": the expert table has no level " +
               std::to_string(level_number) + "; the countdown stays at " + NumberText(timeCounterInSecs));
    return nullptr;
}

void GamePlayManager::SetTimeCounterForLevel(int level_number) {
    // In an untimed mode the counter is hidden and timeCounterInSecs keeps its old value, which
    // does no harm because Update counts only when isTimeBasedLevel is set.
    SetActive(timeCounterObjects, isTimeBasedLevel);
    if (isTimeBasedLevel) {
        // Every timed mode plays the expert table, so the countdown always comes from there.
        if (const LevelInformation* info = ExpertLevelInfo(level_number, "SetTimeCounterForLevel"))
            SetCountdown(static_cast<float>(info->targetTimeInSecs));
    }
    if (level_number == 1 && timeCounterAnimationManager) timeCounterAnimationManager->PlayFirstAppearAnim();
}

void GamePlayManager::SetLevelObjects(int level_number) {
    if (!levelDesignManager) {
        Log::Error("GamePlayManager: no level design manager; level " + std::to_string(level_number) +
                   " has no objects");
        // Only this step is given up; StartLevel carries on with the lives and the play panel.
        return;
    }
    levelDesignManager->CreateLevel(level_number, hasReverseParking, currentMode);
}

void GamePlayManager::SetVehicleAtStartingPoint(int level_number) {
    const int carIndex = ProgressStore::GetInt(keys::PlayerCar, 0);
    LevelDesignDetails* group =
        levelDesignManager ? levelDesignManager->LevelGroup(currentMode, level_number) : nullptr;
    Transform* startPoint = group ? group->startPoint : nullptr;
    if (!startPoint || !playerVehiclesManager) {
        Log::Error("GamePlayManager: level " + std::to_string(level_number) + " of " + ModeName(currentMode) +
                   " has no start point or no car list; the car is not placed");
        // Leaving here also skips the camera and gear settings below, so both keep the values of
        // the previous level.
        return;
    }
    const auto& cars = playerVehiclesManager->allPlayerVehicles;
    // The index comes from stored progress and may not fit the list of this scene, so both bounds
    // and the entry itself are checked before the pose is written.
    if (carIndex >= 0 && carIndex < static_cast<int>(cars.size()) && cars[static_cast<size_t>(carIndex)]) {
        // The pose goes on before the car wakes, so its body starts where it stands.
        Transform* car = cars[static_cast<size_t>(carIndex)]->transform();
        car->SetPosition(startPoint->position());
        car->SetEulerAngles(StartEulerAngles(startPoint->eulerAngles(), currentMode, hasReverseParking));
    }
    playerVehiclesManager->ActivateVehicle(carIndex, level_number, startPoint);
    // A reverse level looks from the front camera and starts in reverse gear, other levels use the
    // back camera and drive. Only the gear's state is set here; StartLevel redraws it later with
    // UpdateGearUI.
    if (carCameraController)
        carCameraController->cameraType = hasReverseParking ? CameraType::front : CameraType::back;
    if (MobileInputManager::instance)
        MobileInputManager::instance->gearState = hasReverseParking ? GearState::reverse : GearState::drive;
}

void GamePlayManager::SetLivesForLevel() {
    // The count depends on the recording flag as well as the mode, so it relies on Awake having
    // settled isRecordingMode for AI races.
    totalLivesRemaining = StartingLives(currentMode, isRecordingMode);
    UpdateTotalLivesOnUI();
}

// ---- every frame --------------------------------------------------------------------------------------

void GamePlayManager::SetCountdown(float seconds) {
    timeCounterInSecs = seconds;
    UpdateTimeCounterOnUI();
    // The frame that sets the time passed before the player saw it (the scene's load, the revive
    // panel's button), so it is not taken off: the label keeps the full time until the next frame.
    countdownSetInFrame_ = Time::frameCount();
}

void GamePlayManager::Update() {
    const LevelDesignDetails* group =
        levelDesignManager ? levelDesignManager->currentActiveLevelObjs : nullptr;
    // OnCorrectlyParked sets hasCarParked on a win of any kind, so the clock also stands still
    // during the celebration, while the play panel is still the active one.
    const bool parked = group && group->parkingPointController && group->parkingPointController->hasCarParked;
    // The clock runs only while the player is driving: other panels stop it, and so does a running
    // park counter, so time cannot run out while that counter is on.
    if (isTimeBasedLevel && activeUIPanel == GameplayUIPanel::playPanel && !parked && !isParkCounterOn) {
        // The step that crosses zero, say from 0.01 by 0.016, leaves a small negative value for
        // one frame. The next frame takes the other branch, sets the clock to exactly 0 and ends
        // the run.
        if (timeCounterInSecs > 0.0f) {
            if (Time::frameCount() != countdownSetInFrame_) timeCounterInSecs -= Time::deltaTime();
            UpdateTimeCounterOnUI();
            // A window and not an exact value, because frame steps rarely land on one number. At
            // 60 frames a second the alert is requested about 30 times while the clock passes from
            // 5.0 to 4.5.
            if (timeCounterInSecs >= 4.5f && timeCounterInSecs <= 5.0f && timeCounterAnimationManager)
                timeCounterAnimationManager->PlayAlertAnim();
        } else {
            timeCounterInSecs = 0.0f;
            UpdateTimeCounterOnUI();
            Log::Info("Time Over");
            // On an open run this opens the fail panel, which changes activeUIPanel and so keeps
            // this branch from running again next frame.
            OnTimeOver();
        }
    }
    // loadingObj exists only once LoadMainMenu has begun the scene change; the fake loading panel
    // has no progress to show and is not handled here.
    if (activeUIPanel == GameplayUIPanel::loadingPanel && loadingObj) {
        Log::Info("loading progress : " + NumberText(loadingObj->progress));
        if (loadingBar) loadingBar->SetFillAmount(loadingObj->progress);
    }
}

void GamePlayManager::UpdateTimeCounterOnUI() {
    SetText(timeCounterLabel, CountdownText(timeCounterInSecs));
}

void GamePlayManager::UpdateTotalLivesOnUI() {
    SetText(livesLabel, LivesLabelText(totalLivesRemaining, infiniteSymbol));
    if (healthBar) {
        healthBar->SetFillAmount(LivesBarFill(totalLivesRemaining));
        healthBar->color = LivesBarColor(totalLivesRemaining);
    }
}

// ---- panels -------------------------------------------------------------------------------------------

GameObject* GamePlayManager::PanelObject(GameplayUIPanel panel) const {
    switch (panel) {
    case GameplayUIPanel::playPanel:
        return playPanel;
    case GameplayUIPanel::pausePanel:
        return pausePanel;
    case GameplayUIPanel::revivePanel:
        return revivePanel;
    case GameplayUIPanel::failPanel:
        return failPanel;
    case GameplayUIPanel::completePanel:
        return completePanel;
    case GameplayUIPanel::settingsPanel:
        return settingsPanel;
    case GameplayUIPanel::loadingPanel:
        return loadingPanel;
    case GameplayUIPanel::fake_loadingPanel:
        return fake_loadingPanel;
    // Falls through to null, the same answer as for a panel whose object is not set, so callers
    // need one check for both.
    case GameplayUIPanel::none:
        break;
    }
    return nullptr;
}

void GamePlayManager::HideAllUIPanels() {
    activeUIPanel = GameplayUIPanel::none;
    // The loop counts on the eight panels having the values 1 to 8. A new panel needs this bound
    // raised as well as its own case in PanelObject, or it would stay visible under the next one.
    for (int p = 1; p <= 8; ++p)
        SetActive(PanelObject(static_cast<GameplayUIPanel>(p)), false);
}

void GamePlayManager::ShowUIPanel(GameplayUIPanel panelToShow) {
    // This also resets activeUIPanel to none, and nothing here sets it again. OpenPanel does that
    // afterwards, so calling ShowUIPanel alone shows a panel without starting the countdown or
    // allowing the play controls.
    HideAllUIPanels();
    if (GameObject* panel = PanelObject(panelToShow))
        panel->SetActive(true);
    else
        HideAllUIPanels();
}

void GamePlayManager::OpenPanel(GameplayUIPanel panel) {
    // Must be read before ShowUIPanel, which clears activeUIPanel; otherwise each opening of the
    // play panel would look like a change from another panel.
    const GameplayUIPanel before = activeUIPanel;
    ShowUIPanel(panel);
    // Set even when the panel has no object, so the rules for the clock, sound and time follow the
    // requested state and not what is visible.
    activeUIPanel = panel;
    const PanelEffects effects = PanelEffectsFor(panel);
    SetCarAudioState(effects.engineSound);
    // A panel without a time scale of its own leaves the current one running, which is why restart
    // and next level set it to 1 themselves.
    if (effects.timeScale) Time::SetTimeScale(*effects.timeScale);
    const bool play = panel == GameplayUIPanel::playPanel;
    // Reports only crossings of the play panel's border. Play to pause publishes playPanelLeft,
    // pause to settings nothing, settings back to play playPanelShown, and play to play nothing.
    if (play != (before == GameplayUIPanel::playPanel))
        PublishMoment(play ? RunMoment::playPanelShown : RunMoment::playPanelLeft);
    AdsManager_VRK* ads = AdsManager_VRK::instance.Get();
    if (!ads || panel == GameplayUIPanel::none) return;
    if (effects.banner)
        ads->Show_Banner_AD(AdPosition::Top);
    else
        ads->Hide_Banner_AD();
    // Any stored value other than 0 for RemoveAds suppresses the full-screen ad; a missing key
    // reads as 0 and lets it show.
    if (effects.interstitial && ProgressStore::GetInt(keys::RemoveAds, 0) == 0) ads->Show_Interstitial_AD();
}

void GamePlayManager::Show_PlayPanel() {
    OpenPanel(GameplayUIPanel::playPanel);
}

void GamePlayManager::Show_PausePanel() {
    SetText(levelNumberLabel_pp, LevelLabel(currentLevel));
    OpenPanel(GameplayUIPanel::pausePanel);
}

void GamePlayManager::Show_SettingsPanel() {
    OpenPanel(GameplayUIPanel::settingsPanel);
}
void GamePlayManager::Show_LoadingPanel() {
    OpenPanel(GameplayUIPanel::loadingPanel);
}
void GamePlayManager::Show_FakeLoadingPanel() {
    OpenPanel(GameplayUIPanel::fake_loadingPanel);
}
void GamePlayManager::OnPause() {
    Show_PausePanel();
}
void GamePlayManager::OnResume() {
    Show_PlayPanel();
}

void GamePlayManager::LoadMainMenu() {
    // The panel opens before the load begins, because Update fills the bar only while loadingPanel
    // is the active panel.
    Show_LoadingPanel();
    loadingObj = SceneManager::LoadSceneAsync("2_MainMenu");
}

// Scheduled by name from RestartLevelWithLoading, so a rename must change that string too. The
// RemoveAds check is made when the delayed call fires, not when it is scheduled.
void GamePlayManager::ShowInterstitialAD() {
    Log::Info("ShowInterstitialAD Called");
    AdsManager_VRK* ads = AdsManager_VRK::instance.Get();
    if (ads && ProgressStore::GetInt(keys::RemoveAds, 0) == 0) ads->Show_Interstitial_AD();
}

void GamePlayManager::SetParkArrowUI_ArrowState(bool activeState) {
    SetActive(parkArrowUI_obj, activeState);
    isParkUIArrowOn = activeState;
}

void GamePlayManager::SetCarAudioState(bool state) {
    VehiclePhysics* physics =
        playerVehiclesManager ? playerVehiclesManager->activeVehicleControllerScript : nullptr;
    if (GameObject* sound = physics ? physics->engineSound.Get() : nullptr) sound->SetActive(state);
}

void GamePlayManager::ShowUI_Of_MobileController(MobileController mobile_controller) {
    const bool buttons = mobile_controller == MobileController::touchScreen;
    const bool wheel = mobile_controller == MobileController::steeringWheel;
    // For any other controller the buttons and the wheel stay as they were, instead of all being
    // hidden.
    if (!buttons && !wheel) return;
    SetActive(steerRightButton, buttons);
    SetActive(steerLeftButton, buttons);
    SetActive(steeringWheel, wheel);
}

bool GamePlayManager::IsTutorialShowing() const {
    return canvas_tutorial && canvas_tutorial->activeInHierarchy();
}

bool GamePlayManager::ArePlayControlsInUse() const {
    // Both tests are needed: on the first tutorial Start shows the tutorial canvas and StartLevel
    // still makes the play panel active, so the panel alone would let the controls through.
    return activeUIPanel == GameplayUIPanel::playPanel && !IsTutorialShowing();
}

// ---- outcome ------------------------------------------------------------------------------------------

bool GamePlayManager::OutcomeDecided(const char* report) const {
    // The common gate for all outcome reports. It is silent while the run is open; once decided it
    // logs the name of the late report and tells the caller to stop. It sets neither flag itself.
    if (!levelCompleted && !levelFailed) return false;
    Log::Info(std::string(report) + ": the level is already " + (levelCompleted ? "completed" : "failed") +
              "; report ignored");
    return true;
}

void GamePlayManager::OnCorrectlyParked() {
    // A level may report twice (a spot and a finish line, several colliders over a line, a full park
    // counter); only the first report wins, pays and opens the complete panel. A lost run stays lost.
    if (OutcomeDecided("OnCorrectlyParked")) return;
    levelCompleted = true;
    levelFailed = false;
    if (isRecordingMode) {
        // The recorder stops at the moment of the win, before the celebration, and the finished
        // drive is handed over for this mode and level.
        currentRecordingState = RecordingState::notRecording;
        if (recordManagerCarAI)
            recordManagerCarAI->AssessData(currentMode, currentLevel);
        else
            Log::Error("GamePlayManager: no recorder in this scene; the recorded drive is lost");
    }
    // Runs up to its four-second wait and then returns, so the lines below still take effect at
    // the moment of the win. The handle is kept so that EndPendingLevelChanges can stop it.
    completeLevelRoutine = StartCoroutine(CompleteLevel());
    LevelDesignDetails* group = levelDesignManager ? levelDesignManager->currentActiveLevelObjs : nullptr;
    // Needed for wins that did not come from the parking spot, such as a finish line; Update reads
    // this flag to hold the clock.
    if (group && group->parkingPointController) group->parkingPointController->hasCarParked = true;
    PlayerVehicle* car = playerVehiclesManager ? playerVehiclesManager->active_playerVehicle_script : nullptr;
    if (car) {
        // The camera and the confetti switched on here are put out by EndCelebration, either after
        // the wait or when the player leaves early.
        if (car->animCamera) car->animCamera->gameObject()->SetActive(true);
        car->FreezeVehicle();
        car->SwitchOnConfettis();
    }
    // Goes out at the win itself, while the play panel is still active; the complete panel follows
    // about four seconds later.
    PublishMoment(RunMoment::levelCompleted);
}

Routine GamePlayManager::CompleteLevel() {
    co_await WaitForSeconds{4.0f};
    // Everything after the wait, from hiding the car to paying the coins, is skipped if the player
    // restarts or moves on before it ends.
    if (playerVehiclesManager) SetActive(playerVehiclesManager->currentActivePlayerVehicle, false);
    EndCelebration(playerVehiclesManager);
    Show_CompletePanel();
    // A static count of wins in a row, so it carries over when the scene is loaded again. The
    // review is asked for at 3, 6, 9 and so on; Show_FailPanel sets it back to 0.
    ++continuesNumberofWins;
    if (continuesNumberofWins % 3 == 0)
        if (InAppReviewSystem* review = InAppReviewSystem::Instance.Get()) review->ShowTheReview();
}

void GamePlayManager::Show_CompletePanel() {
    SetText(levelNumberLabel_cp, LevelLabel(currentLevel));
    // Paid before the panel opens, because CompletePanelView reads the total when it is enabled.
    // Each call pays another 100; the single payment per run rests on OutcomeDecided in
    // OnCorrectlyParked.
    ProgressStore::SetInt(keys::Coins, ProgressStore::GetInt(keys::Coins, 0) + 100);
    // An empty key means the mode keeps no locked level, so nothing is written for it. Otherwise
    // the stored level changes only when LockedLevelAfterCompletion returns a value.
    const std::string lockedKey = CurrentLockedLevelKey(currentMode);
    if (!lockedKey.empty()) {
        if (auto next =
                LockedLevelAfterCompletion(currentLevel, totalLevels, ProgressStore::GetInt(lockedKey, 2)))
            ProgressStore::SetInt(lockedKey, *next);
    }
    static const GameModes kUnlockOrder[4] = {GameModes::expert, GameModes::reverseExpert,
                                              GameModes::timetrial, GameModes::aiMultiplayer};
    ModeUnlockState unlocks;
    if (allLevelsData) unlocks.targets = allLevelsData->ModeUnlockTargets();
    // Stored unlocks are read only after a beginner level; for other modes CompletionMessageFor
    // receives the default keys.
    if (currentMode == GameModes::beginner) {
        for (int i = 0; i < 4; ++i)
            unlocks.keys[static_cast<size_t>(i)] = ProgressStore::GetInt(ModeUnlockKey(kUnlockOrder[i]), 0);
    }
    // Position i stands for the same mode in unlocks.keys, message.unlock and kUnlockOrder.
    // Changing the order in one place alone would unlock a different mode from the one that was
    // earned.
    const CompletionMessage message = CompletionMessageFor(currentMode, currentLevel, totalLevels, unlocks);
    for (int i = 0; i < 4; ++i)
        if (message.unlock[static_cast<size_t>(i)]) ProgressStore::SetInt(ModeUnlockKey(kUnlockOrder[i]), 1);
    // Set before the panel opens, since the card takes its height from this label. Without a text
    // in the message the label keeps what it held.
    if (message.text) SetText(modeUnlockText, *message.text);
    OpenPanel(GameplayUIPanel::completePanel);
    SendLevelEvent("level_complete_vc ", "analyticsResultLevelComplete: ");
    // the level's writes are in; fold the store's log now, while a panel stands and nothing drives
    ProgressStore::Checkpoint();
}

// A won run stays won: the frozen car can still be hit during the celebration, and the AI car can
// still reach the line.
void GamePlayManager::OnLivesEnd() {
    if (!OutcomeDecided("OnLivesEnd")) Show_FailPanel("FAIL");
}
void GamePlayManager::OnTimeOver() {
    if (!OutcomeDecided("OnTimeOver")) Show_FailPanel("TIME OVER!");
}
void GamePlayManager::OnOpponentWins() {
    if (!OutcomeDecided("OnOpponentWins")) Show_FailPanel("Opponent Wins!");
}

void GamePlayManager::Show_FailPanel(const std::string& fail_text) {
    // No check of the outcome here: callers ask OutcomeDecided first. The flags are set before
    // OpenPanel, so listeners to playPanelLeft already see a lost run.
    levelCompleted = false;
    levelFailed = true;
    if (playerVehiclesManager) SetActive(playerVehiclesManager->currentActivePlayerVehicle, false);
    SetText(failTitle, fail_text);
    SetText(levelNumberLabel_fp, LevelLabel(currentLevel));
    continuesNumberofWins = 0;
    OpenPanel(GameplayUIPanel::failPanel);
    // Published after the panel opens, so the event carries failPanel as its panel, unlike
    // levelCompleted, which goes out before its panel.
    PublishMoment(RunMoment::levelFailed);
    ProgressStore::Checkpoint(); // a quiet moment: the run has ended
}

void GamePlayManager::Show_RevivePanel(int failReason) {
    if (revivePanelManager) SetText(revivePanelManager->reasonText, ReviveReasonText(failReason));
    OpenPanel(GameplayUIPanel::revivePanel);
}

void GamePlayManager::Show_RevivePanelForFailure() {
    // The reason is worked out from the time left, so this must run before OnRevival fills the
    // countdown again.
    Show_RevivePanel(FailReasonOf(isTimeBasedLevel, timeCounterInSecs));
}

void GamePlayManager::OnRevival() {
    // The revived run is open again, so that it can still be won (or lost once more).
    levelFailed = false;
    if (playerVehiclesManager) playerVehiclesManager->ResetVehicle();
    ResetLivesOnRevival(currentLevel);
    ResetTimerOnRevival(currentLevel);
    ResetVehicleOnRevival();
    // Opened last, so the clock and the controls come back only when lives, time and car are
    // ready. StartLevel is not called: the level's objects stay as they are and no levelStarted is
    // published.
    Show_PlayPanel();
}

void GamePlayManager::ResetLivesOnRevival(int /*level_number*/) {
    // A fixed number for each mode, not the count that StartingLives gave at the level's start.
    totalLivesRemaining = 20;
    UpdateTotalLivesOnUI();
}

void GamePlayManager::ResetTimerOnRevival(int level_number) {
    // Gives back the whole target time, not just an extra portion: a level of 90 seconds resumes
    // at 90. It runs in untimed modes as well, where the value is written but not counted down.
    if (const LevelInformation* info = ExpertLevelInfo(level_number, "ResetTimerOnRevival"))
        SetCountdown(static_cast<float>(info->targetTimeInSecs));
}

void GamePlayManager::ResetVehicleOnRevival() {
    if (PlayerVehicle* car =
            playerVehiclesManager ? playerVehiclesManager->active_playerVehicle_script : nullptr)
        car->Respawn();
}

void GamePlayManager::RestartLevelWithLoading() {
    if (isRecordingMode && recordManagerCarAI) recordManagerCarAI->ResetRecorder();
    // Pressing restart again drops the waiting call and begins the three seconds anew, so the
    // level restarts once.
    EndPendingLevelChanges();
    Time::SetTimeScale(1.0f);
    Show_FakeLoadingPanel();
    // The ad is requested half a second in and the restart follows at three seconds, so the ad
    // call comes while the loading panel covers the old level.
    Invoke("ShowInterstitialAD", 0.5f);
    Invoke("RestartLevel", 3.0f);
}

void GamePlayManager::RestartLevel() {
    if (recordManagerCarAI) recordManagerCarAI->ResetRecorder();
    if (ResetBarriersRotation.listenerCount() > 0) ResetBarriersRotation.Invoke();
    // Listeners hear of the restart before StartLevel rebuilds anything, and then receive
    // levelStarted for the same level.
    PublishMoment(RunMoment::levelRestarted);
    StartLevel(currentLevel);
    // Follows StartLevel because that is where the stored car is placed and activated;
    // Start_NextLevel keeps the same order.
    if (playerVehiclesManager) playerVehiclesManager->ResetVehicle();
}

void GamePlayManager::StartNextLevel() {
    // Also stops a complete panel still waiting from the old run, so its coins and unlocks cannot
    // be credited to the new level.
    EndPendingLevelChanges();
    Time::SetTimeScale(1.0f);
    Show_FakeLoadingPanel();
    Invoke("Start_NextLevel", 3.0f);
}

void GamePlayManager::Start_NextLevel() {
    // totalLevels keeps the value of the mode the scene woke in, also after moving on to another mode.
    const LevelRef next = NextLevelAfter({currentMode, currentLevel}, totalLevels);
    // The mode can change along with the level, so both are stored before StartLevel, which
    // derives flags, objects, pose and lives from currentMode.
    currentMode = next.mode;
    currentLevel = next.level;
    if (levelDesignManager) levelDesignManager->SetBaseTextures();
    StartLevel(currentLevel);
    if (playerVehiclesManager) playerVehiclesManager->ResetVehicle();
    SendLevelEvent("level_start_vc ", "analyticsResultLevelStart: ");
}

void GamePlayManager::SendLevelEvent(const std::string& eventPrefix, const std::string& logPrefix) {
    const AnalyticsParameters parameters{{LevelEventParameterName(currentMode), int64_t{currentLevel}}};
    const int result = Analytics::CustomEvent(LevelEventName(eventPrefix, versionCode), parameters);
    // The result is only logged; a failed send is not repeated and does not affect the run.
    Log::Info(logPrefix + std::to_string(result));
}

// ---- type table ---------------------------------------------------------------------------------------

void GamePlayManager::Describe(TypeBuilder<GamePlayManager>& t) {
    // The strings are the names by which the type table offers these members, separate from the
    // C++ names, so renaming a member does not rename its entry.
    t.StaticField("continuesNumberofWins", &continuesNumberofWins);
    t.Field("versionCode", &GamePlayManager::versionCode);
    t.Field("currentLevel", &GamePlayManager::currentLevel);
    t.Field("currentMode", &GamePlayManager::currentMode);
    t.Field("player_name", &GamePlayManager::player_name);
    t.Field("opponent_name", &GamePlayManager::opponent_name);
    t.Field("totalLevels", &GamePlayManager::totalLevels);
    t.Field("totalLivesRemaining", &GamePlayManager::totalLivesRemaining);
    t.Field("infiniteSymbol", &GamePlayManager::infiniteSymbol);
    t.Field("isTimeBasedLevel", &GamePlayManager::isTimeBasedLevel);
    t.Field("timeCounterInSecs", &GamePlayManager::timeCounterInSecs);
    t.Field("hasReverseParking", &GamePlayManager::hasReverseParking);
    t.Field("isParkUIArrowOn", &GamePlayManager::isParkUIArrowOn);
    t.Field("isParkCounterOn", &GamePlayManager::isParkCounterOn);
    t.Field("levelCompleted", &GamePlayManager::levelCompleted);
    t.Field("levelFailed", &GamePlayManager::levelFailed);
    t.Field("activeUIPanel", &GamePlayManager::activeUIPanel);
    t.Field("isRecordingMode", &GamePlayManager::isRecordingMode);
    t.Field("currentRecordingState", &GamePlayManager::currentRecordingState);
    // Computed on each read, and 0 until LoadMainMenu has started a load, so it can be read at any
    // time.
    t.Property("loadingProgress", [](const GamePlayManager& g) -> Value {
        return g.loadingObj ? g.loadingObj->progress : 0.0f;
    });

    // The operations include the steps of StartLevel and the delayed calls, each callable alone.
    // Called that way they skip what their usual caller does first, such as setting the mode's
    // flags or checking the outcome.
    t.Op("ShowCanvas", &GamePlayManager::ShowCanvas);
    t.Op("UpdateCurrentLevelNumberOnUI", &GamePlayManager::UpdateCurrentLevelNumberOnUI);
    t.Op("StartLevel", &GamePlayManager::StartLevel);
    t.Op("SetTimeCounterForLevel", &GamePlayManager::SetTimeCounterForLevel);
    t.Op("SetLevelObjects", &GamePlayManager::SetLevelObjects);
    t.Op("SetVehicleAtStartingPoint", &GamePlayManager::SetVehicleAtStartingPoint);
    t.Op("SetLivesForLevel", &GamePlayManager::SetLivesForLevel);
    t.Op("UpdateTimeCounterOnUI", &GamePlayManager::UpdateTimeCounterOnUI);
    t.Op("UpdateTotalLivesOnUI", &GamePlayManager::UpdateTotalLivesOnUI);
    t.Op("ShowUIPanel", &GamePlayManager::ShowUIPanel);
    t.Op("HideAllUIPanels", &GamePlayManager::HideAllUIPanels);
    t.Op("Show_PlayPanel", &GamePlayManager::Show_PlayPanel);
    t.Op("Show_PausePanel", &GamePlayManager::Show_PausePanel);
    t.Op("Show_SettingsPanel", &GamePlayManager::Show_SettingsPanel);
    t.Op("Show_LoadingPanel", &GamePlayManager::Show_LoadingPanel);
    t.Op("Show_FakeLoadingPanel", &GamePlayManager::Show_FakeLoadingPanel);
    t.Op("OnPause", &GamePlayManager::OnPause);
    t.Op("OnResume", &GamePlayManager::OnResume);
    t.Op("LoadMainMenu", &GamePlayManager::LoadMainMenu);
    t.Op("ShowInterstitialAD", &GamePlayManager::ShowInterstitialAD);
    t.Op("SetParkArrowUI_ArrowState", &GamePlayManager::SetParkArrowUI_ArrowState);
    t.Op("SetCarAudioState", &GamePlayManager::SetCarAudioState);
    t.Op("ShowUI_Of_MobileController", &GamePlayManager::ShowUI_Of_MobileController);
    t.Op("StopMenuBGMusicInGamePlay", &GamePlayManager::StopMenuBGMusicInGamePlay);
    t.Op("OnCorrectlyParked", &GamePlayManager::OnCorrectlyParked);
    t.Op("OnOpponentWins", &GamePlayManager::OnOpponentWins);
    t.Op("OnTimeOver", &GamePlayManager::OnTimeOver);
    t.Op("OnLivesEnd", &GamePlayManager::OnLivesEnd);
    t.Op("Show_RevivePanel", &GamePlayManager::Show_RevivePanel);
    t.Op("Show_RevivePanelForFailure", &GamePlayManager::Show_RevivePanelForFailure);
    t.Op("Show_FailPanel", &GamePlayManager::Show_FailPanel);
    t.Op("Show_CompletePanel", &GamePlayManager::Show_CompletePanel);
    t.Op("OnRevival", &GamePlayManager::OnRevival);
    t.Op("ResetLivesOnRevival", &GamePlayManager::ResetLivesOnRevival);
    t.Op("ResetTimerOnRevival", &GamePlayManager::ResetTimerOnRevival);
    t.Op("ResetVehicleOnRevival", &GamePlayManager::ResetVehicleOnRevival);
    t.Op("RestartLevelWithLoading", &GamePlayManager::RestartLevelWithLoading);
    t.Op("RestartLevel", &GamePlayManager::RestartLevel);
    t.Op("StartNextLevel", &GamePlayManager::StartNextLevel);
    t.Op("Start_NextLevel", &GamePlayManager::Start_NextLevel);
}

PARKYARD_REGISTER(GamePlayManager);
