// The ads manager over the recording fakes: start-up, unit selection, the banner's hiding, both
// interstitial slots, the rewarded table, the rewarded interstitial, the master and build switches,
// the single instance and the reward dispatch.
#include "AdsFixture.h"

#include "platform/engine/Scene.h"

#include <map>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using P = AdPriority;

// Compares the whole recording, so an extra, missing or reordered request fails. The interstitial
// pair appears twice because the menu slot and the gameplay slot each request their own advert,
// and in test mode both use the same unit.
TEST_F(AdsTest, StartUpRequestsOneAdvertOfEachKindInOrder) {
    Start();
    EXPECT_EQ(mobile->calls,
              (Calls{"Initialize", "CreateBanner test:banner_googleID Top",
                     "Banner.Load test:banner_googleID", "CreateInterstitial test:interstitial_googleID",
                     "Interstitial.Load test:interstitial_googleID",
                     "CreateInterstitial test:interstitial_googleID",
                     "Interstitial.Load test:interstitial_googleID", "CreateRewarded test:rewarded_googleID",
                     "Rewarded.Load test:rewarded_googleID",
                     "LoadRewardedInterstitial test:rewardedInterstitial_googleID",
                     "LoadAppOpen test:appopen_googleID Landscape"}));
    EXPECT_EQ(mobile->AppStateListenerCount(), 1u);
    // The second network records into its own list, so its order relative to the calls above is
    // not checked.
    EXPECT_EQ(second->calls,
              (Calls{"SetAutoCacheAds 1", "CacheInterstitial Default", "CacheRewardedVideo Default"}));
    // The fake keeps the completion callback until the test calls it, so the requests above were
    // made without waiting for initialization to finish. Calling it by hand then checks one log
    // line per adapter state.
    ASSERT_TRUE(mobile->initializeCompleted);
    mobile->initializeCompleted({{"local", AdapterState::Ready}, {"mediation", AdapterState::NotReady}});
    EXPECT_TRUE(Log::Contains("Adapter: local is initialized."));
    EXPECT_TRUE(Log::Contains("Adapter: mediation not ready."));
}

// Test mode wins over the platform, and a platform number outside 0 to 2 falls back to the test
// units even with test mode off. The test units are the google entries whatever the platform: test
// mode on platform 2 still expects test:banner_googleID.
TEST_F(AdsTest, UnitsFollowTestModeAndBuild) {
    struct Case {
        bool testMode;
        int platform;
        const char* suffix; // nullptr: the test units
    } cases[] = {{true, 0, nullptr},    {true, 2, nullptr}, {false, 0, "@google"},
                 {false, 1, "@amazon"}, {false, 2, "@ios"}, {false, 7, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE("test mode " + std::to_string(c.testMode) + ", platform " + std::to_string(c.platform));
        // Each case needs a fresh engine and fresh recordings, since a manager left from the
        // previous case would make the new one destroy itself. The pair runs in this order because
        // the framework has already called SetUp once and calls TearDown once more at the end.
        TearDown();
        SetUp();
        AdsConfig config = Config();
        config.useTestModeForAll = c.testMode;
        config.gamePlatform = c.platform;
        Start(config);
        // The two names differ for the menu interstitial alone: it has build units of its own but
        // shares the test entry of the gameplay one. On platform 1 it expects
        // staticInterstitial@amazon, in test mode test:interstitial_googleID.
        auto unit = [&](const std::string& kind, const std::string& entry) {
            return c.suffix ? kind + c.suffix : "test:" + entry + "_googleID";
        };
        EXPECT_EQ(mobile->banners.back()->unit, unit("banner", "banner"));
        // Start-up fills the menu slot first and the gameplay slot second; the other tests rely on
        // the same indices 0 and 1.
        ASSERT_EQ(mobile->interstitials.size(), 2u);
        EXPECT_EQ(mobile->interstitials[0]->unit, unit("staticInterstitial", "interstitial"));
        EXPECT_EQ(mobile->interstitials[1]->unit, unit("interstitial", "interstitial"));
        EXPECT_EQ(mobile->rewardeds.back()->unit, unit("rewarded", "rewarded"));
        EXPECT_EQ(mobile->rewardedInterstitialLoads.back().first,
                  unit("rewardedInterstitial", "rewardedInterstitial"));
        EXPECT_EQ(mobile->appOpenLoads.back().first, unit("appopen", "appopen"));
    }
}

// A kind whose unit the configuration leaves empty for the build in use never loads, and the rewarded
// advert's failures are not logged: the manager says so once per kind, however often it asks again.
TEST_F(AdsTest, AnEmptyUnitIsToldOncePerKind) {
    struct Case {
        bool testMode;
        int platform;
        const char* where; // what the line names as the empty value
    } cases[] = {{false, 1, "amazonID"}, {true, 0, "rewarded_googleID"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("test mode " + std::to_string(c.testMode));
        TearDown();
        SetUp();
        AdsConfig config = Config();
        config.useTestModeForAll = c.testMode;
        config.gamePlatform = c.platform;
        // Both values are emptied in both cases, so the name found in the log line proves which of
        // the two the manager looked up.
        config.rewardedVideoIds.amazonID.clear();
        config.testUnits["rewarded_googleID"].clear();
        Start(config);
        // Start-up has already tried to load the rewarded advert once, and each query for an
        // advert that is not loaded tries again, yet a single line is expected for all of them.
        for (int i = 0; i < 3; ++i)
            ads->Is_RewardedVideoAdAvailable();
        size_t lines = 0;
        // Looks at every line of the log, so a complaint about a kind whose unit is filled in
        // would fail the check for the word rewarded.
        for (const LogLine& line : Log::Lines())
            if (line.text.find("no advert unit") != std::string::npos) {
                ++lines;
                EXPECT_NE(line.text.find("rewarded"), std::string::npos) << line.text;
                EXPECT_NE(line.text.find(c.where), std::string::npos) << line.text;
            }
        EXPECT_EQ(lines, 1u);
    }
}

// The strip is created at the top, and its first load moves it to 0,1000 even if a screen has just
// asked for it. Later loads leave the position alone, so from then on the last show or hide
// decides.
TEST_F(AdsTest, TheBannersFirstLoadHidesItUntilAScreenShowsIt) {
    Start();
    // a screen asks before the first load: the load still sends the strip off screen
    ads->Show_Banner_AD(AdPosition::Top);
    EXPECT_EQ(Banner().position, "Top");
    Banner().events.loaded();
    EXPECT_EQ(Banner().position, "0,1000");
    EXPECT_TRUE(ads->isFirstLoadOfAdmobBanner);
    ads->Show_Banner_AD(AdPosition::Top);
    Banner().events.loaded(); // a refresh leaves it where it is
    EXPECT_EQ(Banner().position, "Top");
    ads->Hide_Banner_AD();
    EXPECT_EQ(Banner().position, "0,1000");
    // Showing, hiding and refreshing all worked on the one strip made at start-up.
    EXPECT_EQ(mobile->banners.size(), 1u);

    ads->Destroy_AdmobBanner_TopCenter();
    EXPECT_TRUE(mobile->banners.back()->destroyed);
    ads->Show_Banner_AD(AdPosition::Top); // no strip left: a new one is made where it is asked for
    ASSERT_EQ(mobile->banners.size(), 2u);
    EXPECT_EQ(mobile->banners.back()->position, "Top");
}

// Each row changes one setting against the defaults, so a family that falls silent does so because
// of that setting. The priorities 4, -1 and 9 lie outside the known values and silence just their
// own family.
TEST_F(AdsTest, SwitchesAndUnknownPrioritiesSilenceTheirFamilies) {
    struct Case {
        const char* what;
        bool master, huawei;
        int bannerPriority, interstitialPriority, rewardedPriority;
        bool bannerMoves, interstitialsShow, rewardedWorks;
    } cases[] = {
        {"defaults", false, false, 0, 0, 0, true, true, true},
        {"master switch", true, false, 0, 0, 0, false, false, false},
        {"huawei build", false, true, 0, 0, 0, true, false, true},
        {"banner priority 4", false, false, 4, 0, 0, false, true, true},
        {"interstitial priority -1", false, false, 0, -1, 0, true, false, true},
        {"rewarded priority 9", false, false, 0, 0, 9, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        AdsConfig config = Config();
        config.dontShowAnyAdOnAnyPlatform = c.master;
        config.isHuaweiBuild = c.huawei;
        config.bannerAdPriority = c.bannerPriority;
        config.interstitialAdPriority = c.interstitialPriority;
        config.rewardedAdPriority = c.rewardedPriority;
        Start(config);
        // The strip is created at the top, so without this first load, which moves it away, an
        // ignored show request would still read Top and pass unnoticed.
        Banner().events.loaded();
        // Every advert of both networks is made ready, which leaves the switch or the priority as
        // the only reason for not showing one.
        for (auto& ad : mobile->interstitials)
            ad->loaded = true;
        mobile->rewardeds.back()->loaded = true;
        second->interstitialReady = second->rewardedReady = true;

        ads->Show_Banner_AD(AdPosition::Top);
        EXPECT_EQ(Banner().position, c.bannerMoves ? "Top" : "0,1000");
        ads->Show_Interstitial_AD();
        ads->Show_StaticInterstitial_AD();
        EXPECT_EQ(mobile->interstitials[0]->shows + mobile->interstitials[1]->shows,
                  c.interstitialsShow ? 2 : 0);
        // The second network is ready, but it must not step in for the interstitials that a switch
        // or an unknown priority holds back.
        EXPECT_EQ(second->Count("ShowInterstitial Default"), 0);
        // A marker that differs from the purpose passed to the show below, so the last check can
        // tell a stored purpose from a kept one.
        ads->rewardedAdPurpose = RewardedAdPurpose::forCoins;
        EXPECT_EQ(ads->Is_RewardedVideoAdAvailable(), c.rewardedWorks);
        ads->Show_RewardedVideoAd(RewardedAdPurpose::toUnlockCar);
        EXPECT_EQ(mobile->rewardeds.back()->shows, c.rewardedWorks ? 1 : 0);
        // the master switch returns before the purpose is stored; an unknown priority stores it
        EXPECT_EQ(ads->rewardedAdPurpose,
                  c.master ? RewardedAdPurpose::forCoins : RewardedAdPurpose::toUnlockCar);
    }
}

// Runs every row on both slots, since each has its own show method but must follow the same
// priority rules. A fallback is taken only when the preferred network has nothing ready; a new
// request is made only when the service is allowed and neither it nor an allowed second network
// can show.
TEST_F(AdsTest, InterstitialsByPriorityAndReadiness) {
    struct Case {
        AdPriority priority;
        bool loaded, secondReady;
        int serviceShows, secondShows, newRequests;
    } cases[] = {
        {P::admobOnly, true, true, 1, 0, 0},
        {P::admobOnly, false, true, 0, 0, 1}, // not loaded: a request that shows if it loads at once
        {P::chartboostOnly, true, true, 0, 1, 0},
        {P::chartboostOnly, true, false, 0, 0, 0}, // logs that the second network has none
        {P::admobElseChartboost, true, true, 1, 0, 0},
        {P::admobElseChartboost, false, true, 0, 1, 0},
        {P::chartboostElseAdmob, true, true, 0, 1, 0},
        {P::chartboostElseAdmob, true, false, 1, 0, 0},
        {P::chartboostElseAdmob, false, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        for (bool menuSlot : {false, true}) {
            SCOPED_TRACE("priority " + std::to_string(static_cast<int>(c.priority)) + ", loaded " +
                         std::to_string(c.loaded) + ", second ready " + std::to_string(c.secondReady) +
                         (menuSlot ? ", menu slot" : ", gameplay slot"));
            TearDown();
            SetUp();
            AdsConfig config = Config();
            config.interstitialAdPriority = static_cast<int>(c.priority);
            Start(config);
            // Kept by copy, because a new request adds another advert to the fake's list; the show
            // count read below must stay that of the advert from start-up.
            auto slot = mobile->interstitials[menuSlot ? 0 : 1];
            slot->loaded = c.loaded;
            second->interstitialReady = c.secondReady;
            if (menuSlot)
                ads->Show_StaticInterstitial_AD();
            else
                ads->Show_Interstitial_AD();
            EXPECT_EQ(slot->shows, c.serviceShows);
            // Showing one slot must not use up the advert waiting in the other.
            EXPECT_EQ(mobile->interstitials[menuSlot ? 1 : 0]->shows, 0);
            EXPECT_EQ(second->Count("ShowInterstitial Default"), c.secondShows);
            // Start-up made two, so the rest are new requests: with chartboostElseAdmob and
            // nothing ready the list holds 3, and 3 - 2 gives the expected 1.
            EXPECT_EQ(static_cast<int>(mobile->interstitials.size()) - 2, c.newRequests);
            if (c.priority == P::chartboostOnly && !c.secondReady) {
                EXPECT_TRUE(Log::Contains("Chartboost Interstitial NOT Available"));
            }
        }
    }
}

TEST_F(AdsTest, AClosedInterstitialRequestsTheNextWithoutShowingIt) {
    Start();
    auto gameplay = mobile->interstitials[1];
    gameplay->loaded = true;
    ads->Show_Interstitial_AD();
    ASSERT_EQ(gameplay->shows, 1);
    // Taken after the show, so that the comparison below sees only what closing the advert set
    // off.
    const size_t before = mobile->calls.size();
    gameplay->events.closed();
    EXPECT_EQ(CallsSince(before), (Calls{"CreateInterstitial test:interstitial_googleID",
                                         "Interstitial.Load test:interstitial_googleID"}));
    // The manager's slot must now hold the new advert; the local one is the advert that was closed
    // and has been used up.
    EXPECT_EQ(ads->adMob_interstitial, mobile->interstitials.back());
    EXPECT_EQ(ads->adMob_static_interstitial, mobile->interstitials[0]); // the other slot keeps its own
    EXPECT_EQ(mobile->interstitials.back()->shows, 0);
    EXPECT_TRUE(Log::Contains("HandleAdClosed event received"));
}

// The query and the show are tested together because both start a load when the service is allowed
// and no network in the priority has an advert ready. The last two rows use unknown priorities:
// with both networks ready they still offer, load and show nothing.
TEST_F(AdsTest, RewardedAvailabilityAndShowPerPriorityAndReadiness) {
    struct Case {
        AdPriority priority;
        bool loaded, ready;
        bool available;
        int loads; // rewarded loads started by the query and the show together
        int serviceShows, secondShows;
    } cases[] = {
        {P::admobOnly, true, false, true, 0, 1, 0},
        {P::admobOnly, false, true, false, 2, 0, 0}, // the second load replaces the first
        {P::chartboostOnly, false, false, false, 0, 0, 0},
        {P::chartboostOnly, true, true, true, 0, 0, 1},
        {P::admobElseChartboost, true, true, true, 0, 1, 0},
        {P::admobElseChartboost, false, true, true, 0, 0, 1},
        {P::admobElseChartboost, false, false, false, 2, 0, 0},
        {P::chartboostElseAdmob, true, true, true, 0, 0, 1},
        {P::chartboostElseAdmob, true, false, true, 0, 1, 0},
        {P::chartboostElseAdmob, false, false, false, 2, 0, 0},
        {static_cast<AdPriority>(4), true, true, false, 0, 0, 0},
        {static_cast<AdPriority>(-3), true, true, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("priority " + std::to_string(static_cast<int>(c.priority)) + ", loaded " +
                     std::to_string(c.loaded) + ", ready " + std::to_string(c.ready));
        TearDown();
        SetUp();
        AdsConfig config = Config();
        config.rewardedAdPriority = static_cast<int>(c.priority);
        Start(config);
        // The start-up advert is kept by copy, since each load replaces it in the manager and adds
        // another to the fake's list.
        auto first = mobile->rewardeds.back();
        first->loaded = c.loaded;
        second->rewardedReady = c.ready;
        // what every offering screen does: ask, then show whatever the answer
        EXPECT_EQ(ads->Is_RewardedVideoAdAvailable(), c.available);
        ads->Show_RewardedVideoAd(RewardedAdPurpose::toUnlockNextLevel_ExpertMode);
        // Leaves out the advert from start-up. For admobOnly with nothing loaded, the query adds
        // one and the show another: 3 - 1 = 2.
        EXPECT_EQ(static_cast<int>(mobile->rewardeds.size()) - 1, c.loads);
        EXPECT_EQ(first->shows, c.serviceShows);
        EXPECT_EQ(second->Count("ShowRewardedVideo Default"), c.secondShows);
        // The purpose is stored in every row, even where no advert is shown.
        EXPECT_EQ(ads->rewardedAdPurpose, RewardedAdPurpose::toUnlockNextLevel_ExpertMode);
    }
}

// The reward comes from earnedReward alone and the next load from closed alone, which is why the
// two events are fired and checked separately.
TEST_F(AdsTest, ARewardedAdvertRewardsThenReloadsOnClose) {
    Start();
    int revivals = 0;
    RewardHandlerLink link = RewardHandlers::Register(RewardedAdPurpose::forRevival, [&] { ++revivals; });
    // A copy, so that closed still reaches this advert while the manager's own member moves on to
    // the replacement.
    auto ad = mobile->rewardeds.back();
    ad->loaded = true;
    ads->Show_RewardedVideoAd(RewardedAdPurpose::forRevival);
    ad->events.earnedReward({1, "coins"});
    EXPECT_EQ(revivals, 1);
    EXPECT_TRUE(Log::Contains("HandleRewardedAdRewarded event received for 1"));
    EXPECT_TRUE(Log::Contains("ADMOB Reward User!"));
    ad->events.closed();
    // One from start-up and one requested by the close.
    EXPECT_EQ(mobile->rewardeds.size(), 2u);
    EXPECT_EQ(ads->adMob_rewardedAd, mobile->rewardeds.back());
    // closing early: closed without earnedReward grants nothing
    mobile->rewardeds.back()->loaded = true;
    ads->Show_RewardedVideoAd(RewardedAdPurpose::forRevival);
    mobile->rewardeds.back()->events.closed();
    EXPECT_EQ(revivals, 1);
}

// Sets each purpose from 0 to 13 and dispatches it directly, with no advert in between. A purpose
// with a handler grants exactly once; one without grants nothing and is logged as dropped.
TEST_F(AdsTest, EveryPurposeReachesOnlyItsRegisteredScreen) {
    Start();
    // the screens the game has register these; the garage and the store items come later
    const std::vector<RewardedAdPurpose> screens = {RewardedAdPurpose::forRevival,
                                                    RewardedAdPurpose::toUnlockNextLevel_EasyMode,
                                                    RewardedAdPurpose::toUnlockNextLevel_ExpertMode,
                                                    RewardedAdPurpose::toUnlockNextLevel_ReverseMode,
                                                    RewardedAdPurpose::toUnlockNextLevel_TimetrialMode,
                                                    RewardedAdPurpose::toUnlockNextLevel_AIMultiplayerMode};
    std::map<int, int> granted;
    std::vector<RewardHandlerLink> links;
    for (RewardedAdPurpose p : screens)
        links.push_back(RewardHandlers::Register(p, [&granted, p] { ++granted[static_cast<int>(p)]; }));
    for (int purpose = 0; purpose <= 13; ++purpose) {
        SCOPED_TRACE("purpose " + std::to_string(purpose));
        // Both records start empty in each round, or a line or a grant from an earlier purpose
        // would satisfy or spoil the checks of this one.
        Log::Clear();
        granted.clear();
        ads->rewardedAdPurpose = static_cast<RewardedAdPurpose>(purpose);
        ads->SetReward();
        EXPECT_TRUE(Log::Contains("Reward User!"));
        const bool hasScreen =
            std::count(screens.begin(), screens.end(), static_cast<RewardedAdPurpose>(purpose));
        // Looking up a missing purpose inserts it with 0, so the map holds one entry after this
        // line whether or not a grant came. A grant to some other purpose would make it two and
        // fail the size check that follows.
        EXPECT_EQ(granted[purpose], hasScreen ? 1 : 0);
        EXPECT_EQ(granted.size(), 1u); // nothing else was granted
        EXPECT_EQ(Log::Contains("it is dropped"), !hasScreen);
        EXPECT_EQ(static_cast<int>(ads->rewardedAdPurpose), purpose); // kept for the next dispatch
    }
}

// This kind has no object until a load succeeds: the manager's pointer stays null after a failed
// answer and is set by a successful one, and availability follows it.
TEST_F(AdsTest, TheRewardedInterstitialIsHeldOnceLoadedAndRewardsThroughItsCallback) {
    Start();
    int unlocked = 0;
    RewardHandlerLink link = RewardHandlers::Register(RewardedAdPurpose::toUnlockCar, [&] { ++unlocked; });
    EXPECT_FALSE(ads->Is_RewardedInterstitialAdAvailable()); // not loaded: asks again
    // The first load is the one from start-up, the second comes from the query just above.
    EXPECT_EQ(mobile->rewardedInterstitialLoads.size(), 2u);
    mobile->AnswerRewardedInterstitial(/*fail=*/true);
    EXPECT_EQ(ads->rewardedInterstitialAd, nullptr);
    auto ad = mobile->AnswerRewardedInterstitial();
    EXPECT_EQ(ads->rewardedInterstitialAd, ad);
    EXPECT_TRUE(Log::Contains("Loaded rewardedInterstitialAd"));
    EXPECT_TRUE(ads->Is_RewardedInterstitialAdAvailable());
    ads->Show_RewardedInterstitialAd(RewardedAdPurpose::toUnlockCar);
    // The show hands the advert its reward callback; the test then plays the network's part and
    // calls it, which reaches the handler for the purpose given to the show.
    ASSERT_TRUE(ad->earnedReward);
    ad->earnedReward({1, "reward"});
    EXPECT_EQ(unlocked, 1);
}

// The first manager to wake keeps the instance. A later one, as a reloaded scene would bring, has
// to go without sending a request, or adverts would be loaded twice.
TEST_F(AdsTest, ASecondManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    Start();
    GameObject* copy = GameObject::Create("adsManager");
    auto* duplicate = copy->AddComponent<AdsManager_VRK>();
    // Given a full configuration before its first frame, just as Start does for the real one, so
    // that a lack of units cannot be the reason it requests nothing.
    duplicate->Configure(Config());
    const Handle<AdsManager_VRK> watched(duplicate); // taken while it lives: a handle never reads a freed object
    const size_t before = mobile->calls.size();
    Frames(1);
    EXPECT_EQ(AdsManager_VRK::instance.Get(), ads);
    EXPECT_FALSE(watched); // gone at the end of its first frame
    EXPECT_EQ(CallsSince(before), Calls{});          // and it started nothing
    // Survival is read from the scene the object was moved to, the one the engine keeps across
    // loads.
    EXPECT_EQ(ads->gameObject()->scene()->name(), "DontDestroyOnLoad");
}

} // namespace
