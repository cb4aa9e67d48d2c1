// The run controller in a small scene: setting a level up, the countdown, the panels and lives, the
// outcome with its reward and progress, revival, restart and the move to the next level or mode.
#include "GameplayFixture.h"
#include "gameplay/ParkCounter.h"
#include "gameplay/RunRules.h"

namespace {
// Gives -1 when the event lacks the parameter, a value that matches no level, so a misnamed
// parameter fails the comparison. A parameter that does not hold an int64_t makes std::get throw,
// so the stored type is checked as well.
int EventLevel(const RecordingAnalytics::Event& e, const std::string& parameter) {
    auto it = e.parameters.find(parameter);
    return it == e.parameters.end() ? -1 : static_cast<int>(std::get<int64_t>(it->second));
}

// Follows one plain run from waking to its first analytics event. Level 2 of beginner is neither
// timed nor reverse, so the timer stays hidden and the reverse sign is off.
TEST_F(GameplayTest, WakingCopiesTheHandOverAndStartsTheLevel) {
    StartRun(GameModes::beginner, 2);
    EXPECT_EQ(GamePlayManager::instance.Get(), run);
    EXPECT_EQ(run->currentLevel, 2);
    EXPECT_EQ(run->player_name, "Ana");
    EXPECT_EQ(run->opponent_name, "Bo");
    EXPECT_EQ(run->totalLevels, kLevels);
    EXPECT_TRUE(MainMenuManager::showAppOpenOnMenu);
    EXPECT_TRUE(MainMenuManager::isComingFromGamePlay);
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::playPanel);
    EXPECT_TRUE(run->playPanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(TextOf(run->levelNumberLabel), "2");
    EXPECT_EQ(TextOf(run->livesLabel), "20");
    EXPECT_EQ(run->healthBar->color, (Color{0, 1, 0, 1}));
    // A full bar stands for 20 lives, so the 20 lives of this mode fill it exactly.
    EXPECT_FLOAT_EQ(run->healthBar->fillAmount(), 1.0f);
    EXPECT_FALSE(run->timeCounterObjects->activeSelf());
    // The log text is matched literally, including the spaces around the comma, so a change of its
    // format has to be made here too.
    EXPECT_TRUE(Log::Contains("hasReverseParking:False   ,   isTimeBasedLevel:False"));

    // Exactly the level's group is shown, and the car stands at its start point in drive.
    for (int i = 0; i <= kLevels; ++i) {
        // The loop takes in both 0, the tutorial, and kLevels, so each mode needs kLevels + 1
        // groups. The index is streamed to name the wrong group on a failure.
        EXPECT_EQ(Group(GameModes::beginner, i)->gameObject()->activeSelf(), i == 2) << i;
        EXPECT_FALSE(Group(GameModes::expert, i)->gameObject()->activeSelf()) << i;
    }
    EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(cars->currentActivePlayerVehicle, car);
    EXPECT_TRUE(engineSound->activeSelf());
    const Transform* start = Group(GameModes::beginner, 2)->startPoint;
    EXPECT_NEAR(Vec3::Distance(car->transform()->position(), start->position()), 0.0f, 1e-4f);
    EXPECT_NEAR(car->transform()->eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(camera->cameraType, CameraType::back);
    EXPECT_EQ(input->gearState, GearState::drive);
    EXPECT_EQ(pointer->lookAtTarget, Spot()->transform());
    EXPECT_FALSE(Spot()->reverseParkSign->activeSelf());
    EXPECT_TRUE(Spot()->wrongParkIndicator1->activeSelf());

    // Stops the test here when the count is wrong, because the next lines index the first event.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "level_start_vc 1");
    EXPECT_EQ(EventLevel(analytics->events[0], "beginner_Mode_Level"), 2);
    EXPECT_TRUE(Log::Contains("analyticsResultLevelStart: 0"));
}

// Reverse expert has no groups of its own in this scene: it shows the expert group of the same
// number, while the analytics parameter still carries the reverse mode's own name.
TEST_F(GameplayTest, ReverseExpertTurnsTheCarAroundWithTheFrontViewInReverse) {
    StartRun(GameModes::reverseExpert, 3);
    EXPECT_TRUE(run->hasReverseParking);
    EXPECT_TRUE(Group(GameModes::expert, 3)->gameObject()->activeSelf());
    EXPECT_FALSE(Group(GameModes::beginner, 3)->gameObject()->activeSelf());
    // The start heading of 30 degrees is turned by half a circle: 30 + 180 = 210.
    EXPECT_NEAR(car->transform()->eulerAngles().y, 210.0f, 1e-3f);
    EXPECT_EQ(camera->cameraType, CameraType::front);
    EXPECT_EQ(input->gearState, GearState::reverse);
    EXPECT_TRUE(Spot()->reverseParkSign->activeSelf());
    // Unlike an index, at() throws when no event was recorded, so an empty list cannot be read
    // past its end.
    EXPECT_EQ(EventLevel(analytics->events.at(0), "reverseExpert_Mode_Level"), 3);
}

TEST_F(GameplayTest, LevelZeroIsLabelledTutorial) {
    StartRun(GameModes::expert, 0);
    EXPECT_EQ(TextOf(run->levelNumberLabel), "TUTORIAL");
}

TEST_F(GameplayTest, TheTutorialCanvasShowsOnTheFirstBeginnerLevelOneOnly) {
    // With 0 stored the tutorial is still due. The run writes 1 as it shows the canvas, and that
    // value decides what the second run below does.
    ProgressStore::SetInt("ShowTutorial", 0);
    StartRun(GameModes::beginner, 1);
    EXPECT_TRUE(run->canvas_tutorial->activeSelf());
    EXPECT_FALSE(run->canvas_main->activeSelf());
    EXPECT_EQ(ProgressStore::GetInt("ShowTutorial", 0), 1);
    run->ShowCanvas(); // what the tutorial calls when it ends
    EXPECT_FALSE(run->canvas_tutorial->activeSelf());
    EXPECT_TRUE(run->canvas_main->activeSelf());

    // Clears the scene but must leave the stored ShowTutorial at 1, since the second run is told
    // from the first by that value alone.
    Engine::Reset();
    StartRun(GameModes::beginner, 1); // the second run of that level
    EXPECT_FALSE(run->canvas_tutorial->activeSelf());
    EXPECT_TRUE(run->canvas_main->activeSelf());
}

// Lives are unlimited, written as 10000 and shown as "~", for two separate reasons: the recording
// switch or the AI race. The last case shows that unlimited lives do not imply recording.
TEST_F(GameplayTest, LivesFollowTheModeAndTheRecordingSwitch) {
    struct Case {
        GameModes mode;
        bool recording;
        int lives;
        const char* label;
        // The run's own recording flag once it has woken, which may differ from the switch: the AI
        // race drops it.
        bool recordsAfterWaking;
    };
    const Case cases[] = {
        {GameModes::expert, false, 20, "20", false},
        {GameModes::expert, true, 10000, "~", true},
        {GameModes::aiMultiplayer, true, 10000, "~", false}, // the AI race never records
    };
    for (const auto& c : cases) {
        // Each case needs a scene of its own, so the one built for the case before is cleared
        // first.
        Engine::Reset();
        // The switch has to be set before StartRun, because the run takes its lives and recording
        // flag from it while waking.
        MainMenuManager::isRecordingMode = c.recording;
        StartRun(c.mode, 4);
        EXPECT_EQ(run->totalLivesRemaining, c.lives) << ModeName(c.mode);
        EXPECT_EQ(TextOf(run->livesLabel), c.label) << ModeName(c.mode);
        // By lives alone, 10000 would give 10000 / 20 = 500. The widget holds the fill at 1, so
        // all three cases show a full bar.
        EXPECT_FLOAT_EQ(run->healthBar->fillAmount(), 1.0f);
        EXPECT_EQ(run->isRecordingMode, c.recordsAfterWaking) << ModeName(c.mode);
        EXPECT_EQ(run->currentRecordingState,
                  c.recordsAfterWaking ? RecordingState::recording : RecordingState::notRecording);
    }
    // From here on the run of the last case is reused. Lives are written straight into the field,
    // so the label and bar change only once UpdateTotalLivesOnUI is called.
    run->totalLivesRemaining = 10;
    run->UpdateTotalLivesOnUI();
    EXPECT_EQ(run->healthBar->color, (Color{1, 0.9215686f, 0.0156863f, 1}));
    run->totalLivesRemaining = 4;
    run->UpdateTotalLivesOnUI();
    EXPECT_EQ(run->healthBar->color, (Color{1, 0, 0, 1}));
    // 4 of 20 lives is 4 / 20 = 0.2, and fewer than 5 lives turns the bar red.
    EXPECT_FLOAT_EQ(run->healthBar->fillAmount(), 0.2f);
}

// Walks through the panels in an order where each check depends on the state left by the one
// before: the loading panel is opened from the pause so that the kept time scale is 0 and not the
// normal 1.
TEST_F(GameplayTest, PanelsSetTheTimeScaleAndTheEngineSound) {
    StartRun(GameModes::expert, 5);
    run->OnPause();
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::pausePanel);
    EXPECT_TRUE(run->pausePanel->activeSelf());
    EXPECT_FALSE(run->playPanel->activeSelf());
    EXPECT_EQ(TextOf(run->levelNumberLabel_pp), "LEVEL 5");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(engineSound->activeSelf());
    run->Show_LoadingPanel(); // keeps the caller's time scale
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    run->OnResume();
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::playPanel);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(engineSound->activeSelf());

    run->ShowUIPanel(GameplayUIPanel::none);
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::none);
    // Opens a real panel first. Without it the active panel would already be none, and the next
    // check would pass even if the out-of-range value were ignored.
    run->Show_SettingsPanel();
    run->ShowUIPanel(static_cast<GameplayUIPanel>(9)); // out of range: hides everything
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::none);
    for (GameObject* p : {run->playPanel, run->pausePanel, run->revivePanel, run->failPanel,
                          run->completePanel, run->settingsPanel, run->loadingPanel, run->fake_loadingPanel})
        EXPECT_FALSE(p->activeSelf()) << p->name;
}

// Buttons and wheel exclude each other. Going to the wheel and then back to touch checks that each
// choice also undoes the other.
TEST_F(GameplayTest, ControlTypeChoosesButtonsOrWheel) {
    StartRun(GameModes::beginner, 2);
    run->ShowUI_Of_MobileController(MobileController::steeringWheel);
    EXPECT_FALSE(run->steerRightButton->activeSelf());
    EXPECT_FALSE(run->steerLeftButton->activeSelf());
    EXPECT_TRUE(run->steeringWheel->activeSelf());
    run->ShowUI_Of_MobileController(MobileController::touchScreen);
    EXPECT_TRUE(run->steerRightButton->activeSelf());
    EXPECT_TRUE(run->steerLeftButton->activeSelf());
    EXPECT_FALSE(run->steeringWheel->activeSelf());
}

// Takes a timed level of 75 seconds through start, pause, alert and time over. The later steps
// write the remaining time directly to avoid playing the whole minute.
TEST_F(GameplayTest, CountdownRunsOnlyUnderThePlayPanelAndEndsInTimeOver) {
    StartRun(GameModes::timetrial, 1);
    EXPECT_TRUE(run->isTimeBasedLevel);
    EXPECT_TRUE(run->timeCounterObjects->activeSelf());
    // The frame of the level start takes nothing off: the label opens at the full time.
    EXPECT_EQ(run->timeCounterInSecs, 75.0f);
    EXPECT_EQ(TextOf(run->timeCounterLabel), "1m 15s");
    Frames(1);
    // One frame is 1/60 s, so about 74.98 seconds remain. The label cuts off the fraction, which
    // is why it already reads 1m 14s.
    EXPECT_NEAR(run->timeCounterInSecs, 75.0f - 1.0f / 60.0f, 1e-3f);
    EXPECT_EQ(TextOf(run->timeCounterLabel), "1m 14s");

    Seconds(1.0f); // the first-appear animation fires 1 s after the level starts
    EXPECT_EQ(LogCount("FirstAppear"), 1);

    run->OnPause();
    // Kept so that the same value serves twice: the time must equal it after two seconds of pause
    // and fall below it one frame after resuming.
    const float paused = run->timeCounterInSecs;
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(run->timeCounterInSecs, paused);
    run->OnResume();
    Frames(1);
    EXPECT_LT(run->timeCounterInSecs, paused);

    // The alert plays on every frame between 5 and 4.5 seconds left.
    run->timeCounterInSecs = 5.2f;
    // Runs from 5.2 down to about 4.2, which crosses the whole alert window. Half a second at 60
    // frames per second is 30 alerts, and the bounds allow one more or less for rounding.
    Seconds(1.0f);
    EXPECT_GE(LogCount("Alert"), 29);
    EXPECT_LE(LogCount("Alert"), 31);

    // Only about 4.2 seconds are left, so 4.5 is enough to run out. The countdown must stop at
    // exactly 0 and not go negative.
    Seconds(4.5f);
    EXPECT_EQ(run->timeCounterInSecs, 0.0f);
    EXPECT_EQ(TextOf(run->timeCounterLabel), "0s");
    // The frames left over after zero must not end the run again, so the message may appear just
    // once.
    EXPECT_EQ(LogCount("Time Over"), 1);
    EXPECT_TRUE(run->levelFailed);
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::failPanel);
    EXPECT_EQ(TextOf(run->failTitle), "TIME OVER!");
    EXPECT_EQ(TextOf(run->levelNumberLabel_fp), "LEVEL 1");
    EXPECT_FALSE(car->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    run->Show_RevivePanelForFailure(); // the fail panel's continue button
    EXPECT_EQ(TextOf(revive->reasonText), "You ran out of time!");
}

// The win has two stages: the report freezes the car and starts the celebration, and about four
// seconds later the complete panel pays the coins and saves the progress. Both stages must happen
// once, however often the park is reported.
TEST_F(GameplayTest, ACorrectParkCelebratesThenPaysOnceAndOpensTheNextLevel) {
    // The stored value is one past the highest open level, so 3 means that level 2 is open and 3
    // is still locked. Completing level 2 raises it to 4.
    ProgressStore::SetInt("Mode_Easy_CurrentLockedLevel", 3);
    GamePlayManager::continuesNumberofWins = 1;
    StartRun(GameModes::beginner, 2);
    run->OnCorrectlyParked();
    EXPECT_TRUE(run->levelCompleted);
    EXPECT_TRUE(Spot()->hasCarParked);
    EXPECT_TRUE(carScript->animCamera->gameObject()->activeSelf());
    EXPECT_TRUE(confetti->activeSelf());
    EXPECT_EQ(carBody->constraints(), RigidbodyConstraints::FreezeAll);

    // The mended fault: a second report in the same run, here from a finish line, changes nothing.
    run->OnCorrectlyParked();
    EXPECT_TRUE(Log::Contains("report ignored"));

    // The checks at 3.9 and 4.1 seconds enclose the end of the celebration. Until then neither
    // panel nor coins may appear.
    Seconds(3.9f);
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::playPanel); // still celebrating
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 0);
    Seconds(0.2f);
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::completePanel);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_FALSE(carScript->animCamera->gameObject()->activeSelf());
    EXPECT_FALSE(confetti->activeSelf());
    EXPECT_EQ(TextOf(run->levelNumberLabel_cp), "LEVEL 2");
    // Level 2 is not an unlock target, so the message is cleared to an empty text.
    EXPECT_EQ(TextOf(run->modeUnlockText), "");
    // The fallback of 2 differs from the expected 4, so a key that was never written cannot pass.
    EXPECT_EQ(ProgressStore::GetInt("Mode_Easy_CurrentLockedLevel", 2), 4);

    Time::SetTimeScale(1.0f); // let a second routine, if one had started, finish too
    Seconds(5.0f);
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 100);
    EXPECT_EQ(GamePlayManager::continuesNumberofWins, 2);
    // Counted by name because the list also holds the start event of the level.
    int completes = 0;
    for (const auto& e : analytics->events) {
        if (e.name != "level_complete_vc 1") continue;
        ++completes;
        EXPECT_EQ(EventLevel(e, "beginner_Mode_Level"), 2);
    }
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(Log::Contains("analyticsResultLevelComplete: 0"));
}

TEST_F(GameplayTest, CompletingTheUnlockTargetUnlocksEveryModeOnce) {
    StartRun(GameModes::beginner, 10);
    // Calls the panel directly and so skips the celebration. Level 10 is the target of all four
    // modes here, which gives the joint message.
    run->Show_CompletePanel();
    EXPECT_EQ(TextOf(run->modeUnlockText),
              "CONGRATULATIONS!!!\nYou have unlocked Expert, Reverse, Timetrial & Multiplayer Mode.");
    for (const char* key : {"EXPERT_MODE", "REVERSE_EXPERT_MODE", "TIMETRIAL_MODE", "AI_MULTIPLAYER_MODE"})
        EXPECT_EQ(ProgressStore::GetInt(key, 0), 1) << key;
    // The four keys now stand at 1, so the same level has nothing left to unlock and the message
    // is empty.
    run->Show_CompletePanel();
    EXPECT_EQ(TextOf(run->modeUnlockText), "");
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 200); // each complete panel pays
}

// The counter asks the run to complete once its ring is full. It must then stop by itself, without
// leaning on the run to ignore repeated reports.
TEST_F(GameplayTest, AFullParkCounterReportsOnceAndFallsSilentAfterTheWin) {
    StartRun(GameModes::expert, 2);
    Engine::Get().BeginBuild();
    GameObject* ring = GameObject::Create("parkCounter");
    auto* counter = ring->AddComponent<ParkCounter>();
    counter->counterRing = ring->AddComponent<Image>();
    // Half a second keeps the sums short: after 0.4 s the ring stands at 0.4 / 0.5 = 0.8.
    counter->counterLimit = 0.5f;
    Engine::Get().EndBuild();

    Seconds(0.4f);
    EXPECT_FALSE(run->levelCompleted);
    // One frame adds about 0.033 to the ring, so the tolerance of 0.05 forgives a single frame
    // either way.
    EXPECT_NEAR(counter->counterRing->fillAmount(), 0.8f, 0.05f);
    Seconds(0.2f);
    EXPECT_TRUE(run->levelCompleted);
    EXPECT_FLOAT_EQ(counter->counterRing->fillAmount(), 1.0f);
    // Longer than the four seconds of celebration, so the complete panel has opened and paid by
    // the time the coins are checked.
    Seconds(6.0f);
    EXPECT_FALSE(Log::Contains("report ignored")); // the counter itself stopped asking
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 100);
}

TEST_F(GameplayTest, LosingShowsTheFailPanelAndEndsTheWinningStreak) {
    GamePlayManager::continuesNumberofWins = 2;
    StartRun(GameModes::expert, 6);
    run->OnLivesEnd();
    EXPECT_TRUE(run->levelFailed);
    EXPECT_FALSE(run->levelCompleted);
    EXPECT_EQ(TextOf(run->failTitle), "FAIL");
    EXPECT_EQ(TextOf(run->levelNumberLabel_fp), "LEVEL 6");
    EXPECT_EQ(GamePlayManager::continuesNumberofWins, 0);
    EXPECT_FALSE(car->activeSelf());
    run->Show_RevivePanelForFailure();
    EXPECT_EQ(TextOf(revive->reasonText), "Your car crashed!");
    // A lost run keeps the reason it was lost for.
    run->OnOpponentWins();
    EXPECT_EQ(TextOf(run->failTitle), "FAIL");
    // Starting the level clears the earlier loss, so the opponent's win can now set its own title.
    run->StartLevel(6);
    run->OnOpponentWins();
    EXPECT_EQ(TextOf(run->failTitle), "Opponent Wins!");
}

TEST_F(GameplayTest, ARevivePaidWithCoinsRefillsLivesAndTime) {
    ProgressStore::SetInt("COINS", 100);
    StartRun(GameModes::timetrial, 3);
    // Lives and time are both lowered first, so that the refill of each can be seen.
    run->totalLivesRemaining = 1;
    run->timeCounterInSecs = 2.0f;
    // Reason 1 stands for running out of time and 0 for a crash; the number selects the text on
    // the panel.
    run->Show_RevivePanel(1);
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::revivePanel);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(TextOf(revive->reasonText), "You ran out of time!");
    EXPECT_TRUE(revive->reviveOptionsPanel->activeSelf());
    EXPECT_FALSE(revive->continuePanel->activeSelf());
    EXPECT_TRUE(revive->throughCoinsBtn->interactable);
    EXPECT_FALSE(revive->insuffImageLabel->activeSelf());

    revive->OnReviveOpted_throughCoins(); // a balance of exactly the price is enough
    EXPECT_EQ(ProgressStore::GetInt("COINS", -1), 0);
    EXPECT_FALSE(revive->reviveOptionsPanel->activeSelf());
    EXPECT_TRUE(revive->continuePanel->activeSelf());
    // With the coins gone, a second press must take nothing and must not push the balance below
    // zero.
    revive->OnReviveOpted_throughCoins();
    // The fallback of -1 tells a stored balance of 0 from a missing key.
    EXPECT_EQ(ProgressStore::GetInt("COINS", -1), 0);

    revive->OnSuccessfullRevival();
    EXPECT_EQ(run->totalLivesRemaining, 20);
    EXPECT_EQ(TextOf(run->livesLabel), "20");
    // The countdown goes back to the full time of level 3, not merely up by some seconds.
    EXPECT_FLOAT_EQ(run->timeCounterInSecs, static_cast<float>(kLevelTime(3)));
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::playPanel);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// No coins, no advert service and the AI race together: each way to a revive is closed, so only
// cancelling leads on, to the fail panel.
TEST_F(GameplayTest, RevivePanelOptionsByBalanceModeAndAdverts) {
    StartRun(GameModes::aiMultiplayer, 2);
    run->Show_RevivePanel(0);
    EXPECT_EQ(TextOf(revive->reasonText), "Your car crashed!");
    EXPECT_FALSE(revive->reviveOptionsPanel->activeSelf()); // the AI race offers no revive
    EXPECT_FALSE(revive->continuePanel->activeSelf());
    EXPECT_FALSE(revive->throughCoinsBtn->interactable); // no coins
    EXPECT_TRUE(revive->insuffImageLabel->activeSelf());
    EXPECT_FALSE(revive->adNotAvailableInfo->activeSelf());
    revive->OnReviveOpted_throughAD(); // no advert service: the notice shows
    EXPECT_TRUE(revive->adNotAvailableInfo->activeSelf());
    // There is no inner panel with this index, so the call must not open the continue panel.
    revive->ShowInnerPanel(5);
    EXPECT_FALSE(revive->continuePanel->activeSelf());
    revive->CancelRevive();
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::failPanel);
    EXPECT_EQ(TextOf(run->failTitle), "FAIL");
}

TEST_F(GameplayTest, RestartWaitsThreeSecondsBehindTheFakeLoadingPanel) {
    StartRun(GameModes::expert, 7);
    int resets = 0;
    // Counts the resets, which mark the moment the restart really takes place behind the panel.
    GamePlayManager::ResetBarriersRotation.AddListener([&] { ++resets; });
    run->totalLivesRemaining = 3;
    run->OnLivesEnd();
    run->RestartLevelWithLoading();
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::fake_loadingPanel);
    // The fail panel left the time scale at 0 and the fake loading panel sets none of its own, so
    // the restart itself has to put it back to 1.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    Seconds(0.6f);
    EXPECT_EQ(LogCount("ShowInterstitialAD Called"), 1);
    // 0.6 + 2.3 = 2.9 seconds have passed and nothing may have been reset yet; the next 0.2
    // seconds cross the three-second mark.
    Seconds(2.3f);
    EXPECT_EQ(resets, 0);
    Seconds(0.2f);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::playPanel);
    EXPECT_FALSE(run->levelFailed);
    EXPECT_EQ(run->totalLivesRemaining, 20);
    EXPECT_EQ(run->currentLevel, 7);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_TRUE(Group(GameModes::expert, 7)->gameObject()->activeSelf());
}

TEST_F(GameplayTest, ALevelStartedDuringTheCelebrationGetsNoCompletePanelFromTheOldRun) {
    StartRun(GameModes::expert, 4);
    run->OnCorrectlyParked();
    // Leaves about three of the four seconds of celebration still to run when the level is started
    // again.
    Seconds(1.0f);
    run->Show_PausePanel(); // the celebration stands still under the pause
    run->RestartLevel();    // the level starts again before the old celebration ended
    // The cut-short celebration leaves neither its camera nor its confetti behind in the new run.
    EXPECT_FALSE(carScript->animCamera->gameObject()->activeSelf());
    EXPECT_FALSE(confetti->activeSelf());
    // Longer than what was left of the old celebration, so a routine that survived the restart
    // would have shown its panel and paid its coins by now.
    Seconds(5.0f);
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::playPanel);
    EXPECT_FALSE(run->levelCompleted);
    EXPECT_EQ(ProgressStore::GetInt("COINS", 0), 0);
    EXPECT_FALSE(carScript->animCamera->gameObject()->activeSelf());
    EXPECT_FALSE(confetti->activeSelf());
}

// Each case wins a level, moves on and checks where it arrives. The last one shows that the end of
// the AI race has no next mode and repeats its final level.
TEST_F(GameplayTest, NextLevelMovesOnAndAtTheEndOfAModeToTheNextMode) {
    struct Case {
        GameModes mode;
        int level;
        GameModes nextMode;
        int nextLevel;
        // Lives expected after the move. They follow the new mode, so going from time trial to the
        // AI race changes 20 into 10000.
        int lives;
    };
    const Case cases[] = {
        {GameModes::beginner, 4, GameModes::beginner, 5, 20},
        {GameModes::beginner, kLevels, GameModes::expert, 1, 20},
        {GameModes::timetrial, kLevels, GameModes::aiMultiplayer, 1, 10000},
        {GameModes::aiMultiplayer, kLevels, GameModes::aiMultiplayer, kLevels, 10000},
    };
    for (const auto& c : cases) {
        Engine::Reset();
        // The recorder is emptied separately from the engine, so that each case sees only its own
        // events.
        analytics->events.clear();
        StartRun(c.mode, c.level);
        const int totalLevels = run->totalLevels;
        run->OnCorrectlyParked();
        Seconds(4.1f);
        // Without the complete panel the next step would start from the wrong state, so the test
        // ends here.
        ASSERT_EQ(run->activeUIPanel, GameplayUIPanel::completePanel);
        run->StartNextLevel();
        // The move waits behind a loading panel just as a restart does, and 3.1 seconds takes it
        // past that wait.
        Seconds(3.1f);
        EXPECT_EQ(run->currentMode, c.nextMode) << ModeName(c.mode);
        EXPECT_EQ(run->currentLevel, c.nextLevel) << ModeName(c.mode);
        EXPECT_EQ(run->totalLevels, totalLevels);
        EXPECT_EQ(run->totalLivesRemaining, c.lives) << ModeName(c.mode);
        EXPECT_FALSE(run->levelCompleted);
        EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::playPanel);
        EXPECT_TRUE(Group(c.nextMode, c.nextLevel)->gameObject()->activeSelf());
        EXPECT_TRUE(car->activeSelf());
        // The new level's start is the latest event, after the start and completion of the level
        // just won, so only the last entry is of interest.
        const auto& last = analytics->events.back();
        EXPECT_EQ(last.name, "level_start_vc 1");
        EXPECT_EQ(EventLevel(last, LevelEventParameterName(c.nextMode)), c.nextLevel);
    }
}
} // namespace
