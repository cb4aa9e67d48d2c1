// The menu scene's controller: it switches the menu's panels, keeps the coin labels current, answers
// the back key and hands a run to the gameplay scene. It is a MainMenuManager of core, whose statics
// are the values the run reads, so the console knows both under the one name.
#pragma once

#include "core/GameModes.h"
#include "core/MainMenuManager.h"
#include "services/MenuLinks.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneManager.h"

#include <memory>

class EmailUtility;
class Garage;
class Image;
class LevelSelection;
class MatchMakingManager;
class Text;
class Toggle;

namespace menu {

class MainMenuManager final : public ::MainMenuManager {
    PARKYARD_BEHAVIOUR(MainMenuManager)
public:
    using BaseType = ::MainMenuManager;

    // The scene's live controller, or null.
    static MainMenuManager* Instance();

    Garage* garage = nullptr; // on the shop panel
    LevelSelection* levelSelection = nullptr;
    MatchMakingManager* matchMakingManager = nullptr;
    // The panels in the order of MainMenuUIPanel 1 … 10.
    GameObject* mainPanel = nullptr;
    GameObject* shopPanel = nullptr;
    GameObject* modePanel = nullptr;
    GameObject* levelSelectionPanel = nullptr;
    GameObject* storePanel = nullptr;
    GameObject* settingsPanel = nullptr;
    GameObject* policyPanel = nullptr;
    GameObject* quitPanel = nullptr;
    GameObject* matchMakingPanel = nullptr;
    GameObject* loadingPanel = nullptr;
    MainMenuUIPanel menuActiveUIPanel = MainMenuUIPanel::none;
    GameObject* initialQualitySettingsPanel = nullptr; // shown over the menu on the first start only
    GameObject* bgMusicObj = nullptr; // the menu's own music player; gives way to one alive already
    bool showForceFully = false;      // the next settings opening comes from that panel: no adverts with it
    // Three places that show the coin balance.
    Text* totalCoinsLabel = nullptr;
    Text* totalCoinsLabel2 = nullptr;
    Text* totalCoinsLabel3 = nullptr;
    Image* loadingBar = nullptr; // the loading panel's bar; its fill follows the scene load
    std::shared_ptr<AsyncOperation> loadingObj;
    Text* policyTextField = nullptr;      // the privacy panel's text, from the links file
    Toggle* recordingToggle = nullptr;    // the developer's recording switch; shown in developer runs only
    EmailUtility* emailUtility = nullptr; // mails a recorded drive to the developer
    GameObject* sendDataFileButton = nullptr; // the developer's mail button; shown in developer runs only
    MenuLinks links;                          // read when the menu starts

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowUIPanel(MainMenuUIPanel panelToShow);
    void HideAllUIPanels();
    void Show_MainPanel();
    void Show_ShopPanel();
    void Show_ModePanel();
    void Show_LevelSelectionPanel(GameModes mode);
    void Show_StorePanel();
    void Show_SettingsPanel();
    void Show_PolicyPanel();
    void Show_QuitPanel();
    void Show_MatchMakingPanel();
    void Show_LoadingPanel();
    void UpdateCoinsLabelUI();
    // The advert hooks of buttons; each only while the ads manager exists.
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewarded();
    // Activates bgMusicObj when the music volume is above 0.
    void StartBgMusic();
    // Stores the level and shows the loading panel; the gameplay scene loads a second later. The AI
    // race opens the matchmaking panel instead, which comes back through StartMultiplayerGame.
    void StartGame(int selected_level);
    void StartMultiplayerGame(int selected_level);
    void StartGameWithDelay();
    void OnRecordingToggle(bool isOn);
    // The developer's button: mails the recorded drive of beginner level 1.
    void SendDataFileThroughMail();
    // Reads the "MenuLinks" resource into `links`, with an error line per bad value.
    void LoadMenuLinks();
    void OpenRateGamePage();
    void OpenMoreGamesPage();
    void OpenPrivacyPage();
    void OpenTolvexURL();
    void OpenUrl(const std::string& url);
    void QuitApplication();

    static void Describe(TypeBuilder<MainMenuManager>& t);

private:
    GameObject* PanelObject(MainMenuUIPanel panel) const;
    enum class MenuAdverts { none, banner, bannerAndInterstitial };
    // Shows the panel, records it as the one shown, and asks for its adverts while an ads manager lives.
    void Open(MainMenuUIPanel panel, MenuAdverts adverts = MenuAdverts::banner);
    void ScheduleGameplayLoad(int selected_level);
    // Opens `address`, or logs that the links file gave none for `what`.
    void OpenLink(const std::string& address, const char* what);
};

} // namespace menu
