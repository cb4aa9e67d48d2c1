// The app-open cycle (6.5 s after start-up, on return to the foreground, never twice at once, loaded
// again after dismissal), the second network's manager and the native advert panel.
#include "AdsFixture.h"
#include "services/AdmobNativeAD.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// One pass through the cycle: load, timed show, presented, dismissed, reload, and a show on
// return. Each ask during the presented stage must leave the show count at 1.
TEST_F(AdsTest, TheAppOpenAdvertShowsAfterStartUpAndOnReturnButNeverTwiceAtOnce) {
    AdsConfig config = Config();
    config.dontShowAnyAdOnAnyPlatform = true; // app-open adverts are not under the master switch
    Start(config);
    auto ad = mobile->AnswerAppOpen();
    ASSERT_TRUE(AppOpenAdManager::instance().IsAdAvailable());
    // At 60 frames a second this is 360 frames, or 6 s. The 40 below make 400, about 6.67 s, just
    // past the 6.5 s mark at frame 390.
    Frames(60 * 6); // 6 s: not yet
    EXPECT_EQ(mobile->Count("AppOpen.Show"), 0);
    Frames(40);
    EXPECT_EQ(mobile->Count("AppOpen.Show"), 1);
    EXPECT_TRUE(Log::Contains("Showing app open ad"));
    ad->events.presented();
    EXPECT_TRUE(AppOpenAdManager::instance().isShowingAd);

    // Two ways of asking while the advert is on screen: a return to the foreground and a direct
    // call. Both must be ignored.
    mobile->SetAppState(AppState::Background);
    mobile->SetAppState(AppState::Foreground);
    ads->ShowAppOpenAdOnSplash();
    EXPECT_EQ(mobile->Count("AppOpen.Show"), 1);
    EXPECT_TRUE(Log::Contains("App State is Foreground"));

    // Counted by the recorded call, so that the dismissal can be shown to start exactly one new
    // load.
    const size_t loadsBefore = mobile->Count("LoadAppOpen test:appopen_googleID Landscape");
    ad->events.dismissed();
    EXPECT_FALSE(AppOpenAdManager::instance().isShowingAd);
    EXPECT_FALSE(AppOpenAdManager::instance().IsAdAvailable());
    EXPECT_EQ(mobile->Count("LoadAppOpen test:appopen_googleID Landscape"), loadsBefore + 1);
    ad->events.dismissed(); // a late event of the dropped advert changes nothing
    EXPECT_EQ(mobile->Count("LoadAppOpen test:appopen_googleID Landscape"), loadsBefore + 1);

    auto next = mobile->AnswerAppOpen();
    mobile->SetAppState(AppState::Background);
    // Going to the background shows nothing; the show waits for the return.
    EXPECT_EQ(mobile->Count("AppOpen.Show"), 1);
    mobile->SetAppState(AppState::Foreground);
    EXPECT_EQ(mobile->Count("AppOpen.Show"), 2);
}

// A network answers "presented" a moment after the show: an ask in between (the menu opening in the
// frame of the 6.5 s show, a return to the foreground) must not show the same advert again, or its
// failure would drop the advert on screen and the cycle would never see it dismissed.
TEST_F(AdsTest, AnAskBeforeTheAdvertSaysPresentedDoesNotShowItAgain) {
    Start();
    auto ad = mobile->AnswerAppOpen();
    // Two direct asks and a return to the foreground all come before "presented", so isShowingAd
    // alone, if set only by that event, could not hold them back.
    ads->ShowAppOpenAdOnSplash();
    ads->ShowAppOpenAdOnSplash();
    mobile->SetAppState(AppState::Background);
    mobile->SetAppState(AppState::Foreground);
    EXPECT_EQ(mobile->Count("AppOpen.Show"), 1);
    ad->events.presented();
    ad->events.dismissed();
    EXPECT_FALSE(AppOpenAdManager::instance().isShowingAd);
    // Works because the dismissal has already requested a replacement, which is answered here.
    auto next = mobile->AnswerAppOpen();
    ads->ShowAppOpenAdOnSplash();
    EXPECT_EQ(mobile->Count("AppOpen.Show"), 2);
    // a failure to present frees the cycle the same way
    next->events.failedToPresent({1, "expired"});
    auto third = mobile->AnswerAppOpen();
    ads->ShowAppOpenAdOnSplash();
    EXPECT_EQ(mobile->Count("AppOpen.Show"), 3);
}

// The two failures are handled differently: a failed load is left until someone calls LoadAd,
// while an advert that loaded but could not be presented is dropped and replaced at once.
TEST_F(AdsTest, AnAppOpenAdvertThatFailsToShowIsReplaced) {
    Start();
    mobile->AnswerAppOpen(/*fail=*/true);
    EXPECT_TRUE(Log::Contains("Failed to load the ad. (reason: No fill)"));
    ads->ShowAppOpenAdOnSplash();
    EXPECT_EQ(mobile->Count("AppOpen.Show"), 0); // no retry of its own
    AppOpenAdManager::instance().LoadAd();
    auto ad = mobile->AnswerAppOpen();
    ads->ShowAppOpenAdOnSplash();
    ad->events.failedToPresent({1, "expired"});
    EXPECT_TRUE(Log::Contains("Failed to present the ad (reason: expired)"));
    EXPECT_FALSE(AppOpenAdManager::instance().IsAdAvailable());
    // The requests from start-up and from LoadAd have been answered and have left the list, so the
    // one remaining is the replacement.
    EXPECT_EQ(mobile->appOpenLoads.size(), 1u); // loading again
}

// The second network's completion event carries no purpose. The reward reaches the right handler
// because Show_RewardedVideoAd stored the purpose in the ads manager beforehand.
TEST_F(AdsTest, TheSecondNetworkServesTheManagerAndRewardsOnlyWhileActive) {
    AdsConfig config = Config();
    config.interstitialAdPriority = 3; // chartboostElseAdmob
    config.rewardedAdPriority = 1;     // chartboostOnly
    Start(config);
    second->interstitialReady = true;
    EXPECT_TRUE(chartboost->CB_IsInterstitialAvailable());
    ads->Show_Interstitial_AD();
    EXPECT_EQ(second->Count("ShowInterstitial Default"), 1);

    int unlocked = 0;
    RewardHandlerLink link = RewardHandlers::Register(RewardedAdPurpose::toUnlockCar, [&] { ++unlocked; });
    second->rewardedReady = true;
    ads->Show_RewardedVideoAd(RewardedAdPurpose::toUnlockCar);
    // The amount of 25 appears only in the log; the handler still runs once.
    second->CompleteRewardedVideo(25);
    EXPECT_EQ(unlocked, 1);
    EXPECT_TRUE(Log::Contains("didCompleteRewardedVideo: reward 25 at location Default"));
    EXPECT_TRUE(Log::Contains("Reward user here!!!"));

    // Disabling has to drop the subscription, or a completed video would still grant. Enabling
    // again must leave one subscriber, not two, as a double subscription would grant twice.
    chartboost->SetEnabled(false);
    EXPECT_EQ(second->SubscriberCount(), 0u);
    second->CompleteRewardedVideo();
    EXPECT_EQ(unlocked, 1);
    chartboost->SetEnabled(true);
    EXPECT_EQ(second->SubscriberCount(), 1u);
}

// The handler is registered, so the missing ads manager is the only reason that nothing is
// granted. The event must also pass without failing.
TEST_F(AdsTest, ACompletedVideoWithoutAnAdsManagerGrantsNothing) {
    GameObject* go = GameObject::Create("chartboost");
    go->AddComponent<ChartboostManager>();
    Frames(1);
    int granted = 0;
    RewardHandlerLink link = RewardHandlers::Register(RewardedAdPurpose::forRevival, [&] { ++granted; });
    second->CompleteRewardedVideo();
    EXPECT_EQ(granted, 0);
}

class NativeAdTest : public AdsTest {
protected:
    AdmobNativeAD* native = nullptr;
    GameObject* panel = nullptr;
    // The component sits on the root and not on the panel, so hiding the panel does not deactivate
    // the object that has to receive the load event.
    void Build() {
        GameObject* root = GameObject::Create("nativeRoot");
        panel = GameObject::Create("adNativePanel", root->transform());
        auto image = [&](const char* name) {
            return GameObject::Create(name, panel->transform())->AddComponent<Image>();
        };
        auto text = [&](const char* name) {
            return GameObject::Create(name, panel->transform())->AddComponent<Text>();
        };
        native = root->AddComponent<AdmobNativeAD>();
        native->adNativePanel = panel;
        native->adIcon = image("adIcon");
        native->adChoices = image("adChoices");
        native->BodyImage = image("BodyImage");
        // A marker value, so a test can tell an untouched image from one that was filled in.
        native->BodyImage->sprite = "before";
        native->adHeadline = text("adHeadline");
        native->adCallToAction = text("adCallToAction");
        native->adAdvertiser = text("adAdvertiser");
        native->nativeUnit = "test:native_googleID";
        native->Awake(); // the wiring comes after AddComponent woke it, as a scene file's would not
        Frames(1);
    }
};

TEST_F(NativeAdTest, ALoadedAdvertFillsAndShowsThePanel) {
    Build();
    EXPECT_FALSE(panel->activeSelf());
    // The request is already out while the panel is hidden; the loaded event is what reveals it.
    ASSERT_EQ(mobile->calls.back(), "Native.Load test:native_googleID");
    auto ad = std::make_shared<RecordingMobileAds::Native>();
    mobile->nativeLoaders.back()->events.loaded(ad);
    EXPECT_TRUE(native->nativeLoaded);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(native->adHeadline->text, "Headline");
    EXPECT_EQ(native->adCallToAction->text, "Install");
    EXPECT_EQ(native->adAdvertiser->text, "Advertiser");
    EXPECT_EQ(native->adIcon->sprite, "icon");
    EXPECT_EQ(native->adChoices->sprite, "adchoices");
    EXPECT_EQ(native->BodyImage->sprite, "image");
    // Each asset is registered with the object that displays it, so the network's advert is tied
    // to the panel's own parts.
    EXPECT_EQ(ad->registered["images"], std::vector<GameObject*>{native->BodyImage->gameObject()});
    EXPECT_EQ(ad->registered["headline"], std::vector<GameObject*>{native->adHeadline->gameObject()});
    // Build wires three images and three texts, and six registrations are expected.
    EXPECT_EQ(ad->registered.size(), 6u);
}

TEST_F(NativeAdTest, AnAdvertWithoutImagesLeavesTheBodyImageAndAFailedLoadTheWholePanel) {
    Build();
    auto ad = std::make_shared<RecordingMobileAds::Native>();
    // Without images the "images" entry must be absent altogether, not registered with an empty
    // list, while the texts are still filled in.
    ad->images.clear();
    mobile->nativeLoaders.back()->events.loaded(ad);
    EXPECT_EQ(native->BodyImage->sprite, "before");
    EXPECT_EQ(ad->registered.count("images"), 0u);
    EXPECT_EQ(native->adHeadline->text, "Headline");

    // The failure case needs a panel that has never been shown, so the fixture is rebuilt.
    TearDown();
    SetUp();
    Build();
    mobile->nativeLoaders.back()->events.failedToLoad({2, "No fill"});
    EXPECT_TRUE(Log::Contains("Native ad failed to load: No fill"));
    EXPECT_FALSE(panel->activeSelf());
    // Still one loader: a failed native load is not retried.
    EXPECT_EQ(mobile->nativeLoaders.size(), 1u);
}

} // namespace
