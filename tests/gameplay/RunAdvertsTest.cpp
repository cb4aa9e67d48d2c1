// The run's adverts over the recording fakes of both networks: the banner and the interstitial of
// each panel, "RemoveAds" silencing the interstitials (panels and the one after a restart) but not
// the banner, and the revive panel's rewarded advert with its reward and its not-ready notice.
#include "GameplayFixture.h"
#include "core/ProgressKeys.h"
#include "services/AdsManager_VRK.h"
#include "tests/services/FakeAdNetworks.h"

#include <functional>

namespace {

// Opens gameplay panels over fake advert networks and reads the outcome from what the fakes
// recorded: the newest banner's position and the number of interstitials shown. Interstitials and
// rewarded adverts count as ready only once a test marks the newest one loaded, so each test
// decides when an advert can appear. Counts run from the start of the test, which is why checks
// compare a before and an after.
class RunAdvertsTest : public GameplayTest {
protected:
    FakeAdNetworks networks;
    RecordingMobileAds* mobile = nullptr;
    AdsManager_VRK* ads = nullptr;

    void SetUp() override {
        GameplayTest::SetUp();
        // The fakes go in before the manager exists, so the banner it requests in its first frame
        // lands in them.
        networks.Install();
        mobile = networks.mobile;
        GameObject* go = GameObject::Create("adsManager");
        ads = go->AddComponent<AdsManager_VRK>();
        ads->admobTestIds = {{"banner_googleID", "banner"},
                             {"interstitial_googleID", "interstitial"},
                             {"rewarded_googleID", "rewarded"}};
        Frames(1);
        mobile->banners.back()->events.loaded(); // hidden off screen from here on
    }
    void TearDown() override {
        // The scene goes first, so the fakes outlast the manager that uses them.
        GameplayTest::TearDown();
        networks.Remove();
    }
    std::string BannerPosition() const { return mobile->banners.back()->position; }
    // Interstitials shown by gameplay's slot since the start.
    int GameplayInterstitials() const { return mobile->Count("Interstitial.Show interstitial"); }
    void LoadGameplaySlot() { mobile->interstitials.back()->loaded = true; }
};

TEST_F(RunAdvertsTest, EachPanelSetsTheBannerAndAsksForItsInterstitialUnlessAdvertsAreRemoved) {
    struct Case {
        const char* panel;
        // A std::function lets plain member pointers sit beside the lambda that supplies
        // Show_FailPanel's title.
        std::function<void(GamePlayManager&)> open;
        const char* banner;
        bool interstitial;
    } cases[] = {
        {"play", &GamePlayManager::Show_PlayPanel, "0,1000", false},
        {"pause", &GamePlayManager::Show_PausePanel, "Top", true},
        {"settings", &GamePlayManager::Show_SettingsPanel, "Top", true},
        {"complete", &GamePlayManager::Show_CompletePanel, "Top", true},
        {"fail", [](GamePlayManager& r) { r.Show_FailPanel("FAIL"); }, "Top", true},
        {"revive", &GamePlayManager::Show_RevivePanelForFailure, "Top", false},
        {"fake loading", &GamePlayManager::Show_FakeLoadingPanel, "Top", false},
    };
    StartRun(GameModes::expert, 2);
    for (int removeAds : {0, 1}) {
        ProgressStore::SetInt(keys::RemoveAds, removeAds);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.panel) + ", RemoveAds " + std::to_string(removeAds));
            // Every case starts from the play panel, and the count is read after this call, so
            // only the panel under test can add to the difference.
            run->Show_PlayPanel();
            LoadGameplaySlot();
            const int before = GameplayInterstitials();
            c.open(*run);
            EXPECT_EQ(BannerPosition(), c.banner);
            // Pause gives 1 with RemoveAds at 0 and 0 with it at 1; revive gives 0 both times. The
            // banner expectation above ignores RemoveAds.
            EXPECT_EQ(GameplayInterstitials() - before, c.interstitial && removeAds == 0 ? 1 : 0);
        }
    }
}

TEST_F(RunAdvertsTest, TheInterstitialAfterARestartAsksRemoveAdsFirst) {
    StartRun(GameModes::expert, 2);
    for (int removeAds : {0, 1}) {
        SCOPED_TRACE("RemoveAds " + std::to_string(removeAds));
        ProgressStore::SetInt(keys::RemoveAds, removeAds);
        run->Show_PlayPanel();
        LoadGameplaySlot();
        const int before = GameplayInterstitials();
        run->RestartLevelWithLoading();
        Seconds(0.6f);
        EXPECT_EQ(GameplayInterstitials() - before, removeAds == 0 ? 1 : 0);
        // With the 0.6 s above this makes 3.6 s, enough for the loading panel to give way to the
        // level before the next pass.
        Seconds(3.0f);
    }
}

TEST_F(RunAdvertsTest, ARewardedAdvertRevivesAndANotReadyOneRestartsTheNotice) {
    StartRun(GameModes::expert, 2);
    run->Show_FailPanel("FAIL");
    run->Show_RevivePanelForFailure();
    ASSERT_TRUE(revive->reviveOptionsPanel->activeSelf());

    // none loaded: the notice plays again and a load starts
    const size_t loads = mobile->rewardeds.size();
    revive->OnReviveOpted_throughAD();
    EXPECT_TRUE(revive->adNotAvailableInfo->activeSelf());
    EXPECT_GT(mobile->rewardeds.size(), loads);
    EXPECT_TRUE(revive->reviveOptionsPanel->activeSelf());

    // Hidden by hand, so the check after the second press proves that a ready advert does not
    // bring the notice back.
    revive->adNotAvailableInfo->SetActive(false);
    // The newest rewarded advert is the one the failed press began loading.
    mobile->rewardeds.back()->loaded = true;
    revive->OnReviveOpted_throughAD();
    EXPECT_FALSE(revive->adNotAvailableInfo->activeSelf());
    EXPECT_EQ(ads->rewardedAdPurpose, RewardedAdPurpose::forRevival);
    EXPECT_EQ(mobile->rewardeds.back()->shows, 1);
    // The reward is delivered by hand, and it is what must swap the revive options for the
    // continue panel.
    mobile->rewardeds.back()->events.earnedReward({1, "revive"});
    EXPECT_FALSE(revive->reviveOptionsPanel->activeSelf());
    EXPECT_TRUE(revive->continuePanel->activeSelf());
}

} // namespace
