// The analytics start-up (the service starts only when its dependency check answers available) and
// the gameplay scene's level events, sent with the run's level when the container comes and goes.
#include "services/AnalyticsHandler.h"
#include "services/AnalyticsLevelEventContainer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/testing/RecordingAnalytics.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the run controller: the container reads only its "currentLevel".
class LevelHolder : public Behaviour {
    PARKYARD_BEHAVIOUR(LevelHolder)
public:
    int currentLevel = 0;
    static void Describe(TypeBuilder<LevelHolder>& t) { t.Field("currentLevel", &LevelHolder::currentLevel); }
};
PARKYARD_REGISTER(LevelHolder);

class AnalyticsStartTest : public ::testing::Test {
protected:
    RecordingAnalytics* analytics = nullptr;
    void SetUp() override {
        Engine::Reset();
        Log::Clear();
        Log::SetEcho(false);
        auto fake = std::make_unique<RecordingAnalytics>();
        analytics = fake.get();
        Analytics::SetService(std::move(fake));
    }
    void TearDown() override {
        Engine::Reset();
        Analytics::SetService(nullptr);
    }
};

TEST_F(AnalyticsStartTest, TheServiceStartsOnlyWhenItsDependenciesAreAvailable) {
    struct Case {
        DependencyStatus status;
        int starts;
    } cases[] = {{DependencyStatus::Available, 1}, {DependencyStatus::UnavailableMissing, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(DependencyStatusName(c.status));
        TearDown();
        SetUp();
        GameObject::Create("services")->AddComponent<AnalyticsHandler>();
        Engine::Get().RunFrames(1);
        EXPECT_EQ(analytics->starts, 0); // nothing before the answer
        ASSERT_TRUE(analytics->AnswerDependencies(c.status));
        EXPECT_EQ(analytics->starts, c.starts);
        EXPECT_EQ(Log::Contains(std::string("dependencies: ") + DependencyStatusName(c.status)),
                  c.starts == 0);
    }
}

TEST_F(AnalyticsStartTest, TheContainerSendsTheRunsLevelWhenItComesAndGoes) {
    auto* run = GameObject::Create("run")->AddComponent<LevelHolder>();
    run->currentLevel = 7;
    GameObject* go = GameObject::Create("analyticsLevelEventContainer");
    go->SetActive(false);
    go->AddComponent<AnalyticsLevelEventContainer>()->manager = run;
    go->SetActive(true);
    run->currentLevel = 8; // the run moved on to the next level meanwhile
    go->SetActive(false);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].name, AnalyticsService::kEventLevelStart);
    EXPECT_EQ(std::get<int64_t>(analytics->events[0].parameters.at(AnalyticsService::kParameterLevel)), 7);
    EXPECT_EQ(analytics->events[1].name, AnalyticsService::kEventLevelEnd);
    EXPECT_EQ(std::get<int64_t>(analytics->events[1].parameters.at(AnalyticsService::kParameterLevel)), 8);
}

} // namespace
