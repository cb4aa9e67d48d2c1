// The local networks a desktop player sees: loads answer after their latency by their fill rate,
// full-screen adverts hold the game still and take the input until closed, rewards need the advert
// to run to its end, banners move on and off the screen, and every notification reaches the game on
// the main thread.
#include "AdsFixture.h"

#include "platform/services/LocalMobileAds.h"
#include "platform/services/LocalSecondNetwork.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// Handlers write short texts into one list in order of arrival, so a test can compare a whole
// sequence, including what must not be there. The handlers capture the fixture, which outlives the
// adverts because those are locals of the test bodies.
class LocalAdsTest : public AdsTest {
protected:
    std::vector<std::string> heard;
    bool allOnMain = true;
    void Hear(const std::string& what) {
        // One call on another thread turns the flag false for the rest of the test; later correct
        // calls cannot hide it.
        allOnMain &= std::this_thread::get_id() == mainThread;
        heard.push_back(what);
    }
    // Fits adverts whose events have these five members. The app-open advert uses other names,
    // such as presented and dismissed, so its test sets its handlers itself.
    template <class Ad> void Listen(Ad& ad) {
        ad.events.loaded = [this] { Hear("loaded"); };
        ad.events.failedToLoad = [this](const AdError& e) { Hear("failedToLoad " + e.message); };
        ad.events.opening = [this] { Hear("opening"); };
        ad.events.closed = [this] { Hear("closed"); };
        ad.events.failedToShow = [this](const AdError& e) { Hear("failedToShow " + e.message); };
    }
};

TEST_F(LocalAdsTest, LoadsAnswerAfterTheirLatencyByFillRateAndUnit) {
    struct Case {
        double fillRate;
        std::string unit;
        std::string answer;
    };
    // The third row has a full fill rate, so its failure comes from the unit alone. It is still
    // expected only after the latency, like the other answers.
    for (const Case& c : std::vector<Case>{{1.0, "unit", "loaded"},
                                           {0.0, "unit", "failedToLoad No fill"},
                                           {1.0, "", "failedToLoad No advert unit"}}) {
        SCOPED_TRACE(c.answer);
        heard.clear();
        LocalMobileAds ads(Config(c.fillRate, 0.5));
        auto ad = ads.CreateInterstitial(c.unit);
        Listen(*ad);
        ad->Load();
        // The latency is 0.5 s: 0.4 s stops short of it, and the further 0.2 s brings the total to
        // 0.6 s, just past it.
        RunSeconds(0.4);
        EXPECT_TRUE(heard.empty());
        RunSeconds(0.2);
        EXPECT_EQ(heard, std::vector<std::string>{c.answer});
        EXPECT_EQ(ad->IsLoaded(), c.answer == "loaded");
    }
    EXPECT_TRUE(allOnMain);
}

TEST_F(LocalAdsTest, APartialFillRateMixesFillsAndFailuresTheSameWayEveryRun) {
    auto draws = [this] {
        // Each run builds its own object with the same second argument, 7, and so starts its draws
        // afresh; that is what lets the last check expect the same string twice.
        LocalMobileAds ads(Config(0.5, 0.0), 7);
        std::string answers;
        for (int i = 0; i < 40; ++i) {
            auto ad = ads.CreateRewarded("unit");
            ad->Load();
            // With a latency of 0, two frames are enough for the answer to arrive before IsLoaded
            // is read.
            Engine::Get().RunFrames(2);
            answers += ad->IsLoaded() ? '1' : '0';
        }
        return answers;
    };
    std::string first = draws();
    // Both answers must occur, or an object that ignored the rate would pass the comparison below.
    // At a rate of 0.5, 40 equal draws are next to impossible.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
    EXPECT_EQ(draws(), first);
}

TEST_F(LocalAdsTest, AnInterstitialHoldsTheGameStillAndTakesTheInputUntilItsCloseControlIsUsed) {
    LocalMobileAds ads(Config());
    auto ad = ads.CreateInterstitial("unit");
    Listen(*ad);
    ad->Load();
    RunSeconds(0.6);
    // Differs from the 1.0 set later under the advert, so the final check can tell the last scale
    // set from the one that was in force before Show.
    Time::SetTimeScale(0.5f);
    ad->Show();
    LocalAdStage& stage = LocalAdStage::Get();
    ASSERT_TRUE(stage.showing());
    EXPECT_FALSE(ad->IsLoaded()) << "a shown advert is used up";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Input::captured());
    // Read after Show, when the scale is already 0, so an exact comparison later is possible: no
    // frame may add anything.
    double gameTime = Time::timeAsDouble();
    RunSeconds(0.5);
    // Only 0.5 s of the 1 s close delay has passed. The 0.6 s below brings it to 1.1 s, and the
    // same call then succeeds.
    EXPECT_FALSE(stage.Close()) << "the close control shows only after its countdown";
    Time::SetTimeScale(1.0f); // a panel opened by a handler meanwhile
    RunSeconds(0.6);
    EXPECT_EQ(Time::timeAsDouble(), gameTime) << "the game moved under the advert";
    EXPECT_TRUE(stage.CanClose());
    EXPECT_TRUE(stage.Close());
    EXPECT_FALSE(Input::captured());
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the scale the game set last comes back";
    // Close gives back input and scale at once, but the closed event needs a frame to reach the
    // main thread.
    RunSeconds(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "closed"}));
    // Show has no result to check; a refusal arrives through failedToShow.
    ad->Show();
    RunSeconds(0.1);
    EXPECT_EQ(heard.back(), "failedToShow The advert is not ready");
    EXPECT_TRUE(allOnMain);
}

// A panel that a handler opens under the advert and that holds the game (scale 0) must still hold it
// once the advert is closed; one that lets the game go (scale 1) must not move it before then.
TEST_F(LocalAdsTest, TheScaleTheGameSetsUnderAnAdvertCountsOnlyWhenItCloses) {
    // The last row shows that the exact value is kept, not merely whether the game was held or
    // running.
    const struct { float before, under; } cases[] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.25f}};
    LocalMobileAds ads(Config());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.under));
        // A shown advert is used up, so each row loads its own. The first row leaves the scale at
        // 0 and the next load still answers, because latencies do not run on game time.
        auto ad = ads.CreateInterstitial("unit");
        ad->Load();
        RunSeconds(0.6);
        Time::SetTimeScale(c.before);
        ad->Show();
        ASSERT_TRUE(LocalAdStage::Get().showing());
        const double gameTime = Time::timeAsDouble();
        Time::SetTimeScale(c.under);
        // The new scale is held back while the advert shows: reading it straight after setting it
        // still gives 0.
        EXPECT_EQ(Time::timeScale(), 0.0f);
        RunSeconds(3.1);
        EXPECT_EQ(Time::timeAsDouble(), gameTime) << "the game moved under the advert";
        ASSERT_TRUE(LocalAdStage::Get().Close());
        EXPECT_EQ(Time::timeScale(), c.under);
        RunSeconds(0.1);
    }
}

TEST_F(LocalAdsTest, ARewardIsEarnedOnlyWhenTheAdvertRunsToItsEnd) {
    for (bool watchToTheEnd : {false, true}) {
        SCOPED_TRACE(watchToTheEnd ? "watched" : "closed early");
        heard.clear();
        LocalMobileAds ads(Config());
        auto ad = ads.CreateRewarded("unit");
        Listen(*ad);
        ad->events.earnedReward = [this](const AdReward& r) { Hear("earned " + r.type); };
        ad->Load();
        RunSeconds(0.6);
        ad->Show();
        // Both times lie past the 1 s close delay, so Close works either way. Only 2.1 s reaches
        // the 2 s a rewarded advert runs; 1.1 s does not.
        RunSeconds(watchToTheEnd ? 2.1 : 1.1);
        ASSERT_TRUE(LocalAdStage::Get().Close());
        RunSeconds(0.1);
        std::vector<std::string> expected = {"loaded", "opening"};
        // The reward must be heard before the close, so a game that acts on closed already knows
        // whether one was earned.
        if (watchToTheEnd) expected.push_back("earned coins");
        expected.push_back("closed");
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(LocalAdsTest, OneFullScreenAdvertAtATime) {
    LocalMobileAds ads(Config());
    auto first = ads.CreateInterstitial("a");
    auto second = ads.CreateInterstitial("b");
    // Only the second advert is listened to, so the list holds nothing from the first.
    Listen(*second);
    first->Load();
    second->Load();
    RunSeconds(0.6);
    first->Show();
    // The refusal comes through the event and leaves the first advert showing; nobody closes it
    // here, and TearDown clears the stage.
    second->Show();
    RunSeconds(0.1);
    EXPECT_EQ(heard.back(), "failedToShow Another advert is showing");
}

TEST_F(LocalAdsTest, ADroppedHandleHearsNothingMore) {
    LocalMobileAds ads(Config());
    auto ad = ads.CreateInterstitial("unit");
    Listen(*ad);
    ad->Load();
    // The handle goes while its answer is still 0.5 s away. The load must then end quietly instead
    // of calling handlers of an advert that no longer exists.
    ad.reset();
    RunSeconds(0.6);
    EXPECT_TRUE(heard.empty());
}

TEST_F(LocalAdsTest, TheBannerGoesOnTheStageWhenLoadedAndMovesOnAndOffTheScreen) {
    LocalMobileAds ads(Config());
    auto banner = ads.CreateBanner("unit", AdPosition::Top);
    banner->events.loaded = [this] { Hear("loaded"); };
    banner->Load();
    EXPECT_TRUE(LocalAdStage::Get().banners().empty()) << "nothing shows before the load answers";
    RunSeconds(0.6);
    ASSERT_EQ(LocalAdStage::Get().banners().size(), 1u);
    // A reference into the stage's own entry, so the checks below see each change without another
    // lookup. It must not be used after Destroy, which removes the entry.
    const LocalAdStage::Banner& shown = LocalAdStage::Get().banners().begin()->second;
    EXPECT_TRUE(LocalAdStage::OnScreen(shown));
    // Moving the banner away or hiding it keeps it on the stage and only takes it off the screen;
    // Destroy alone empties the stage.
    banner->SetPosition(0, 1000); // how the game hides it
    EXPECT_FALSE(LocalAdStage::OnScreen(shown));
    banner->SetPosition(AdPosition::Top);
    EXPECT_TRUE(LocalAdStage::OnScreen(shown));
    banner->Hide();
    EXPECT_FALSE(LocalAdStage::OnScreen(shown));
    banner->Destroy();
    EXPECT_TRUE(LocalAdStage::Get().banners().empty());
    // Long enough for one refresh, as the next test shows with the same span for a live banner.
    RunSeconds(61);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"}) << "a destroyed banner refreshes no more";
}

TEST_F(LocalAdsTest, ALiveBannerRefreshesWithALoadedEventAndKeepsItsPlace) {
    LocalMobileAds ads(Config());
    auto banner = ads.CreateBanner("unit", AdPosition::Top);
    int loads = 0;
    banner->events.loaded = [&] { ++loads; };
    banner->Load();
    RunSeconds(0.6);
    banner->SetPosition(0, 1000);
    RunSeconds(61);
    // One load from the request and one from a refresh: 61 s holds exactly one.
    EXPECT_EQ(loads, 2);
    // The refresh must not bring back a banner that the game moved off the screen.
    EXPECT_FALSE(LocalAdStage::OnScreen(LocalAdStage::Get().banners().begin()->second));
}

TEST_F(LocalAdsTest, TheAppOpenAdvertPresentsOnceAndGoesStale) {
    AdsConfig config = Config();
    // A short life keeps the expiry part small; the default is not tested here.
    config.appOpenExpirySeconds = 10;
    LocalMobileAds ads(config);
    std::vector<std::shared_ptr<AppOpenAd>> loaded;
    auto load = [&] {
        ads.LoadAppOpen("unit", ScreenOrientation::Landscape,
                        [&](std::shared_ptr<AppOpenAd> ad, const AdError* e) {
                            // The callback brings either an advert or an error, so the error is
                            // read only when there is no advert.
                            if (ad)
                                loaded.push_back(ad);
                            else
                                Hear("load failed " + e->message);
                        });
        // The frames run inside the helper, so the callback has filled the list by the time it
        // returns.
        RunSeconds(0.6);
    };
    load();
    ASSERT_EQ(loaded.size(), 1u);
    // Refers to the advert, not to the list's pointer, so a list that grows with the second load
    // does not invalidate it.
    AppOpenAd& ad = *loaded[0];
    ad.events.presented = [this] { Hear("presented"); };
    ad.events.impression = [this] { Hear("impression"); };
    ad.events.dismissed = [this] { Hear("dismissed"); };
    ad.events.failedToPresent = [this](const AdError& e) { Hear("failedToPresent " + e.message); };
    ad.events.paid = [this](const AdValue& v) { Hear("paid " + v.currencyCode); };
    ad.Show();
    RunSeconds(1.1);
    LocalAdStage::Get().Close();
    // Called before any frame has run since Close, yet the list expects dismissed ahead of the
    // refusal: notifications keep the order in which they arose.
    ad.Show();
    RunSeconds(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"presented", "impression", "paid USD", "dismissed",
                                               "failedToPresent The advert was shown already"}));
    load();
    ASSERT_EQ(loaded.size(), 2u);
    // The advert filled about 0.5 s into its load, so it is now about 0.1 + 10 = 10.1 s old, just
    // past its limit of 10 s.
    RunSeconds(10);
    EXPECT_TRUE(loaded[1]->IsExpired());
    loaded[1]->events.failedToPresent = [this](const AdError& e) { Hear("failedToPresent " + e.message); };
    loaded[1]->Show();
    RunSeconds(0.1);
    EXPECT_EQ(heard.back(), "failedToPresent The advert has expired");
    EXPECT_FALSE(LocalAdStage::Get().showing());
}

TEST_F(LocalAdsTest, TheRewardedInterstitialAndTheNativeAdvertComeThroughTheirCompletions) {
    LocalMobileAds ads(Config());
    std::shared_ptr<RewardedInterstitialAd> held;
    ads.LoadRewardedInterstitial(
        "unit", [&](std::shared_ptr<RewardedInterstitialAd> ad, const AdError*) { held = ad; });
    auto loader = ads.CreateNativeLoader("native");
    std::shared_ptr<NativeAd> native;
    loader->events.loaded = [&](std::shared_ptr<NativeAd> ad) { native = ad; };
    loader->Load();
    RunSeconds(0.6);
    ASSERT_TRUE(held);
    ASSERT_TRUE(native);
    EXPECT_FALSE(native->Headline().empty());
    EXPECT_FALSE(native->CallToAction().empty());
    EXPECT_FALSE(native->Advertiser().empty());
    EXPECT_FALSE(native->IconTexture().empty());
    EXPECT_EQ(native->ImageTextures().size(), 1u);
    EXPECT_FALSE(native->RegisterHeadlineTextObject(nullptr));
    int rewards = 0;
    held->Show([&](const AdReward&) { ++rewards; });
    // Runs past the 2 s the advert needs. The close that follows must not grant a second reward,
    // hence the count of exactly 1.
    RunSeconds(2.1);
    LocalAdStage::Get().Close();
    RunSeconds(0.1);
    EXPECT_EQ(rewards, 1);

    // A second object with no fill, to get the error side of the same completion.
    LocalMobileAds empty(Config(0.0));
    const AdError* failure = nullptr;
    std::string message;
    empty.LoadRewardedInterstitial("unit", [&](std::shared_ptr<RewardedInterstitialAd> ad, const AdError* e) {
        failure = ad ? nullptr : e;
        if (e) message = e->message;
    });
    RunSeconds(0.6);
    EXPECT_EQ(message, "No fill");
}

TEST_F(LocalAdsTest, TheApplicationStateReachesItsListenersOncePerChange) {
    LocalMobileAds ads(Config());
    std::vector<AppState> states;
    int token = ads.AddAppStateListener([&](AppState s) { states.push_back(s); });
    // Foreground is the starting state, so this report is no change and must stay silent.
    ads.ReportAppState(AppState::Foreground); // already there
    ads.ReportAppState(AppState::Background);
    ads.ReportAppState(AppState::Background);
    RunSeconds(0.1);
    ads.ReportAppState(AppState::Foreground);
    RunSeconds(0.1);
    ads.RemoveAppStateListener(token);
    // A real change, but after the removal. Of five reports only two reach the listener: one is
    // the starting state, one a repeat and this one comes too late.
    ads.ReportAppState(AppState::Background);
    RunSeconds(0.1);
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

TEST_F(LocalAdsTest, TheInitialisationReportsTheLocalAdapterReady) {
    LocalMobileAds ads(Config());
    AdapterStatusMap states;
    ads.Initialize([&](const AdapterStatusMap& s) { states = s; });
    EXPECT_TRUE(states.empty()) << "answers later, never inside the call";
    RunSeconds(0.2);
    EXPECT_EQ(states, (AdapterStatusMap{{LocalMobileAds::kAdapterName, AdapterState::Ready}}));
}

// This network reports through one set of handlers that get the location as an argument, so the
// texts end with it. Each Recorder call builds a fresh set, all writing to the fixture's one list,
// which a test clears itself when it uses several networks.
class SecondNetworkTest : public AdsTest {
protected:
    std::vector<std::string> heard;
    SecondAdNetwork::Events Recorder() {
        SecondAdNetwork::Events e;
        e.didInitialize = [this](bool ok) { heard.push_back(ok ? "initialised" : "not initialised"); };
        e.didCacheInterstitial = [this](const std::string& l) {
            heard.push_back("cached interstitial " + l);
        };
        e.didFailToLoadInterstitial = [this](const std::string& l, const std::string& why) {
            heard.push_back("interstitial failed " + why + " " + l);
        };
        e.didCloseInterstitial = [this](const std::string& l) {
            heard.push_back("closed interstitial " + l);
        };
        e.didCacheRewardedVideo = [this](const std::string& l) { heard.push_back("cached video " + l); };
        e.didDisplayRewardedVideo = [this](const std::string& l) { heard.push_back("displayed " + l); };
        e.didCompleteRewardedVideo = [this](const std::string& l, int reward) {
            heard.push_back("completed " + std::to_string(reward) + " " + l);
        };
        e.didDismissRewardedVideo = [this](const std::string& l) { heard.push_back("dismissed " + l); };
        e.didCloseRewardedVideo = [this](const std::string& l) { heard.push_back("closed video " + l); };
        return e;
    }
    // The expected texts below end in Default, so they depend on this constant's value.
    static constexpr const char* kAt = SecondAdNetwork::kDefaultLocation;
};

TEST_F(SecondNetworkTest, CachedAdvertsShowOnceAndAutomaticCachingRefillsThem) {
    LocalSecondNetwork network(Config());
    network.Subscribe(Recorder());
    // Without this the slot would stay empty after a show; the last expected entry is the refill
    // that nobody asked for.
    network.SetAutoCacheAds(true);
    network.CacheInterstitial(kAt);
    network.CacheRewardedVideo(kAt);
    // A cache request is answered only after the latency, never inside the call.
    EXPECT_FALSE(network.HasRewardedVideo(kAt));
    RunSeconds(0.6);
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_TRUE(network.HasInterstitial(kAt));
    ASSERT_TRUE(network.HasRewardedVideo(kAt));
    network.ShowRewardedVideo(kAt);
    EXPECT_FALSE(network.HasRewardedVideo(kAt));
    // The video runs its full 2 s, which gives the completion with its reward of 10; only then
    // does Close bring dismissed and closed.
    RunSeconds(2.1);
    LocalAdStage::Get().Close();
    // Covers the notifications of the close and the 0.5 s latency of the refill.
    RunSeconds(0.6);
    // The interstitial appears once, since it was never shown and its slot never became free.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"initialised", "cached interstitial Default", "cached video Default",
                                        "displayed Default", "completed 10 Default", "dismissed Default",
                                        "closed video Default", "cached video Default"}));
    EXPECT_TRUE(network.HasRewardedVideo(kAt));
}

TEST_F(SecondNetworkTest, WithoutFillNothingIsCachedAndAShowRequestShowsNothing) {
    LocalSecondNetwork network(Config(0.0));
    network.Subscribe(Recorder());
    network.CacheInterstitial(kAt);
    RunSeconds(0.6);
    EXPECT_FALSE(network.HasInterstitial(kAt));
    // With nothing cached the request is dropped without an event; the last entry is still the
    // failed load.
    network.ShowInterstitial(kAt);
    EXPECT_FALSE(LocalAdStage::Get().showing());
    EXPECT_EQ(heard.back(), "interstitial failed NoAdFound Default");
}

TEST_F(SecondNetworkTest, WithAutomaticCachingAnEmptyLoadIsTriedAgainLaterAndWithoutItNot) {
    for (bool autoCache : {false, true}) {
        // Built anew in each pass, so the retries of one setting cannot add to the count of the
        // other.
        LocalSecondNetwork network(Config(0.0));
        heard.clear();
        network.Subscribe(Recorder());
        network.SetAutoCacheAds(autoCache);
        network.CacheRewardedVideo(kAt);
        network.CacheInterstitial(kAt);
        RunSeconds(0.6);
        // Counts the interstitial only. The video request fails as well, but Recorder sets no
        // handler for that.
        const auto failures = [&] {
            return std::count(heard.begin(), heard.end(), "interstitial failed NoAdFound Default");
        };
        EXPECT_EQ(failures(), 1) << autoCache;
        // With R for the retry wait: the load fails at about 0.5 s, the retry starts R later and
        // fails 0.5 s after that, at about R + 1.0 s. The total run is R + 1.6 s, so one retry
        // fits.
        RunSeconds(LocalSecondNetwork::kRetrySeconds + 1.0);
        EXPECT_EQ(failures(), autoCache ? 2 : 1) << autoCache;
    }
}

TEST_F(SecondNetworkTest, AnUnsubscribedHandlerHearsNothingEvenWhenItsNotificationWasOnItsWay) {
    LocalSecondNetwork network(Config());
    int token = network.Subscribe(Recorder());
    network.CacheRewardedVideo(kAt);
    RunSeconds(0.6);
    network.ShowRewardedVideo(kAt);
    RunSeconds(2.1);
    ASSERT_TRUE(LocalAdStage::Get().Close());
    // Dropping the subscription has to count when a notification is delivered, not only when it is
    // sent, or the close would still be heard.
    network.Unsubscribe(token); // the close is on its way to the main thread by now
    RunSeconds(0.1);
    // The completion arrived during the 2.1 s before the close, so it stays the last entry.
    EXPECT_EQ(heard.back(), "completed 10 Default");
}
} // namespace
