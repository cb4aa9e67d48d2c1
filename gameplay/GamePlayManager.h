// The controller of one gameplay run: it sets a level up from the menu's hand-over values, counts
// down, keeps the lives display current, switches the panels (each deciding the time scale, the
// engine sound and the adverts) and settles the outcome: parking, failing, reviving, restarting and
// moving on to the next level or mode.
#pragma once

#include "core/GameModes.h"
#include "core/GameplayTypes.h"
#include "core/LevelsData_SO.h"
#include "core/RunEvents.h"
#include "core/VehicleTypes.h"
#include "vehicle/RunLink.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UiEvent.h"

#include <cstdint>
#include <memory>
#include <string>

class CarCameraController_Orbit;
class Image;
class LevelDesignManager;
class ParkingDirectionPointerManager;
class PlayerVehiclesManager;
class RecordManager_AI;
class RevivePanelManager;
class Text;
class TimeCounterAnimationManager;

class GamePlayManager : public Behaviour, public RunLink {
    PARKYARD_BEHAVIOUR(GamePlayManager)
public:
    // The scene's controller; absent once destroyed with its scene.
    static inline Handle<GamePlayManager> instance;
    // Won runs in a row; +1 after each complete panel, 0 whenever the fail panel shows.
    static inline int continuesNumberofWins = 0;
    // Scene props add a callback while enabled; a restart calls them all before the level is set up.
    static inline UiEvent<>& ResetBarriersRotation = RunEvents::ResetBarriersRotation;

    int versionCode = 1;  // version number in the analytics event names
    int currentLevel = 0; // level number of the run; 0 is the tutorial slot
    GameModes currentMode = GameModes::beginner;
    std::string player_name = "player_1";   // replaced from the hand-over values on waking
    std::string opponent_name = "player_2"; // replaced from the hand-over values on waking
    int totalLevels = 5;                    // playable levels of the mode; set once on waking
    int totalLivesRemaining = 3;            // set when a level starts; the car takes one per hurdle hit
    std::string infiniteSymbol = "~";       // shown instead of the number above 100 lives
    bool isTimeBasedLevel = false;          // the countdown runs in this level
    float timeCounterInSecs = 0.0f;         // seconds left on the countdown
    bool hasReverseParking = false;         // the car must be parked in reverse
    bool isParkUIArrowOn = false;           // mirror of the park arrow's visibility
    bool isParkCounterOn = false;           // scene setting: holds the countdown and keeps the park arrow off
    bool levelCompleted = false;
    bool levelFailed = false;

    std::shared_ptr<LevelsData_SO> allLevelsData;
    LevelDesignManager* levelDesignManager = nullptr;
    PlayerVehiclesManager* playerVehiclesManager = nullptr;
    ParkingDirectionPointerManager* parkingDirectionPointerManager = nullptr;
    CarCameraController_Orbit* carCameraController = nullptr;
    RecordManager_AI* recordManagerCarAI = nullptr; // the recorder of the player's drive
    TimeCounterAnimationManager* timeCounterAnimationManager = nullptr;
    GameObject* canvas_tutorial = nullptr;
    GameObject* canvas_main = nullptr;
    // The panels in the order of GameplayUIPanel 1 … 8.
    GameObject* playPanel = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* revivePanel = nullptr;
    GameObject* failPanel = nullptr;
    GameObject* completePanel = nullptr;
    GameObject* settingsPanel = nullptr;
    GameObject* loadingPanel = nullptr;
    GameObject* fake_loadingPanel = nullptr;
    GameplayUIPanel activeUIPanel = GameplayUIPanel::none;
    Text* levelNumberLabel = nullptr; // level label of the play panel
    Image* healthBar = nullptr;       // lives bar, a filled image
    Text* livesLabel = nullptr;
    Text* timeCounterLabel = nullptr;
    GameObject* timeCounterObjects = nullptr; // everything that shows the countdown
    GameObject* parkCounter = nullptr;        // the park counter's object; never shown or hidden here
    GameObject* parkArrowUI_obj = nullptr;
    GameObject* steerRightButton = nullptr;
    GameObject* steerLeftButton = nullptr;
    GameObject* steeringWheel = nullptr;
    Text* levelNumberLabel_pp = nullptr; // pause panel
    RevivePanelManager* revivePanelManager = nullptr;
    Text* failTitle = nullptr;
    Text* levelNumberLabel_fp = nullptr; // fail panel
    Text* levelNumberLabel_cp = nullptr; // complete panel
    Text* modeUnlockText = nullptr;      // message line of the complete panel
    Image* loadingBar = nullptr;         // progress of the menu scene's load, a filled image
    bool isRecordingMode = false;
    RecordingState currentRecordingState = RecordingState::notRecording;
    std::shared_ptr<AsyncOperation> loadingObj; // the menu scene being loaded

    // Setting up a run.
    void ShowCanvas();
    void UpdateCurrentLevelNumberOnUI();
    void StartLevel(int levelNumber);
    void SetTimeCounterForLevel(int level_number);
    void SetLevelObjects(int level_number);
    // Places the chosen car at the level's start point, activates it, and sets the view and gear.
    void SetVehicleAtStartingPoint(int level_number);
    void SetLivesForLevel();
    void UpdateTimeCounterOnUI();
    void UpdateTotalLivesOnUI();

    // Panels.
    void ShowUIPanel(GameplayUIPanel panelToShow);
    void HideAllUIPanels();
    void Show_PlayPanel();
    void Show_PausePanel();
    void Show_SettingsPanel();
    void Show_LoadingPanel();
    void Show_FakeLoadingPanel();
    void OnPause() override;
    void OnResume() override;
    void LoadMainMenu();
    void ShowInterstitialAD();
    void SetParkArrowUI_ArrowState(bool activeState);
    // Switches the active car's engine-sound object.
    void SetCarAudioState(bool state);
    void ShowUI_Of_MobileController(MobileController mobile_controller) override;
    // The first-run tutorial covers the yard and its controls.
    bool IsTutorialShowing() const;
    // The player has the play panel's controls in hand: the panel shows and no tutorial covers it.
    bool ArePlayControlsInUse() const override;
    void StopMenuBGMusicInGamePlay();

    // Outcome. Once a run is won or lost, reports of a park or of a failure are ignored; a revive
    // opens the run again.
    void OnCorrectlyParked();
    void OnOpponentWins();
    void OnTimeOver();
    void OnLivesEnd();
    // 1: out of time; anything else: crashed.
    void Show_RevivePanel(int failReason);
    // The fail panel's continue button: the revive panel with the reason of this run's failure.
    void Show_RevivePanelForFailure();
    void Show_FailPanel(const std::string& fail_text);
    void Show_CompletePanel();
    void OnRevival();
    void ResetLivesOnRevival(int level_number);
    void ResetTimerOnRevival(int level_number);
    void ResetVehicleOnRevival();
    void RestartLevelWithLoading();
    void RestartLevel();
    void StartNextLevel();
    void Start_NextLevel();
    // The celebration: 4 s of game time, then the complete panel.
    Routine CompleteLevel();
    RoutineId completeLevelRoutine; // the celebration under way, stopped when a level is chosen again

    // What the cars below see of the run.
    PlayerVehiclesManager* RunCars() const override { return playerVehiclesManager; }
    CarCameraController_Orbit* RunCamera() const override { return carCameraController; }
    std::string RunPlayerName() const override { return player_name; }
    std::string RunOpponentName() const override { return opponent_name; }
    GameModes RunMode() const override { return currentMode; }
    int RunLevel() const override { return currentLevel; }
    bool IsPaused() const override { return activeUIPanel == GameplayUIPanel::pausePanel; }

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<GamePlayManager>& t);

private:
    // A car's hit costs a life; the last one freezes that car and fails the run.
    void OnHurdleHit(GameObject* car);
    // Tells the run's subscribers about `moment`, with the mode, level, recording switch and panel now.
    void PublishMoment(RunMoment moment);
    RunSubscription hits_; // the cars' hit reports, while this is the scene's run
    // Stops what the old run still has queued: the celebration with its complete panel, and a
    // restart or next level chosen earlier. Every new choice of level and every level start call it.
    void EndPendingLevelChanges();
    // Whether the run is already won or lost; logs that `report` is ignored when it is.
    bool OutcomeDecided(const char* report) const;
    // Sets the countdown and its label; the countdown starts taking time off in the next frame.
    void SetCountdown(float seconds);
    int64_t countdownSetInFrame_ = -1;
    // The steps every panel operation shares after choosing its panel.
    void OpenPanel(GameplayUIPanel panel);
    GameObject* PanelObject(GameplayUIPanel panel) const;
    // Sends "level_start_vc N" or "level_complete_vc N" and logs the result code after `logPrefix`.
    void SendLevelEvent(const std::string& eventPrefix, const std::string& logPrefix);
    // The level information of entry `level_number` of the expert table, or nullptr with a log line.
    const LevelInformation* ExpertLevelInfo(int level_number, const char* who) const;
};
