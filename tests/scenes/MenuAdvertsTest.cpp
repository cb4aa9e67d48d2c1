// The menu scene's adverts over the recording fakes: the banner and the menu interstitial of its
// panels (whatever "RemoveAds" holds, and none with a settings opening from the first-run panel), the
// app-open advert on a return from a run, and the unlock of the next level by a rewarded advert on
// each of the five level screens, the AI race's keeping its offer hidden.
#include "MenuSceneFixture.h"
#include "menu/LevelButtonsUIManager.h"
#include "menu/LevelUnlock_AD.h"
#include "services/AdsManager_VRK.h"

namespace {

class MenuAdvertsTest : public MenuSceneTest {
protected:
    // The menu with its banner loaded.
    void OpenMenu() {
        MenuSceneTest::OpenMenu();
        ASSERT_TRUE(menu);
        mobile->banners.back()->events.loaded();
    }
    AdsManager_VRK& Ads() const { return *AdsManager_VRK::instance; }
    int MenuInterstitials() const { return mobile->interstitials.front()->shows; }
};

TEST_F(MenuAdvertsTest, PanelsShowTheBannerAndSettingsAndQuitTheMenuInterstitialWhateverRemoveAdsSays) {
    OpenMenu();
    ProgressStore::SetInt(keys::RemoveAds, 1);
    struct Case {
        const char* panel;
        void (menu::MainMenuManager::*open)();
        bool interstitial;
    } cases[] = {{"main", &menu::MainMenuManager::Show_MainPanel, false},
                 {"mode", &menu::MainMenuManager::Show_ModePanel, false},
                 {"policy", &menu::MainMenuManager::Show_PolicyPanel, false},
                 {"settings", &menu::MainMenuManager::Show_SettingsPanel, true},
                 {"quit", &menu::MainMenuManager::Show_QuitPanel, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        Ads().Hide_Banner_AD();
        mobile->interstitials.front()->loaded = true;
        const int before = MenuInterstitials();
        // through a local: the sanitizer build misreads a member pointer called on a member
        menu::MainMenuManager* shown = menu;
        (shown->*c.open)();
        EXPECT_EQ(mobile->banners.back()->position, "Top");
        EXPECT_EQ(MenuInterstitials() - before, c.interstitial ? 1 : 0);
    }
    // opened by the first-run quality panel: no advert at all
    Ads().Hide_Banner_AD();
    menu->showForceFully = true;
    const int before = MenuInterstitials();
    menu->Show_SettingsPanel();
    EXPECT_EQ(mobile->banners.back()->position, "0,1000");
    EXPECT_EQ(MenuInterstitials(), before);
    EXPECT_FALSE(menu->showForceFully);
}

TEST_F(MenuAdvertsTest, TheMenuAsksForAnAppOpenAdvertOnlyAfterARun) {
    OpenMenu();
    mobile->AnswerAppOpen();
    EXPECT_EQ(mobile->Count("AppOpen.Show"), 0);
    MainMenuManager::showAppOpenOnMenu = true; // a gameplay scene woke
    ASSERT_TRUE(SceneManager::LoadSceneNow("2_MainMenu"));
    Engine::Get().RunFrames(2);
    EXPECT_EQ(mobile->Count("AppOpen.Show"), 1);
}

TEST_F(MenuAdvertsTest, ARewardedAdvertUnlocksTheNextLevelOfEachLevelScreen) {
    struct Case {
        GameModes mode;
        const char* screen;
        const char* key;
        bool offerAfter; // the screen's unlock offer shows again for the next locked level
    } cases[] = {
        {GameModes::beginner, "uiManager_BM", keys::ModeEasyCurrentLockedLevel, true},
        {GameModes::expert, "uiManager_EM", keys::ModeExpertCurrentLockedLevel, true},
        {GameModes::reverseExpert, "uiManager_REM", keys::ModeReverseExpertCurrentLockedLevel, true},
        {GameModes::timetrial, "uiManager_TTM", keys::ModeTimeTrialExpertCurrentLockedLevel, true},
        {GameModes::aiMultiplayer, "uiManager_FMM", keys::ModeAiMultiplayerExpertCurrentLockedLevel, false}};
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        menu->Show_LevelSelectionPanel(c.mode);
        Engine::Get().RunFrames(1);
        GameObject* screen = At(c.screen);
        ASSERT_TRUE(screen);
        auto* offer = screen->GetComponent<LevelButtonsUIManager>()->levelUnlockAD_manager;
        ASSERT_TRUE(offer && offer->gameObject()->activeInHierarchy());

        // nothing loaded: the notice plays again, and no reward can come
        offer->WatchAD(static_cast<int>(c.mode));
        EXPECT_TRUE(offer->adNotAvailableInfo->activeSelf());
        EXPECT_EQ(ProgressStore::GetInt(c.key, 2), 2);

        mobile->rewardeds.back()->loaded = true;
        offer->WatchAD(static_cast<int>(c.mode));
        ASSERT_EQ(mobile->rewardeds.back()->shows, 1);
        mobile->rewardeds.back()->events.earnedReward({1, "level"});
        EXPECT_EQ(ProgressStore::GetInt(c.key, 2), 3);
        EXPECT_EQ(offer->gameObject()->activeSelf(), c.offerAfter);
        mobile->rewardeds.back()->events.closed(); // the next one loads
    }
}

} // namespace
