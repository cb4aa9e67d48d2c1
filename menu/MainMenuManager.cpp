// The menu's panel switching, coin labels, back key and the hand-over of a run.
#include "menu/MainMenuManager.h"

#include "core/DeveloperMode.h"
#include "core/ProgressKeys.h"
#include "menu/Garage.h"
#include "menu/LevelSelection.h"
#include "menu/MatchMakingManager.h"
#include "menu/MenuRules.h"
#include "services/AdsManager_VRK.h"
#include "services/EmailUtility.h"
#include "vehicle/BgMusicPlayers.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <string>

namespace menu {

namespace {
// Reads the balance from the store at each call, so a label is only as fresh as its last refresh;
// a missing key shows 0.
void ShowCoins(Text* label) {
    if (label) label->text = std::to_string(ProgressStore::GetInt(keys::Coins, 0));
}
} // namespace

// `instance` is declared with the core type, so the cast gives null both when no controller is
// registered and when the registered one is not the menu's. Callers have to check the result.
MainMenuManager* MainMenuManager::Instance() {
    return dynamic_cast<MainMenuManager*>(instance.Get());
}

void MainMenuManager::Awake() {
    // The first controller keeps the slot; a later one does not replace it while it is still set.
    if (!instance) instance = this;
    Time::SetTimeScale(1.0f); // a run may have left it at 0
    // every mode is open from the first visit to the menu on
    for (const char* key :
         {keys::ExpertMode, keys::ReverseExpertMode, keys::TimeTrialMode, keys::AiMultiplayerMode})
        ProgressStore::SetInt(key, 1);
}

void MainMenuManager::Start() {
    // A missing key counts as the first start. The key is written before the panel shows, so the
    // panel is not offered again even if the player leaves it without choosing.
    if (ProgressStore::GetInt(keys::IsFirstTimePlayed, 0) == 0) {
        ProgressStore::SetInt(keys::IsFirstTimePlayed, 1);
        if (initialQualitySettingsPanel) initialQualitySettingsPanel->SetActive(true);
    }
    if (isComingFromGamePlay) isComingFromGamePlay = false;
    if (recordingToggle) {
        // the switch shows what the next run will do, also when a run comes back with it on
        recordingToggle->SetIsOnWithoutNotify(isRecordingMode);
        recordingToggle->gameObject()->SetActive(DeveloperMode::enabled);
    }
    if (sendDataFileButton) sendDataFileButton->SetActive(DeveloperMode::enabled);
    // Comes before the main panel opens, so the addresses are in place when its buttons can be
    // pressed; with empty links OpenLink would only log.
    LoadMenuLinks();
    // Goes through Open, so the start of the menu also refreshes the coin labels and asks for the
    // banner, ahead of the app-open advert below.
    Show_MainPanel();
    StartBgMusic();
    if (showAppOpenOnMenu)
        if (AdsManager_VRK* ads = AdsManager_VRK::instance.Get()) ads->ShowAppOpenAdOnSplash();
}

void MainMenuManager::StartBgMusic() {
    // This only switches the player on: a call while the music is off leaves the object as it is.
    if (BgMusicPlayer::MusicOn() && bgMusicObj) bgMusicObj->SetActive(true);
}

void MainMenuManager::Update() {
    // loadingObj stays null during the second between Show_LoadingPanel and StartGameWithDelay, so
    // the bar rests at 0 until the load exists. This step stands before the back key's early
    // return because the bar must move in frames without a key press.
    if (menuActiveUIPanel == MainMenuUIPanel::loadingPanel && loadingObj && loadingBar)
        loadingBar->SetFillAmount(loadingObj->progress);
    if (!Input::BackDown()) return;
    // The key uses the same Show_ methods as a direct opening, so the coin refresh and the adverts
    // come with it: a step to the quit panel asks for a banner and an interstitial. A target
    // outside these four, such as none, does nothing.
    switch (BackTargetOf(menuActiveUIPanel)) {
    case MainMenuUIPanel::mainPanel:
        Show_MainPanel();
        break;
    case MainMenuUIPanel::shopPanel:
        Show_ShopPanel();
        break;
    case MainMenuUIPanel::modePanel:
        Show_ModePanel();
        break;
    case MainMenuUIPanel::quitPanel:
        Show_QuitPanel();
        break;
    default:
        break;
    }
}

// Maps a panel value to its scene object. The result is null for none, for an unknown value and
// for a panel the scene left unassigned, so both callers test it before use.
GameObject* MainMenuManager::PanelObject(MainMenuUIPanel panel) const {
    switch (panel) {
    case MainMenuUIPanel::mainPanel:
        return mainPanel;
    case MainMenuUIPanel::shopPanel:
        return shopPanel;
    case MainMenuUIPanel::modePanel:
        return modePanel;
    case MainMenuUIPanel::levelSelectionPanel:
        return levelSelectionPanel;
    case MainMenuUIPanel::storePanel:
        return storePanel;
    case MainMenuUIPanel::settingsPanel:
        return settingsPanel;
    case MainMenuUIPanel::policyPanel:
        return policyPanel;
    case MainMenuUIPanel::quitPanel:
        return quitPanel;
    case MainMenuUIPanel::matchMakingPanel:
        return matchMakingPanel;
    case MainMenuUIPanel::loadingPanel:
        return loadingPanel;
    default:
        return nullptr;
    }
}

void MainMenuManager::HideAllUIPanels() {
    // Hiding also forgets the panel on record. ShowUIPanel on its own therefore leaves none here;
    // Open is what records the new panel.
    menuActiveUIPanel = MainMenuUIPanel::none;
    // Runs over the panel values 1 to 10. A further panel needs a higher bound here and a case in
    // PanelObject, or it would stay visible under the next one.
    for (int p = 1; p <= 10; ++p)
        if (GameObject* panel = PanelObject(static_cast<MainMenuUIPanel>(p))) panel->SetActive(false);
}

void MainMenuManager::ShowUIPanel(MainMenuUIPanel panelToShow) {
    HideAllUIPanels();
    if (GameObject* panel = PanelObject(panelToShow)) panel->SetActive(true);
}

void MainMenuManager::Open(MainMenuUIPanel panel, MenuAdverts adverts) {
    ShowUIPanel(panel);
    // Must follow ShowUIPanel, which resets the value to none on its way through HideAllUIPanels.
    // Update relies on it for the loading bar and the back key.
    menuActiveUIPanel = panel;
    if (panel == MainMenuUIPanel::mainPanel) UpdateCoinsLabelUI(); // before the banner
    AdsManager_VRK* ads = AdsManager_VRK::instance.Get();
    // The panel is already shown and recorded at this point, so a missing ads manager costs only
    // the adverts.
    if (!ads || adverts == MenuAdverts::none) return;
    // Both remaining choices get the banner: the shop panel stops here, while the quit panel goes
    // on to the interstitial.
    ads->Show_Banner_AD(AdPosition::Top);
    // the menu's interstitial does not ask "RemoveAds": only gameplay's forced adverts go with it
    if (adverts == MenuAdverts::bannerAndInterstitial) ads->Show_StaticInterstitial_AD();
}

void MainMenuManager::Show_MainPanel() {
    // the showroom behind the main panel shows the player's car, whatever the garage was browsing
    if (garage) garage->ShowActiveCar();
    Open(MainMenuUIPanel::mainPanel);
}
void MainMenuManager::Show_ShopPanel() {
    Open(MainMenuUIPanel::shopPanel);
}
void MainMenuManager::Show_ModePanel() {
    Open(MainMenuUIPanel::modePanel);
}
void MainMenuManager::Show_LevelSelectionPanel(GameModes mode) {
    // Passes the mode on as a plain number, so the values of GameModes have to agree with the 0 …
    // 4 that ShowLevelsOf expects.
    if (levelSelection) levelSelection->ShowLevelsOf(static_cast<int>(mode));
    // StartGame takes no mode of its own and reads this one later to choose between matchmaking
    // and a direct load.
    selectedMode = mode;
    Open(MainMenuUIPanel::levelSelectionPanel);
}
void MainMenuManager::Show_StorePanel() {
    Open(MainMenuUIPanel::storePanel);
}
void MainMenuManager::Show_SettingsPanel() {
    // an opening by the first-run quality panel brings no advert at all
    const bool quiet = showForceFully;
    // The flag serves one opening. It is copied to `quiet` first and then cleared, so the next
    // visit to the settings brings its adverts again.
    showForceFully = false;
    Open(MainMenuUIPanel::settingsPanel, quiet ? MenuAdverts::none : MenuAdverts::bannerAndInterstitial);
}
void MainMenuManager::Show_PolicyPanel() {
    Open(MainMenuUIPanel::policyPanel);
}
void MainMenuManager::Show_QuitPanel() {
    Open(MainMenuUIPanel::quitPanel, MenuAdverts::bannerAndInterstitial);
}
void MainMenuManager::Show_MatchMakingPanel() {
    Open(MainMenuUIPanel::matchMakingPanel);
}
void MainMenuManager::Show_LoadingPanel() {
    Open(MainMenuUIPanel::loadingPanel);
    // Clears whatever fill the bar had; Update takes over once there is a load to follow.
    if (loadingBar) loadingBar->SetFillAmount(0.0f);
}

void MainMenuManager::ShowBanner() {
    if (AdsManager_VRK* ads = AdsManager_VRK::instance.Get()) ads->Show_Banner_AD(AdPosition::Top);
}
void MainMenuManager::HideBanner() {
    if (AdsManager_VRK* ads = AdsManager_VRK::instance.Get()) ads->Hide_Banner_AD();
}
void MainMenuManager::ShowInterstitial() {
    if (AdsManager_VRK* ads = AdsManager_VRK::instance.Get()) ads->Show_StaticInterstitial_AD();
}
void MainMenuManager::ShowRewarded() {
    // no coin amount is defined for this advert: the dispatch grants nothing for it
    Log::Info("Confirm this method");
    if (AdsManager_VRK* ads = AdsManager_VRK::instance.Get())
        ads->Show_RewardedVideoAd(RewardedAdPurpose::forCoins);
}

// All three labels read the same stored balance, so they agree after each call; a label that is
// not set is skipped.
void MainMenuManager::UpdateCoinsLabelUI() {
    ShowCoins(totalCoinsLabel);
    ShowCoins(totalCoinsLabel2);
    ShowCoins(totalCoinsLabel3);
}

void MainMenuManager::StartGame(int selected_level) {
    Log::Info("selectedMode : " + ModeName(selectedMode));
    selectedLevel = selected_level;
    if (selectedMode == GameModes::aiMultiplayer) {
        // Has to be set before the panel opens, because the opening starts the search that ends in
        // a run of this level.
        if (matchMakingManager) matchMakingManager->currentLevelToPlay = selected_level;
        Show_MatchMakingPanel();
        // Nothing is scheduled yet for the AI race; the load waits until StartMultiplayerGame is
        // called.
        return;
    }
    ScheduleGameplayLoad(selected_level);
}

// Goes straight to the load without looking at the mode. Calling StartGame here instead would open
// the matchmaking panel again, as the mode is still aiMultiplayer.
void MainMenuManager::StartMultiplayerGame(int selected_level) {
    Log::Info("selectedMode : " + ModeName(selectedMode));
    ScheduleGameplayLoad(selected_level);
}

void MainMenuManager::ScheduleGameplayLoad(int selected_level) {
    // StartMultiplayerGame does not store the level itself, so it is set here for both ways in.
    selectedLevel = selected_level;
    Show_LoadingPanel();
    Time::SetTimeScale(1.0f); // the delay must run out
    // The method is found by this string, so renaming StartGameWithDelay means changing it here
    // too. The second of delay gives the loading panel time on screen before the load begins.
    Invoke("StartGameWithDelay", 1.0f);
}

// Nothing here resets loadingObj afterwards, so one controller starts at most one load. Update and
// the loadingProgress property read their progress from it.
void MainMenuManager::StartGameWithDelay() {
    if (loadingObj) return; // a second start while the first loads would load the scene twice
    loadingObj = SceneManager::LoadSceneAsync("3_Gameplay");
}

// The value outlives this controller as a static, which is why Start copies it back to the switch
// when the menu opens again.
void MainMenuManager::OnRecordingToggle(bool isOn) {
    isRecordingMode = isOn;
    Log::Info(std::string("isRecordingMode:") + (isOn ? "True" : "False"));
}

void MainMenuManager::SendDataFileThroughMail() {
    if (emailUtility) emailUtility->SendEmail();
}

void MainMenuManager::LoadMenuLinks() {
    // The leading :: is needed: without it the name would resolve to this member, which takes no
    // argument. The text passed along names the caller.
    links = ::LoadMenuLinks("MainMenuManager");
    // An empty policy text leaves the field with the wording it already has in the scene.
    if (policyTextField && !links.policyText.empty()) policyTextField->text = links.policyText;
}

// The shared path of the four page buttons. An address that is empty, for instance because the
// links were not read, ends in a warning that names the page through `what`, and nothing is
// opened.
void MainMenuManager::OpenLink(const std::string& address, const char* what) {
    if (address.empty()) {
        Log::Warning(std::string("MainMenuManager: no address for ") + what + " in the links file");
        return;
    }
    Application::OpenURL(address);
}

void MainMenuManager::OpenRateGamePage() {
    OpenLink(links.rateGamePage, "the store page");
}
void MainMenuManager::OpenMoreGamesPage() {
    OpenLink(links.moreGamesPage, "the maker's games");
}
void MainMenuManager::OpenPrivacyPage() {
    OpenLink(links.privacyPage, "the privacy policy");
}
void MainMenuManager::OpenTolvexURL() {
    OpenLink(links.otherGamePage, "the maker's other game");
}
// Application::OpenURL refuses anything but plain http, https and mailto addresses.
void MainMenuManager::OpenUrl(const std::string& url) {
    Application::OpenURL(url);
}

void MainMenuManager::QuitApplication() {
    Application::Quit();
}

void MainMenuManager::Describe(TypeBuilder<MainMenuManager>& t) {
    t.Field("menuActiveUIPanel", &MainMenuManager::menuActiveUIPanel);
    t.Field("showForceFully", &MainMenuManager::showForceFully);
    // Computed at each read rather than stored: 0 before a load exists, then the progress of the
    // running load.
    t.Property("loadingProgress", [](const MainMenuManager& m) -> Value {
        return m.loadingObj ? m.loadingObj->progress : 0.0f;
    });
    t.Op("ShowUIPanel", &MainMenuManager::ShowUIPanel);
    t.Op("HideAllUIPanels", &MainMenuManager::HideAllUIPanels);
    t.Op("Show_MainPanel", &MainMenuManager::Show_MainPanel);
    t.Op("Show_ShopPanel", &MainMenuManager::Show_ShopPanel);
    t.Op("Show_ModePanel", &MainMenuManager::Show_ModePanel);
    t.Op("Show_LevelSelectionPanel", &MainMenuManager::Show_LevelSelectionPanel);
    t.Op("Show_StorePanel", &MainMenuManager::Show_StorePanel);
    t.Op("Show_SettingsPanel", &MainMenuManager::Show_SettingsPanel);
    t.Op("Show_PolicyPanel", &MainMenuManager::Show_PolicyPanel);
    t.Op("Show_QuitPanel", &MainMenuManager::Show_QuitPanel);
    t.Op("Show_MatchMakingPanel", &MainMenuManager::Show_MatchMakingPanel);
    t.Op("Show_LoadingPanel", &MainMenuManager::Show_LoadingPanel);
    t.Op("UpdateCoinsLabelUI", &MainMenuManager::UpdateCoinsLabelUI);
    t.Op("StartBgMusic", &MainMenuManager::StartBgMusic);
    t.Op("StartGame", &MainMenuManager::StartGame);
    t.Op("StartMultiplayerGame", &MainMenuManager::StartMultiplayerGame);
    t.Op("StartGameWithDelay", &MainMenuManager::StartGameWithDelay);
    t.Op("OnRecordingToggle", &MainMenuManager::OnRecordingToggle);
    t.Op("SendDataFileThroughMail", &MainMenuManager::SendDataFileThroughMail);
    t.Op("ShowBanner", &MainMenuManager::ShowBanner);
    t.Op("HideBanner", &MainMenuManager::HideBanner);
    t.Op("ShowInterstitial", &MainMenuManager::ShowInterstitial);
    t.Op("ShowRewarded", &MainMenuManager::ShowRewarded);
    t.Op("OpenRateGamePage", &MainMenuManager::OpenRateGamePage);
    t.Op("OpenMoreGamesPage", &MainMenuManager::OpenMoreGamesPage);
    t.Op("OpenPrivacyPage", &MainMenuManager::OpenPrivacyPage);
    t.Op("OpenTolvexURL", &MainMenuManager::OpenTolvexURL);
    t.Op("OpenUrl", &MainMenuManager::OpenUrl);
    t.Op("QuitApplication", &MainMenuManager::QuitApplication);
}

PARKYARD_REGISTER(MainMenuManager);

} // namespace menu
