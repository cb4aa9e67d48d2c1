// The run's channel: delivery order, subscriptions that end during a delivery, and the stamp on a hit.
#include "core/RunEvents.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
class RunEventsTest : public ::testing::Test {
protected:
    void SetUp() override { RunEvents::Reset(); }
    void TearDown() override { RunEvents::Reset(); }
    static RunEvent Moment(RunMoment m) {
        return {m, GameModes::expert, 4, true, GameplayUIPanel::none, nullptr};
    }
    std::vector<std::string> calls;
};

TEST_F(RunEventsTest, HandlersRunInSubscriptionOrderUntilTheirTokenGoes) {
    RunSubscription a = RunEvents::Subscribe([&](const RunEvent&) { calls.push_back("a"); });
    auto b = std::make_unique<RunSubscription>(
        RunEvents::Subscribe([&](const RunEvent&) { calls.push_back("b"); }));
    RunSubscription c = RunEvents::Subscribe([&](const RunEvent&) { calls.push_back("c"); });
    RunEvents::Publish(Moment(RunMoment::levelStarted));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));

    b.reset();
    RunSubscription moved = std::move(c); // the subscription travels with its token
    calls.clear();
    RunEvents::Publish(Moment(RunMoment::levelFailed));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(RunEvents::subscriberCount(), 2);
    EXPECT_FALSE(c.active());
}

// A handler may end its own subscription, a later one's, or destroy the object that holds a later
// one (a subscriber destroyed mid-run); none of them is called again, not even in this delivery.
// A handler added meanwhile waits for the next moment.
TEST_F(RunEventsTest, SubscriptionsEndedOrAddedDuringADeliveryTakeEffectAtOnceAndNextTime) {
    struct Listener {
        RunSubscription token;
        std::vector<std::string>* calls;
        std::string name;
    };
    RunSubscription self;
    RunSubscription later;
    RunSubscription added;
    auto doomed = std::make_unique<Listener>();
    self = RunEvents::Subscribe([&](const RunEvent&) {
        calls.push_back("self");
        self.Reset();
        later.Reset();
        doomed.reset();
        added = RunEvents::Subscribe([&](const RunEvent&) { calls.push_back("added"); });
    });
    later = RunEvents::Subscribe([&](const RunEvent&) { calls.push_back("later"); });
    doomed->calls = &calls;
    doomed->name = "doomed";
    doomed->token =
        RunEvents::Subscribe([l = doomed.get()](const RunEvent&) { l->calls->push_back(l->name); });
    RunSubscription last = RunEvents::Subscribe([&](const RunEvent&) { calls.push_back("last"); });

    RunEvents::Publish(Moment(RunMoment::levelStarted));
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
    calls.clear();
    RunEvents::Publish(Moment(RunMoment::levelStarted));
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "added"}));
    EXPECT_EQ(RunEvents::subscriberCount(), 2);
}

// A handler may publish in turn: the inner moment reaches everyone before the outer one goes on.
TEST_F(RunEventsTest, AMomentPublishedFromAHandlerIsDeliveredInPlace) {
    RunSubscription a = RunEvents::Subscribe([&](const RunEvent& e) {
        calls.push_back("a" + std::to_string(static_cast<int>(e.moment)));
        if (e.moment == RunMoment::levelRestarted) RunEvents::Publish(Moment(RunMoment::levelStarted));
    });
    RunSubscription b = RunEvents::Subscribe(
        [&](const RunEvent& e) { calls.push_back("b" + std::to_string(static_cast<int>(e.moment))); });
    RunEvents::Publish(Moment(RunMoment::levelRestarted));
    EXPECT_EQ(calls, (std::vector<std::string>{"a4", "a1", "b1", "b4"}));
}

TEST_F(RunEventsTest, AHitCarriesTheCarAndTheRunOfTheLastMoment) {
    std::vector<RunEvent> seen;
    RunSubscription s = RunEvents::Subscribe([&](const RunEvent& e) { seen.push_back(e); });
    auto* car = reinterpret_cast<GameObject*>(&seen); // only compared, never used
    RunEvents::ReportHurdleHit(car);                  // before any run: the defaults
    RunEvents::Publish(Moment(RunMoment::playPanelShown));
    RunEvents::ReportHurdleHit(car, {3.5f, 0.25f, -7.0f});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].point, Vector3(0.0f)); // no point given: the origin
    EXPECT_EQ(seen[2].point, Vector3(3.5f, 0.25f, -7.0f));
    RunEvents::ReportHurdleHit(car); // a hit never keeps the point of the hit before it
    EXPECT_EQ(seen.back().point, Vector3(0.0f));
    EXPECT_EQ(seen[0].moment, RunMoment::hurdleHit);
    EXPECT_EQ(seen[0].mode, GameModes::beginner);
    EXPECT_EQ(seen[2].moment, RunMoment::hurdleHit);
    EXPECT_EQ(seen[2].car, car);
    EXPECT_EQ(seen[2].mode, GameModes::expert);
    EXPECT_EQ(seen[2].level, 4);
    EXPECT_TRUE(seen[2].recording);
    EXPECT_EQ(RunSubscription().active(), false);
    EXPECT_FALSE(RunEvents::Subscribe(nullptr).active()); // nothing to call: no subscription
}
} // namespace
