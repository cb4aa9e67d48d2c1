// The run's moments as its subscribers see them: each once, in order, with the run's mode, level,
// recording switch and the panel that shows; and the lives a car's hit report takes.
#include "core/RunEvents.h"

#include "GameplayFixture.h"

#include <vector>

namespace {
struct Seen {
    RunMoment moment;
    GameModes mode;
    int level;
    bool recording;
    GameplayUIPanel panel;
    bool operator==(const Seen&) const = default;
};

class RunMomentsTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        token = RunEvents::Subscribe([this](const RunEvent& e) {
            if (e.moment != RunMoment::hurdleHit)
                seen.push_back({e.moment, e.mode, e.level, e.recording, e.panel});
        });
    }
    std::vector<Seen> Take() { return std::exchange(seen, {}); }
    std::vector<Seen> seen;
    RunSubscription token;
};

using M = RunMoment;
using P = GameplayUIPanel;

TEST_F(RunMomentsTest, AWonRunPublishesStartCompleteAndThePanelLeftOnce) {
    MainMenuManager::isRecordingMode = true;
    StartRun(GameModes::expert, 3);
    const GameModes x = GameModes::expert;
    EXPECT_EQ(Take(), (std::vector<Seen>{{M::playPanelShown, x, 3, true, P::playPanel},
                                         {M::levelStarted, x, 3, true, P::playPanel}}));
    run->OnCorrectlyParked();
    run->OnCorrectlyParked(); // a second report is ignored and publishes nothing
    EXPECT_EQ(Take(), (std::vector<Seen>{{M::levelCompleted, x, 3, true, P::playPanel}}));
    Seconds(4.2f);
    EXPECT_EQ(Take(), (std::vector<Seen>{{M::playPanelLeft, x, 3, true, P::completePanel}}));

    run->Show_PausePanel(); // from one modal panel to another: the play panel was not shown
    EXPECT_TRUE(Take().empty());
}

TEST_F(RunMomentsTest, ALostRunPublishesTheFailureAndARestartStartsTheLevelAgain) {
    StartRun(GameModes::beginner, 2);
    Take();
    const GameModes b = GameModes::beginner;
    run->OnLivesEnd();
    run->OnTimeOver(); // already lost
    EXPECT_EQ(Take(), (std::vector<Seen>{{M::playPanelLeft, b, 2, false, P::failPanel},
                                         {M::levelFailed, b, 2, false, P::failPanel}}));
    run->RestartLevelWithLoading();
    Seconds(3.1f);
    EXPECT_EQ(Take(), (std::vector<Seen>{{M::levelRestarted, b, 2, false, P::fake_loadingPanel},
                                         {M::playPanelShown, b, 2, false, P::playPanel},
                                         {M::levelStarted, b, 2, false, P::playPanel}}));
    run->Show_PausePanel();
    run->OnResume();
    EXPECT_EQ(Take(), (std::vector<Seen>{{M::playPanelLeft, b, 2, false, P::pausePanel},
                                         {M::playPanelShown, b, 2, false, P::playPanel}}));
}

// The car only reports; the run takes the life, and the last one freezes the car that was hit and
// fails the run. Without a run a report takes nothing.
TEST_F(RunMomentsTest, AHitReportCostsALifeAndTheLastOneFreezesTheCarAndFails) {
    RunEvents::ReportHurdleHit(nullptr);
    StartRun(GameModes::expert, 6);
    run->totalLivesRemaining = 3;
    RunEvents::ReportHurdleHit(car);
    RunEvents::ReportHurdleHit(car);
    EXPECT_EQ(run->totalLivesRemaining, 1);
    EXPECT_FALSE(run->levelFailed);
    EXPECT_NE(carBody->constraints(), RigidbodyConstraints::FreezeAll);
    RunEvents::ReportHurdleHit(car);
    EXPECT_EQ(run->totalLivesRemaining, 0);
    EXPECT_TRUE(run->levelFailed);
    EXPECT_EQ(carBody->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(run->activeUIPanel, GameplayUIPanel::failPanel);
}
} // namespace
