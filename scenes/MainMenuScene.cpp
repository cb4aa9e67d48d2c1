// The menu scene, wired as a scene editor would: panels named after the controller's fields, buttons
// after the operations they call, each level screen's cells as `all_levelButtons[i]`.
#include "scenes/MainMenuScene.h"

#include "core/LevelsDataLoader.h"
#include "menu/Garage.h"
#include "menu/LabelPulse.h"
#include "menu/LevelButton.h"
#include "menu/LevelButtonsUIManager.h"
#include "menu/LevelSelection.h"
#include "menu/LevelUnlock_AD.h"
#include "menu/MainMenuManager.h"
#include "menu/MatchMakingManager.h"
#include "menu/MenuRules.h"
#include "menu/ModesPanel.h"
#include "menu/QualitySettingsInitializer.h"
#include "menu/RewardedOffer.h"
#include "menu/Store_Rewarded.h"
#include "scenes/MusicBuilder.h"
#include "scenes/PlayerCarBuilder.h"
#include "scenes/ServicesBuilder.h"
#include "scenes/SettingsPanelBuilder.h"
#include "scenes/ShowroomBuilder.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiSprites.h"
#include "services/EmailUtility.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/FlagTextures.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ui::colors;
using ui::At;
using ui::Label;
using ui::PanelButton;

using Menu = menu::MainMenuManager;

// A panel that leaves the showroom in view: no card, no dimming, just a place for its widgets.
GameObject* OpenPanel(const std::string& name, Transform* canvas) {
    GameObject* panel = ui::MakeStretched(name, canvas);
    // Panels start hidden, and showing one is left to the menu's controller.
    panel->SetActive(false);
    return panel;
}

// A rounded button placed anywhere, named after its operation (or `name`).
Button* PlacedButton(const std::string& operation, Transform* parent, const ui::Place& place,
                     const std::string& label, Behaviour* target, Color color, const std::string& name = "",
                     Value argument = {}) {
    // The operation travels as text, so the compiler does not notice a misspelt or renamed method;
    // change both together. A separate name is for buttons that would otherwise share their
    // operation's name with others.
    return ui::RoundButton(name.empty() ? operation : name, parent, place, label, target, operation, color,
                           std::move(argument));
}

// A screen's heading across the top.
void Heading(Transform* panel, const std::string& text) {
    // Offsets are measured to a widget's centre: 75 below the top edge with a height of 150 makes
    // the band flush with the top of the screen.
    Image* band = ui::MakeImage("heading", panel, At(0.5f, 1, 0, -75, 1920, 150), kHud);
    Label("Text", band->transform(), At(0.5f, 0.5f, 0, 0, 1200, 120), text, 72, Color::White(), true);
}

// The coin balance in a pill at the top right.
Text* CoinBox(const std::string& field, Transform* panel) {
    // The controller has a separate label field for each panel that shows the balance, so the
    // caller passes the field's name and stores the returned label. The pill's right edge is 35 in
    // from the screen's, as 180 less half of 290.
    Image* box = ui::MakeImage("coinsBox", panel, At(1, 1, -180, -75, 290, 96), kInset, UiSprites::kRounded);
    ui::Coin(box->transform(), At(0, 0.5f, 60, 0, 58, 58));
    Text* label = Label(field, box->transform(), At(0, 0.5f, 192, 0, 170, 80), "0", 48, kGold, true,
                        TextAnchor::MiddleLeft);
    // Without wrapping, a long balance stays on one line instead of breaking inside the pill.
    label->wrap = false;
    return label;
}

// A round back arrow at the top left, as the back key does.
void BackButton(const std::string& operation, Transform* panel, Menu& menu) {
    // Sits on the same centre line as the heading band and the coin pill, 75 below the top.
    ui::RoundButton(operation, panel, At(0, 1, 110, -75, 110, 110), "<", &menu, operation, kGrey, {}, true);
}

// Builds the start panel and hands the menu each widget it has to reach later: the coin label, the
// recording switch, the mail component and its button. The other buttons need no field, since they
// call the menu and are not changed by it through this builder.
void BuildMainPanel(Menu& menu, Transform* canvas) {
    GameObject* panel = OpenPanel("mainPanel", canvas);
    menu.mainPanel = panel;
    Transform* p = panel->transform();
    // the name in two tones, right-aligned and left-aligned against one seam, so it reads as one word;
    // it sits below the banner strip's height, which the menu shows at the top centre
    GameObject* title = ui::MakeRect("title", p, At(0, 1, 420, -200, 760, 140));
    // The two halves are 380 wide and centred 190 to either side of the middle, so they meet
    // exactly at the seam. Changing one width means moving both centres.
    Label("park", title->transform(), At(0.5f, 0.5f, -190, 0, 380, 140), "PARK", 110, Color::White(), true,
          TextAnchor::MiddleRight);
    Label("yard", title->transform(), At(0.5f, 0.5f, 190, 0, 380, 140), "YARD", 110, kGold, true,
          TextAnchor::MiddleLeft);
    Label("tagline", p, At(0, 1, 420, -295, 760, 50), "Park it perfectly.", 38, kCaption, true);
    menu.totalCoinsLabel = CoinBox("totalCoinsLabel", p);
    // The column's centre is 340 from the right edge and it is 520 wide, which leaves a margin of
    // 80. The buttons inside are placed by their height from its middle.
    GameObject* column = ui::MakeRect("buttons", p, At(1, 0.5f, -340, -40, 520, 700));
    Transform* c = column->transform();
    // The scale enlarges the button about its place without moving its neighbours, which is why
    // the gap to the next one is 140 here and 120 between the rest.
    PanelButton("Show_ShopPanel", c, 230, "PLAY", &menu, kGreen, 480)
        ->transform()
        ->SetLocalScale({1.15f, 1.15f, 1});
    PanelButton("Show_StorePanel", c, 90, "STORE", &menu, kBlue, 480);
    PanelButton("Show_SettingsPanel", c, -30, "SETTINGS", &menu, kGrey, 480);
    PanelButton("Show_PolicyPanel", c, -150, "PRIVACY", &menu, kGrey, 480);
    PanelButton("Show_QuitPanel", c, -270, "QUIT", &menu, kRed, 480);

    // the developer's switch: the next runs record the drive for the AI car
    menu.recordingToggle = ui::Switch("recordingToggle", p, At(0, 0, 420, 90, 130, 66));
    menu.recordingToggle->onValueChanged.AddOperation(&menu, "OnRecordingToggle");
    // Anchored to the switch's left edge and centred 150 further left, the caption spans from 290
    // to 10 before it. Being its child, it moves with the switch.
    Label("caption", menu.recordingToggle->transform(), At(0, 0.5f, -150, 0, 280, 60), "RECORD DRIVE", 30,
          Color::White(), true, TextAnchor::MiddleRight);
    // a house advert where it keeps clear of the car and the buttons
    ServicesBuilder::BuildNativeAdPanel(p);
    // and the developer's mail of the recorded drive
    menu.emailUtility = panel->AddComponent<EmailUtility>();
    // The button calls the menu, not the mail component. The menu keeps the button's whole object,
    // so it can hide or show it together with its label.
    menu.sendDataFileButton =
        PlacedButton("SendDataFileThroughMail", p, At(0, 0, 720, 90, 300, 76), "MAIL RECORD", &menu, kGrey)
            ->gameObject();
}

// The figures that tell the cars apart, from their designs: the values of the garage's table.
std::string HandlingFigures(int car) {
    const PlayerCarDesign design = PlayerCarBuilder::Spec(car);
    char circle[16];
    std::snprintf(circle, sizeof circle, "%.1f m", static_cast<double>(PlayerCarBuilder::TurningCircle(car)));
    const char* drive = design.tuning.driveWheels == DriveWheels::Front  ? "FRONT"
                        : design.tuning.driveWheels == DriveWheels::Rear ? "REAR"
                                                                         : "ALL FOUR";
    return std::to_string(static_cast<int>(std::lround(design.tuning.maxForwardSpeed * 3.6f))) + " km/h\n" +
           circle + "\n" + drive + "\n" + std::to_string(static_cast<int>(std::lround(design.mass))) + " kg";
}

std::string Upper(std::string text) {
    for (auto& ch : text)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// The amber word that no rewarded advert is ready: hidden until an offer restarts it, then gone by
// itself after a moment. Fingers pass through it (under a store card it must not press the card).
GameObject* NoAdvertNotice(const std::string& name, Transform* parent, const ui::Place& place) {
    Image* notice = ui::MakeImage(name, parent, place, kAmber, UiSprites::kRounded);
    notice->raycastTarget = false;
    Label("Text", notice->transform(), At(0.5f, 0.5f, 0, 0, place.size.x - 20, 56),
          "No video is ready. Try again soon.", 30, Color::White(), true)
        ->raycastTarget = false;
    notice->gameObject()->AddComponent<PassingNotice>();
    notice->gameObject()->SetActive(false);
    return notice->gameObject();
}

// The unlock panel of a locked car, where the start button stands for an available one.
CarUnlockManager* BuildCarUnlockPanel(Transform* panel, std::shared_ptr<CarsUnlockingData_SO> data) {
    Image* card = ui::MakeImage("carUnlockManager", panel, At(1, 0, -340, 205, 540, 290), kCardColor,
                                UiSprites::kRounded);
    auto* unlock = card->gameObject()->AddComponent<CarUnlockManager>();
    unlock->allCarsUnlockingData = std::move(data);
    Transform* c = card->transform();
    Image* badge = ui::MakeImage("lockBadge", c, At(0, 1, 70, -80, 84, 84), kInset, UiSprites::kDisc);
    ui::MakeImage("lock", badge->transform(), At(0.5f, 0.5f, 0, 0, 50, 50), kGold, UiSprites::kLock);
    Label("caption", c, At(0, 1, 200, -45, 160, 40), "ADVERTS", 26, kCaption, true);
    unlock->adCountField = Label("adCountField", c, At(0, 1, 200, -100, 160, 70), "0/5", 60, kGold, true);
    unlock->infoField = Label("infoField", c, At(1, 1, -130, -82, 240, 130), "", 27, Color::White(), true);
    unlock->infoField->wrap = false;
    PlacedButton("WatchAD", c, At(0.5f, 0, 0, 65, 460, 96), "WATCH AD", unlock, kGold);
    // the notice sits over the panel's top edge, clear of the counter
    unlock->adNotAvailableInfo = NoAdvertNotice("adNotAvailableInfo", panel, At(1, 0, -340, 390, 600, 64));
    return unlock;
}

// The car card at the right: the car's name, its place in the garage and the figures that set it
// apart.
void BuildCarCard(Garage& garage, Transform* panel) {
    Image* card =
        ui::MakeImage("carCard", panel, At(1, 0.5f, -340, 130, 540, 400), kCardColor, UiSprites::kRounded);
    Transform* c = card->transform();
    garage.carPlaceLabel =
        Label("carPlaceLabel", c, At(0.5f, 1, 0, -38, 500, 40), "1 / 5", 28, kCaption, true);
    garage.carNameLabel =
        Label("carNameLabel", c, At(0.5f, 1, 0, -95, 500, 70), "", 58, Color::White(), true);
    ui::MakeImage("rule", c, At(0.5f, 1, 0, -145, 460, 3), {1, 1, 1, 0.15f});
    Label("captions", c, At(0, 0, 185, 135, 310, 200), "TOP SPEED\nTURNING CIRCLE\nDRIVEN WHEELS\nWEIGHT", 28,
          kCaption, true, TextAnchor::MiddleLeft)
        ->wrap = false;
    garage.carFiguresLabel = Label("carFiguresLabel", c, At(1, 0, -125, 135, 190, 200), "", 30, kGold, true,
                                   TextAnchor::MiddleRight);
    garage.carFiguresLabel->wrap = false;
}

// The garage: the showroom's turntable shows one car at a time, browsed with the arrows; an available
// car shows the start button, a locked one its unlock panel.
Garage* BuildShopPanel(Menu& menu, Transform* canvas, std::vector<GameObject*> cars) {
    GameObject* panel = OpenPanel("shopPanel", canvas);
    menu.shopPanel = panel;
    auto* garage = panel->AddComponent<Garage>();
    menu.garage = garage;
    garage->allCars = std::move(cars);
    for (int i = 0; i < PlayerCarBuilder::kCarCount; ++i) {
        garage->carNames.push_back(Upper(PlayerCarBuilder::Spec(i).style));
        garage->carFigures.push_back(HandlingFigures(i));
    }
    Transform* p = panel->transform();
    Heading(p, "GARAGE");
    BackButton("Show_MainPanel", p, menu);
    menu.totalCoinsLabel2 = garage->totalCoinsLabel = CoinBox("totalCoinsLabel2", p);
    BuildCarCard(*garage, p);
    garage->startButton =
        PlacedButton("Show_ModePanel", p, At(1, 0, -340, 170, 480, 130), "START", &menu, kGreen);
    garage->carUnlockManager = BuildCarUnlockPanel(p, LoadCarsUnlockingData(PlayerCarBuilder::kCarCount));
    // the arrows either side of the car on the turntable
    garage->previousButton = ui::RoundButton("previousButton", p, At(0, 0.5f, 130, -60, 130, 130), "<",
                                             garage, "OnPreviousButtonClick", kBlue, {}, true);
    garage->nextButton = ui::RoundButton("nextButton", p, At(0.5f, 0.5f, 230, -60, 130, 130), ">", garage,
                                         "OnNextButtonClick", kBlue, {}, true);
    Label("dragHint", p, At(0, 0, 690, 60, 700, 44), "Drag to turn the car", 28, {1, 1, 1, 0.55f});

    Transform* card = nullptr;
    garage->unlockPopUpPanel = ui::Panel("unlockPopUpPanel", p, {820, 440}, &card);
    ui::MakeImage("lock", card, At(0.5f, 1, 0, -85, 80, 80), kGold, UiSprites::kLock);
    Label("title", card, At(0.5f, 0.5f, 0, 45, 760, 90), "CAR UNLOCKED!", 64, kGold, true);
    garage->unlockedCarLabel =
        Label("unlockedCarLabel", card, At(0.5f, 0.5f, 0, -30, 760, 60), "", 48, Color::White(), true);
    PanelButton("CloseCarUnlockPopUp", card, -130, "GREAT!", garage, kGreen);
    return garage;
}

// A mode's button with its caption and, when `lockField` is given, a lock badge named after it.
GameObject* ModeButton(const std::string& operation, Transform* parent, const ui::Place& place,
                       const std::string& title, const std::string& hint, Color color, ModesPanel& modes) {
    Button* b = PlacedButton(operation, parent, place, "", &modes, color);
    Transform* t = b->transform();
    Label("title", t, At(0.5f, 0.5f, 0, 30, place.size.x - 30, 70), title, 46, Color::White(), true);
    Label("hint", t, At(0.5f, 0.5f, 0, -35, place.size.x - 30, 44), hint, 28, {1, 1, 1, 0.8f});
    // the mode's stars, counted when the panel opens
    static const std::string kModeOps[] = {"OnBeginnersModeClick", "OnExpertModeClick", "OnReverseModeClick",
                                           "OnTimetrialModeClick", "OnAIMultiplayerModeClick"};
    for (size_t m = 0; m < modes.starTotalLabels.size(); ++m)
        if (kModeOps[m] == operation)
            modes.starTotalLabels[m] =
                Label("starTotalLabel", t, At(0.5f, 0, 0, 30, place.size.x - 30, 40), "", 30, kGold, true);
    return b->gameObject();
}
GameObject* LockBadge(const std::string& field, GameObject* button) {
    Image* badge =
        ui::MakeImage(field, button->transform(), At(1, 1, -10, -10, 80, 80), kCardColor, UiSprites::kDisc);
    ui::MakeImage("lock", badge->transform(), At(0.5f, 0.5f, 0, 0, 50, 50), kGold, UiSprites::kLock)
        ->raycastTarget = false;
    badge->raycastTarget = false;
    return badge->gameObject();
}

// Lays five modes out in two rows and gives the modes panel the shared level data, the lock badges
// and the message bar it works with.
void BuildModePanel(Menu& menu, Transform* canvas, const std::shared_ptr<LevelsData_SO>& data) {
    GameObject* panel = OpenPanel("modePanel", canvas);
    menu.modePanel = panel;
    // An open panel has no background of its own, so this image dims the showroom behind the
    // buttons.
    panel->AddComponent<Image>()->color = kDim;
    auto* modes = panel->AddComponent<ModesPanel>();
    modes->allLevelsData = data;
    Transform* p = panel->transform();
    Heading(p, "CHOOSE A MODE");
    BackButton("Show_ShopPanel", p, menu);
    menu.totalCoinsLabel3 = CoinBox("totalCoinsLabel3", p);
    // The places below depend on these sizes. Steps of 560 across and 270 down leave gaps of 40
    // either way, and the lower pair at -280 and 280 is centred under the row of three.
    const float w = 520, h = 230;
    // The beginner button has no badge, so this panel has no way to show it as locked.
    ModeButton("OnBeginnersModeClick", p, At(0.5f, 0.5f, -560, 140, w, h), "BEGINNER", "Learn the yard",
               kGreen, *modes);
    modes->expertLockObj =
        LockBadge("expertLockObj", ModeButton("OnExpertModeClick", p, At(0.5f, 0.5f, 0, 140, w, h), "EXPERT",
                                              "Tighter spots", kBlue, *modes));
    modes->reverseLockObj = LockBadge(
        "reverseLockObj", ModeButton("OnReverseModeClick", p, At(0.5f, 0.5f, 560, 140, w, h), "REVERSE",
                                     "Park it backwards", {0.55f, 0.30f, 0.80f, 1}, *modes));
    modes->timeLockObj = LockBadge(
        "timeLockObj", ModeButton("OnTimetrialModeClick", p, At(0.5f, 0.5f, -280, -130, w, h), "TIME TRIAL",
                                  "Beat the clock", {0.90f, 0.50f, 0.12f, 1}, *modes));
    modes->multiplayerLockObj = LockBadge(
        "multiplayerLockObj", ModeButton("OnAIMultiplayerModeClick", p, At(0.5f, 0.5f, 280, -130, w, h),
                                         "RACE", "Park before your rival", kRed, *modes));
    Image* info =
        ui::MakeImage("lockInfoObj", p, At(0.5f, 0, 0, 150, 1200, 110), kAlarm, UiSprites::kRounded);
    modes->lockInfoObj = info->gameObject();
    modes->lockInfoLabel = Label("lockInfoLabel", info->transform(), At(0.5f, 0.5f, 0, 0, 1160, 100), "", 36,
                                 Color::White(), true);
    // Hiding the bar hides its label too, as the label is its child. The text is empty until
    // something fills it in.
    info->gameObject()->SetActive(false);
}

// One grid cell: the number, and the icon of its state.
LevelButton* Cell(size_t i, Transform* grid, const ui::Place& place) {
    // a slate tile, lighter than the dimmed showroom behind it, so the grid reads at a glance
    Button* b = ui::MakeButton("all_levelButtons[" + std::to_string(i) + "]", grid, place, "", nullptr, "",
                               {}, {0.17f, 0.20f, 0.28f, 1});
    b->colors.disabledColor = {0.8f, 0.8f, 0.8f, 1}; // a locked tile darkens but stays solid
    b->GetComponent<Image>()->sprite = UiSprites::kCard;
    auto* cell = b->gameObject()->AddComponent<LevelButton>();
    b->onClick.AddOperation(cell, "OnClick");
    Transform* t = b->transform();
    const float s = place.size.x;
    cell->toPlayIcon =
        ui::MakeImage("toPlayIcon", t, At(0.5f, 0.5f, 0, 0, s - 14, s - 14), kGreen, UiSprites::kCard)
            ->gameObject();
    cell->completedIcon =
        ui::MakeImage("completedIcon", t, At(0.5f, 0.5f, 0, 0, s - 14, s - 14), kBlue, UiSprites::kCard)
            ->gameObject();
    Label("stars", cell->completedIcon->transform(), At(0.5f, 0, 0, 28, s, 36), "DONE", 24, kGold, true);
    cell->starsRow = ui::MakeRect("starsRow", t, At(0.5f, 1, 0, -28, 3 * 40, 38));
    for (size_t k = 0; k < cell->starIcons.size(); ++k) {
        cell->starIcons[k] = ui::MakeImage(
            "starIcons[" + std::to_string(k) + "]", cell->starsRow->transform(),
            At(0.5f, 0.5f, 40 * (static_cast<float>(k) - 1), 0, 36, 36), {1, 1, 1, 0.16f}, UiSprites::kStar);
        cell->starIcons[k]->raycastTarget = false;
    }
    cell->toPlayIcon2 = ui::MakeRect("toPlayIcon2", t, At(0.5f, 0.5f, 0, 0, s, s));
    cell->levelNumberLabel =
        Label("levelNumberLabel", t, At(0.5f, 0.5f, 0, 8, s, s * 0.6f), "1", 64, Color::White(), true);
    cell->labelAnimation = cell->levelNumberLabel->gameObject()->AddComponent<LabelPulse>();
    Image* lock = ui::MakeImage("lockedIcon", t, At(0.5f, 0.5f, 0, 0, s, s), {0.05f, 0.06f, 0.09f, 0.72f},
                                UiSprites::kCard);
    ui::MakeImage("lock", lock->transform(), At(0.5f, 0, 0, 42, 56, 56), kCaption, UiSprites::kLock)
        ->raycastTarget = false;
    lock->raycastTarget = false;
    cell->lockedIcon = lock->gameObject();
    for (Image* img : {cell->toPlayIcon->GetComponent<Image>(), cell->completedIcon->GetComponent<Image>()})
        img->raycastTarget = false;
    return cell;
}

// What tells the five level screens apart besides their manager type. The strings are not copied,
// so they have to outlive the build; the callers pass literals.
struct ScreenLook {
    const char* field; // the level selection's field
    const char* title;
    // From 0 to 4 in the order the screens are built; it becomes the argument of the screen's
    // advert button and part of that button's name.
    int mode;
};

template <class Manager>
LevelButtonsUIManager* BuildLevelScreen(const ScreenLook& look, Transform* panel, int lastLevel,
                                        const std::shared_ptr<LevelsData_SO>& data) {
    GameObject* screen = ui::MakeStretched(look.field, panel);
    screen->SetActive(false); // each screen sets itself up when the level selection shows it
    auto* m = screen->AddComponent<Manager>();
    m->allLevelsData = data;
    m->lastLevelNumber = lastLevel;
    Transform* s = screen->transform();
    Label("modeTitle", s, At(0.5f, 1, 0, -200, 900, 60), look.title, 44, kGold, true);
    GameObject* grid = ui::MakeRect("grid", s, At(0.5f, 0.5f, 0, 40, 1250, 520));
    for (size_t i = 0; i < static_cast<size_t>(kLevelsPerPage); ++i) {
        float x = -500.0f + 250.0f * static_cast<float>(i % 5);
        float y = i < 5 ? 125.0f : -125.0f;
        m->all_levelButtons.push_back(Cell(i, grid->transform(), At(0.5f, 0.5f, x, y, 210, 210)));
    }
    m->previousArrowButton = ui::RoundButton("previousArrowButton", s, At(0.5f, 0.5f, -760, 40, 130, 130),
                                             "<", m, "GotoPreviousPage", kBlue, {}, true);
    m->nextArrowButton = ui::RoundButton("nextArrowButton", s, At(0.5f, 0.5f, 760, 40, 130, 130), ">", m,
                                         "GotoNextPage", kBlue, {}, true);

    // the offer under the grid
    Image* offer = ui::MakeImage("levelUnlockAD_manager", s, At(0.5f, 0, 0, 120, 1000, 150), kCardColor,
                                 UiSprites::kRounded);
    auto* unlock = offer->gameObject()->AddComponent<LevelUnlock_AD>();
    m->levelUnlockAD_manager = unlock;
    Transform* o = offer->transform();
    unlock->infoField = Label("infoField", o, At(0, 0.5f, 300, 0, 540, 130), "", 34, Color::White(), true,
                              TextAnchor::MiddleLeft);
    PlacedButton("WatchAD", o, At(1, 0.5f, -190, 0, 320, 100), "WATCH AD", unlock, kGold,
                 "WatchAD_" + std::to_string(look.mode), look.mode);
    unlock->adNotAvailableInfo =
        Label("adNotAvailableInfo", o, At(0.5f, 1, 0, 30, 900, 40),
              "No video is ready right now. Try again soon.", 28, {1.0f, 0.75f, 0.4f, 1})
            ->gameObject();
    unlock->adNotAvailableInfo->AddComponent<PassingNotice>();
    unlock->adNotAvailableInfo->SetActive(false);

    // the confirmation over everything
    Transform* card = nullptr;
    GameObject* popUp = ui::Panel("levelUnlockPopUp", s, {820, 420}, &card);
    m->levelUnlockPopUp = popUp;
    m->levelUnlockInfoField =
        Label("levelUnlockInfoField", card, At(0.5f, 0.5f, 0, 70, 760, 120), "", 48, kGold, true);
    PanelButton("CloseUnlockPopUp", card, -100, "GREAT!", m, kGreen);
    return m;
}

// Builds the five mode screens on one panel, so they share its heading, background and back
// button. The selection component keeps a pointer to each and decides which is shown.
void BuildLevelSelectionPanel(Menu& menu, Transform* canvas, const std::shared_ptr<LevelsData_SO>& data) {
    GameObject* panel = OpenPanel("levelSelectionPanel", canvas);
    menu.levelSelectionPanel = panel;
    panel->AddComponent<Image>()->color = {0.03f, 0.05f, 0.09f, 0.82f}; // the grid reads over the showroom
    auto* selection = panel->AddComponent<LevelSelection>();
    menu.levelSelection = selection;
    Transform* p = panel->transform();
    Heading(p, "SELECT A LEVEL");
    BackButton("Show_ModePanel", p, menu);
    // The last number is the last valid index: a table of 31 entries gives 30. Converting to int
    // before subtracting makes an empty table give -1; an unsigned size would wrap round to a huge
    // number.
    const int beginnerLast = static_cast<int>(data->allLevelsInfo.size()) - 1;
    const int expertLast = static_cast<int>(data->allExpertLevelsInfo.size()) - 1;
    selection->uiManager_BM =
        BuildLevelScreen<BM_LevelButtonsUIManager>({"uiManager_BM", "BEGINNER", 0}, p, beginnerLast, data);
    selection->uiManager_EM =
        BuildLevelScreen<EM_LevelButtonsUIManager>({"uiManager_EM", "EXPERT", 1}, p, expertLast, data);
    // Reverse, like time trial and race below, takes its last level from the expert table, so
    // adding an expert level lengthens four screens at once.
    selection->uiManager_REM =
        BuildLevelScreen<REM_LevelButtonsUIManager>({"uiManager_REM", "REVERSE", 2}, p, expertLast, data);
    selection->uiManager_TTM =
        BuildLevelScreen<TTM_LevelButtonsUIManager>({"uiManager_TTM", "TIME TRIAL", 3}, p, expertLast, data);
    selection->uiManager_FMM =
        BuildLevelScreen<FMM_LevelButtonsUIManager>({"uiManager_FMM", "RACE", 4}, p, expertLast, data);
}

// What each store item's card shows: its title and its colour (its picture is drawn by StoreItemPicture).
struct StoreItemLook {
    const char* title;
    Color color;
};
constexpr StoreItemLook kStoreItems[RewardedStoreData_SO::kItemCount] = {
    {"NO ADS", kBlue},
    {"ALL LEVELS", kGreen},
    {"ALL CARS", {0.55f, 0.30f, 0.80f, 1}},
    {"EVERYTHING", kAmber}};

// The picture at the top of an item's card, drawn from the house pieces.
void StoreItemPicture(int item, Transform* card, const std::string& levelsText) {
    Image* well =
        ui::MakeImage("picture", card, At(0.5f, 1, 0, -120, 170, 170), {0, 0, 0, 0.25f}, UiSprites::kDisc);
    Transform* w = well->transform();
    switch (item) {
    case 0: // "AD", struck through
        Label("ad", w, At(0.5f, 0.5f, 0, 0, 150, 90), "AD", 72, Color::White(), true);
        ui::MakeImage("ring", w, At(0.5f, 0.5f, 0, 0, 150, 150), kRed, UiSprites::kRing);
        ui::MakeImage("strike", w, At(0.5f, 0.5f, 0, 0, 150, 14), kRed)
            ->transform()
            ->SetLocalEulerAngles({0, 0, 45});
        break;
    case 1: // the level grid's tiles and the levels they stand for
        for (int i = 0; i < 4; ++i)
            ui::MakeImage("tile", w, At(0.5f, 0.5f, i % 2 ? 32.0f : -32.0f, i < 2 ? 32.0f : -32.0f, 56, 56),
                          {1, 1, 1, 0.85f}, UiSprites::kCard);
        Label("levels", w, At(0.5f, 0.5f, 0, 0, 150, 90), levelsText, 30, kCardColor, true);
        break;
    case 2: // a car in a bay, seen from above
        ui::MakeImage("car", w, At(0.5f, 0.5f, 0, 0, 130, 130), Color::White(), UiSprites::kBayPicture);
        break;
    default: // a star
        ui::MakeImage("star", w, At(0.5f, 0.5f, 0, 0, 130, 130), kGold, UiSprites::kStar);
        break;
    }
}

// One item's card: the whole card is the button that asks for the item's advert.
RewardByAdButton* StoreItemButton(int item, Transform* row, std::shared_ptr<RewardedStoreData_SO> data,
                                  const std::string& levelsText) {
    const StoreItemLook& look = kStoreItems[item];
    const float x = -660.0f + 440.0f * static_cast<float>(item);
    Button* b = ui::MakeButton("all_RBA_Btns[" + std::to_string(item) + "]", row,
                               At(0.5f, 0.5f, x, 0, 400, 560), "", nullptr, "", {}, Color::White());
    b->GetComponent<Image>()->sprite = UiSprites::kCard;
    // the card's colour is the button's tint, so an earned item's card turns truly grey
    auto shade = [&](float f) { return Color{look.color.r * f, look.color.g * f, look.color.b * f, 1}; };
    b->colors.normalColor = look.color;
    b->colors.highlightedColor = shade(1.08f);
    b->colors.pressedColor = shade(0.8f);
    b->colors.disabledColor = kGrey;
    auto* button = b->gameObject()->AddComponent<RewardByAdButton>();
    button->itemID = item;
    button->rewardedStoreItemsData = std::move(data);
    b->onClick.AddOperation(button, "WatchAD");
    Transform* t = b->transform();
    StoreItemPicture(item, t, levelsText);
    Label("title", t, At(0.5f, 0.5f, 0, 10, 380, 70), look.title, 48, Color::White(), true);
    button->infoField =
        Label("infoField", t, At(0.5f, 0.5f, 0, -85, 392, 100), "", 26, {1, 1, 1, 0.92f}, true);
    button->infoField->wrap = false;
    Image* pill =
        ui::MakeImage("counter", t, At(0.5f, 0, 0, 70, 300, 80), {0, 0, 0, 0.3f}, UiSprites::kRounded);
    pill->raycastTarget = false;
    Label("caption", pill->transform(), At(0, 0.5f, 95, 0, 160, 60), "ADVERTS", 24, {1, 1, 1, 0.75f}, true);
    button->adCountField =
        Label("adCountField", pill->transform(), At(1, 0.5f, -75, 0, 130, 70), "0/5", 44, kGold, true);
    // the notice hangs under its card
    button->adNotAvailableInfo = NoAdvertNotice("adNotAvailableInfo", t, At(0.5f, 0, 0, -70, 620, 64));
    return button;
}

// The rewarded store: four items in a row, each earned by watching its adverts.
void BuildStorePanel(Menu& menu, Transform* canvas, const std::shared_ptr<LevelsData_SO>& levels) {
    GameObject* panel = OpenPanel("storePanel", canvas);
    menu.storePanel = panel;
    panel->AddComponent<Image>()->color = {0.03f, 0.05f, 0.09f, 0.82f};
    auto* store = panel->AddComponent<Store_Rewarded>();
    store->allLevelsData = levels;
    Transform* p = panel->transform();
    Heading(p, "STORE");
    BackButton("Show_MainPanel", p, menu);
    store->totalCoinsLabel = CoinBox("totalCoinsLabel", p);
    Label("tagline", p, At(0.5f, 1, 0, -205, 1400, 50), "Watch videos to earn these for good.", 36, kCaption);
    std::shared_ptr<RewardedStoreData_SO> data = LoadRewardedStoreData();
    GameObject* row = ui::MakeRect("items", p, At(0.5f, 0.5f, 0, -30, 1760, 560));
    // the levels item's picture counts the expert table's levels
    const std::string levelsText = "1-" + std::to_string(levels->allExpertLevelsInfo.size() - 1);
    for (int item = 0; item < RewardedStoreData_SO::kItemCount; ++item)
        store->all_RBA_Btns.push_back(StoreItemButton(item, row->transform(), data, levelsText));

    Transform* card = nullptr;
    store->popUpPanel = ui::Panel("popUpPanel", p, {820, 420}, &card);
    ui::MakeImage("star", card, At(0.5f, 1, 0, -80, 90, 90), kGold, UiSprites::kStar);
    store->resultTxt = Label("resultTxt", card, At(0.5f, 0.5f, 0, 20, 760, 140), "", 48, kGold, true);
    PanelButton("ClosePurchaseResultPopUp", card, -130, "GREAT!", store, kGreen);
}

// The privacy card: its text comes from the links file when the menu starts, and one button opens
// the full policy in the browser.
void BuildPolicyPanel(Menu& menu, Transform* canvas) {
    Transform* card = nullptr;
    menu.policyPanel = ui::Panel("policyPanel", canvas, {1100, 760}, &card);
    Label("title", card, At(0.5f, 1, 0, -80, 1000, 100), "PRIVACY", 72, Color::White(), true);
    // The text box spans from 110 below the card's middle to 230 above it, which stays clear of
    // the title, whose box ends at 250. A longer policy text needs both checked.
    menu.policyTextField =
        Label("policyTextField", card, At(0.5f, 0.5f, 0, 60, 960, 340), "", 34, {0.8f, 0.86f, 0.95f, 1});
    PanelButton("OpenPrivacyPage", card, -170, "READ THE POLICY", &menu, kBlue);
    PanelButton("Show_MainPanel", card, -290, "BACK", &menu, kGreen);
}

// Quitting takes a second press here, and staying uses the same operation as the other panels' way
// back to the main one.
void BuildQuitPanel(Menu& menu, Transform* canvas) {
    Transform* card = nullptr;
    menu.quitPanel = ui::Panel("quitPanel", canvas, {820, 520}, &card);
    Label("title", card, At(0.5f, 1, 0, -90, 760, 100), "LEAVING?", 76, Color::White(), true);
    Label("body", card, At(0.5f, 1, 0, -180, 760, 60), "Your progress is saved.", 36, kCaption);
    PanelButton("QuitApplication", card, -40, "QUIT", &menu, kRed);
    PanelButton("Show_MainPanel", card, -160, "STAY", &menu, kGreen);
}

// The match card: the player on the left, the rival on the right, the search's status underneath.
// While the search runs the rival's flag cycles through every country and the status beats.
void BuildMatchMakingPanel(Menu& menu, Transform* canvas) {
    Transform* card = nullptr;
    menu.matchMakingPanel = ui::Panel("matchMakingPanel", canvas, {1300, 720}, &card);
    // The manager sits on the panel's own object, and the fields below are the widgets it fills in
    // while the panel is up.
    auto* match = menu.matchMakingPanel->AddComponent<MatchMakingManager>();
    menu.matchMakingManager = match;
    // Collects texture names, not images; the names have to be registered before anything draws
    // them, which the scene builder does before it makes any panel.
    for (int i = 0; i < FlagTextures::kCount; ++i)
        match->allFlagSprites.push_back(FlagTextures::TextureName(i));
    Label("title", card, At(0.5f, 1, 0, -80, 1200, 100), "MATCHMAKING", 72, Color::White(), true);

    const float flagW = 300, flagH = 200;
    // The two wells mirror each other about the middle. Centred at 380 and 420 wide, their inner
    // edges are at 170, which leaves 70 between each and the 200 wide "VS" box.
    Image* playerWell =
        ui::MakeImage("playerSide", card, At(0.5f, 0.5f, -380, 20, 420, 400), kInset, UiSprites::kRounded);
    Transform* ps = playerWell->transform();
    Label("caption", ps, At(0.5f, 1, 0, -40, 400, 40), "YOU", 30, kCaption, true);
    match->playerFlag = ui::MakeImage("playerFlag", ps, At(0.5f, 0.5f, 0, 20, flagW, flagH));
    match->playerNameField =
        Label("playerNameField", ps, At(0.5f, 0, 0, 55, 400, 70), "Player1", 46, Color::White(), true);

    Label("versus", card, At(0.5f, 0.5f, 0, 20, 200, 120), "VS", 84, kGold, true);

    Image* rivalWell =
        ui::MakeImage("opponentSide", card, At(0.5f, 0.5f, 380, 20, 420, 400), kInset, UiSprites::kRounded);
    Transform* rs = rivalWell->transform();
    Label("caption", rs, At(0.5f, 1, 0, -40, 400, 40), "RIVAL", 30, kCaption, true);
    match->opponentFlag = ui::MakeImage("opponentFlag", rs, At(0.5f, 0.5f, 0, 20, flagW, flagH));
    // Made after the rival's flag and at the same place and size, so it covers that flag while it
    // is active; switching it off uncovers the rival's flag.
    Image* cycling = ui::MakeImage("flagIterateAnimObj", rs, At(0.5f, 0.5f, 0, 20, flagW, flagH));
    // The list must be filled before this line, or the cycle would be given no flags.
    cycling->gameObject()->AddComponent<FlagCycle>()->flags = match->allFlagSprites;
    // Gives the image a flag to show before the first change. Taking the first element needs a
    // list that is not empty, so the flag count must be at least one.
    cycling->sprite = match->allFlagSprites.front();
    match->flagIterateAnimObj = cycling->gameObject();
    match->opponentNameField =
        Label("opponentNameField", rs, At(0.5f, 0, 0, 55, 400, 70), "?", 46, Color::White(), true);

    match->statusText =
        Label("statusText", card, At(0.5f, 0, 0, 80, 1100, 70), "Searching for a rival...", 44, kGold, true);
    match->statusText->gameObject()->AddComponent<LabelPulse>();
}

// The first start's set-up panel, over every other panel; it is none of the menu's panels, so
// switching them leaves it up.
void BuildInitialQualityPanel(Menu& menu, Transform* canvas) {
    Transform* card = nullptr;
    menu.initialQualitySettingsPanel = ui::Panel("initialQualitySettingsPanel", canvas, {1000, 420}, &card);
    Label("title", card, At(0.5f, 1, 0, -80, 900, 100), "WELCOME!", 72, Color::White(), true);
    auto* initializer = menu.initialQualitySettingsPanel->AddComponent<QualitySettingsInitializer>();
    // The text starts blank and is the initializer's to write. The panel has no button, so the
    // player cannot close it and code has to.
    initializer->statusLabel = Label("statusText", card, At(0.5f, 0.5f, 0, -40, 920, 200), "", 36, kCaption);
}

void BuildMainMenuScene(Scene&) {
    // the garage puts the player's car on show as the menu starts
    std::vector<GameObject*> cars = ShowroomBuilder::Build();
    UiSprites::Register();
    FlagTextures::RegisterAll();
    LevelCatalogue catalogue = LevelsDataLoader::Load();
    auto data = std::make_shared<LevelsData_SO>(catalogue.data);

    auto* menu = GameObject::Create("mainMenuManager")->AddComponent<Menu>();
    menu->bgMusicObj = music::BuildMenuMusic();
    Canvas* canvas = ui::MakeCanvas("canvas_menu", 0);
    Transform* c = canvas->transform();
    // panels in the order of MainMenuUIPanel, so later ones draw over earlier ones
    BuildMainPanel(*menu, c);
    BuildShopPanel(*menu, c, std::move(cars));
    BuildModePanel(*menu, c, data);
    BuildLevelSelectionPanel(*menu, c, data);
    BuildStorePanel(*menu, c, data);
    menu->settingsPanel =
        BuildSettingsPanel(c, {false, "Keys: arrows or W A S D drive, G gear, C and V camera, Esc back", menu,
                               "Show_MainPanel"});
    BuildPolicyPanel(*menu, c);
    BuildQuitPanel(*menu, c);
    BuildMatchMakingPanel(*menu, c);
    menu->loadingBar = ui::LoadingScreen("loadingPanel", c, &menu->loadingPanel);
    BuildInitialQualityPanel(*menu, c);
}

} // namespace

// Stores the builder under the scene's name and builds nothing yet, so this has to run before the
// scene is first asked for by that name.
void RegisterMainMenuScene() {
    SceneManager::Register("2_MainMenu", BuildMainMenuScene);
}
