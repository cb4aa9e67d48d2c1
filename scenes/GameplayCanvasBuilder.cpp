// The gameplay canvases, laid out on the 1920 x 1080 reference: the run's labels along the top, the
// steer buttons bottom left, gear and pedals bottom right, and each modal panel as a card over a dimmed
// yard.
#include "scenes/GameplayCanvasBuilder.h"

#include "gameplay/CompletePanelView.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ParkCounter.h"
#include "gameplay/ParkingDirectionPointerManager.h"
#include "gameplay/ReplayView.h"
#include "gameplay/RevivePanelManager.h"
#include "gameplay/RunResults.h"
#include "gameplay/TimeCounterAnimationManager.h"
#include "gameplay/TutorialManager.h"
#include "props/FakeLoadingBar.h"
#include "scenes/SettingsPanelBuilder.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiSprites.h"
#include "vehicle/ButtonEventInput.h"
#include "vehicle/MobileInputManager.h"
#include "vehicle/OnScreenControlsLayout.h"
#include "vehicle/SteeringWheel.h"

#include "platform/engine/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UiFocus.h"

#include <cmath>
#include <string>

namespace {

using ui::At;
using ui::Label;
using ui::LoadingScreen;
using ui::Panel;
using ui::PanelButton;
using ui::Place;

using namespace ui::colors;

Image* Sprite(const std::string& name, Transform* parent, const Place& place, Color color,
              const char* sprite) {
    return ui::MakeImage(name, parent, place, color, sprite);
}

// A pedal or steer button: held, not clicked, so it reports presses and releases to the input manager.
GameObject* HeldButton(const std::string& name, Transform* parent, const Place& place, UIButtonType type,
                       const char* sprite, Color color, const std::string& label, int fontSize) {
    Image* img = Sprite(name, parent, place, color, sprite);
    GameObject* go = img->gameObject();
    go->AddComponent<EventTrigger>();
    go->AddComponent<ButtonEventInput>()->uIButtonType = type;
    Label("Text", go->transform(), At(0.5f, 0.5f, 0, 0, place.size.x, place.size.y), label, fontSize,
          Color::White(), true);
    return go;
}

// Scales `target` by `s` about its pivot.
void ScaleTo(Transform* target, float s) {
    target->SetLocalScale({s, s, 1.0f});
}

Color Mix(Color a, Color b, float k) {
    return {Mathf::Lerp(a.r, b.r, k), Mathf::Lerp(a.g, b.g, k), Mathf::Lerp(a.b, b.b, k),
            Mathf::Lerp(a.a, b.a, k)};
}

// The countdown's two clips: a pop into view, and the warning of the last seconds. The run asks for
// the warning on every frame of its window and each request starts the clip afresh, so its pose
// follows the clock itself rather than the clip's own time; it settles back at its end, as when a
// park stops the clock.
void CountdownAnimations(Animator& animator, Image* display) {
    Transform* box = display->transform();
    AnimationClip appear{"FirstAppear", 0.6f, false, [box](float t) {
                             // overshoots a little before it settles
                             float s = t < 0.6f ? Mathf::Lerp(0.2f, 1.15f, t / 0.6f)
                                                : Mathf::Lerp(1.15f, 1.0f, (t - 0.6f) / 0.4f);
                             ScaleTo(box, s);
                         }};
    AnimationClip alert{"Alert", kCountdownAlertSeconds, false, [display, box](float t) {
                            GamePlayManager* run = GamePlayManager::instance.Get();
                            CountdownAlertPose pose = run && t < 1.0f
                                                          ? CountdownAlertPoseAt(run->timeCounterInSecs)
                                                          : CountdownAlertPose{};
                            ScaleTo(box, pose.scale);
                            display->color = Mix(kHud, kAlarm, pose.alarm);
                        }};
    animator.OnTrigger("FirstAppear", appear);
    animator.OnTrigger("Alert", alert);
}

// The lit face of the gear button: a green D or a red R. The tutorial's picture of the button uses
// it too, so it shows the gear the car starts in the way the button does.
Image* GearFace(const std::string& name, Transform* button, GearState gear) {
    bool drive = gear == GearState::drive;
    Image* face =
        Sprite(name, button, At(0.5f, 0.5f, 0, 0, 120, 120), drive ? kGreen : kRed, UiSprites::kDisc);
    Label("Text", face->transform(), At(0.5f, 0.5f, 0, 0, 120, 120), drive ? "D" : "R", 64, Color::White(),
          true);
    face->raycastTarget = false; // the gear button below takes the finger
    return face;
}

void BuildPlayPanel(GamePlayManager& run, MobileInputManager& input, Transform* canvas) {
    GameObject* play = ui::MakeStretched("playPanel", canvas);
    // its arrow keys and Return drive the car, so the keyboard focus stays off its buttons
    play->AddComponent<NoKeyFocus>();
    Transform* p = play->transform();
    run.playPanel = play;

    // level, top left
    Image* levelBox = Sprite("levelBox", p, At(0, 1, 185, -80, 310, 130), kHud, UiSprites::kRounded);
    Label("caption", levelBox->transform(), At(0.5f, 1, 0, -30, 290, 40), "LEVEL", 28, kCaption, true);
    run.levelNumberLabel = Label("levelNumberLabel", levelBox->transform(), At(0.5f, 0, 0, 42, 290, 70), "1",
                                 48, Color::White(), true);
    run.levelNumberLabel->wrap = false; // "TUTORIAL" stays on one line

    // lives, under the level
    Image* livesBox = Sprite("livesBox", p, At(0, 1, 250, -200, 440, 84), kHud, UiSprites::kRounded);
    Transform* lb = livesBox->transform();
    Sprite("heart", lb, At(0, 0.5f, 50, 0, 56, 56), {0.95f, 0.25f, 0.3f, 1}, UiSprites::kHeart);
    run.livesLabel = Label("livesLabel", lb, At(0, 0.5f, 120, 0, 80, 60), "20", 40, Color::White(), true);
    Sprite("healthBarBack", lb, At(0, 0.5f, 290, 0, 240, 26), {0.15f, 0.15f, 0.18f, 1}, "");
    run.healthBar = Sprite("healthBar", lb, At(0, 0.5f, 290, 0, 236, 22), Color::Green(), "");
    run.healthBar->type = Image::Type::Filled;
    run.healthBar->fillMethod = Image::FillMethod::Horizontal;

    // countdown, top centre, shown only in time trials
    Image* clock = Sprite("timeCounterObjects", p, At(0.5f, 1, 0, -80, 340, 110), kHud, UiSprites::kRounded);
    run.timeCounterObjects = clock->gameObject();
    Sprite("clockIcon", clock->transform(), At(0, 0.5f, 48, 0, 56, 56), kGold, UiSprites::kRing);
    run.timeCounterLabel = Label("timeCounterLabel", clock->transform(), At(0.5f, 0.5f, 44, 0, 250, 90), "0s",
                                 54, Color::White(), true);
    auto* animator = clock->gameObject()->AddComponent<Animator>();
    CountdownAnimations(*animator, clock);
    // the manager schedules its clip while the play panel may still be hidden, so it stays outside it
    GameObject* animations = GameObject::Create("timeCounterAnimationManager");
    run.timeCounterAnimationManager = animations->AddComponent<TimeCounterAnimationManager>();
    run.timeCounterAnimationManager->mAnimator = animator;
    run.timeCounterObjects->SetActive(false);

    // distance to the spot, under the lives: the middle of the top edge is where the bay, its signs and
    // the name tag of the AI race usually stand in the view, so nothing of the panel sits there
    Image* distance = Sprite("distanceBox", p, At(0, 1, 150, -300, 240, 84), kHud, UiSprites::kRounded);
    Image* sign =
        Sprite("parkingSign", distance->transform(), At(0, 0.5f, 50, 0, 56, 56), kBlue, UiSprites::kCard);
    Label("Text", sign->transform(), At(0.5f, 0.5f, 0, 0, 56, 56), "P", 40, Color::White(), true);
    Text* distanceLabel = Label("distanceLabel", distance->transform(), At(0, 0.5f, 150, 0, 160, 60),
                                "Calculating!", 40, Color::White(), true);
    distanceLabel->wrap = false;
    if (run.parkingDirectionPointerManager) run.parkingDirectionPointerManager->distanceLabel = distanceLabel;

    // pause and views, top right
    Button* pause =
        ui::MakeButton("OnPause", p, At(1, 1, -90, -80, 110, 110), "II", &run, "OnPause", {}, kHud);
    pause->GetComponent<Image>()->sprite = UiSprites::kDisc;
    Button* previous = ui::MakeButton("SwitchCamera_Previous", p, At(1, 1, -250, -210, 150, 84), "< VIEW",
                                      &input, "SwitchCamera_Previous", {}, kHud);
    Button* next = ui::MakeButton("SwitchCamera_Next", p, At(1, 1, -90, -210, 150, 84), "VIEW >", &input,
                                  "SwitchCamera_Next", {}, kHud);
    for (Button* b : {previous, next})
        b->GetComponent<Image>()->sprite = UiSprites::kRounded;

    // the park arrow: lit while the car stands parked
    Image* parked =
        Sprite("parkArrowUI_obj", p, At(0.5f, 0.5f, 0, 170, 380, 120), kGreen, UiSprites::kRounded);
    Label("Text", parked->transform(), At(0.5f, 0.5f, 0, 0, 380, 120), "P  PARKED!", 56, Color::White(),
          true);
    run.parkArrowUI_obj = parked->gameObject();
    run.parkArrowUI_obj->SetActive(false);

    // the park counter: no rule switches it on, so it waits hidden
    GameObject* counterObj = ui::MakeRect("parkCounter", p, At(0.5f, 0.5f, 0, 0, 200, 200));
    auto* counter = counterObj->AddComponent<ParkCounter>();
    counter->counterRing = Sprite("counterRing", counterObj->transform(), At(0.5f, 0.5f, 0, 0, 200, 200),
                                  kGreen, UiSprites::kRing);
    counter->counterRing->type = Image::Type::Filled;
    counter->counterRing->fillMethod = Image::FillMethod::Radial360;
    run.parkCounter = counterObj;
    counterObj->SetActive(false);

    // steering, bottom left: two buttons, or the wheel
    run.steerLeftButton = HeldButton("steerLeftButton", p, At(0, 0, 170, 170, 210, 210),
                                     UIButtonType::leftSteer, UiSprites::kDisc, kHud, "<", 90);
    run.steerRightButton = HeldButton("steerRightButton", p, At(0, 0, 420, 170, 210, 210),
                                      UIButtonType::rightSteer, UiSprites::kDisc, kHud, ">", 90);
    Image* wheel = Sprite("steeringWheel", p, At(0, 0, 300, 220, 340, 340), {0.92f, 0.94f, 0.98f, 0.95f},
                          UiSprites::kSteeringWheel);
    wheel->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f}; // it turns about its hub
    wheel->gameObject()->AddComponent<CanvasGroup>();
    wheel->gameObject()->AddComponent<EventTrigger>();
    input.steeringWheel = wheel->gameObject()->AddComponent<SteeringWheel>();
    run.steeringWheel = wheel->gameObject();
    run.steeringWheel->SetActive(false);

    // gear and pedals, bottom right
    Button* gear =
        ui::MakeButton("ChangeGear", p, At(1, 0, -590, 150, 150, 150), "", &input, "ChangeGear", {}, kHud);
    gear->GetComponent<Image>()->sprite = UiSprites::kDisc;
    Image* d = GearFace("dImage", gear->transform(), GearState::drive);
    Image* r = GearFace("rImage", gear->transform(), GearState::reverse);
    r->gameObject()->SetActive(false);
    input.dImage = d->gameObject();
    input.rImage = r->gameObject();
    GameObject* brake = HeldButton("brakeButton", p, At(1, 0, -390, 160, 150, 225), UIButtonType::brake,
                                   UiSprites::kPedal, {0.78f, 0.20f, 0.16f, 0.92f}, "BRAKE", 30);
    GameObject* gas = HeldButton("gasButton", p, At(1, 0, -170, 185, 160, 270), UIButtonType::gas,
                                 UiSprites::kPedal, {0.18f, 0.62f, 0.28f, 0.92f}, "GAS", 36);

    // the player's size and hand for the driving controls
    auto* layout = play->AddComponent<OnScreenControlsLayout>();
    for (GameObject* control : {run.steeringWheel, gear->gameObject(), brake, gas})
        layout->controls.emplace_back(control->GetComponent<RectTransform>());
    layout->steerLeft = run.steerLeftButton->GetComponent<RectTransform>();
    layout->steerRight = run.steerRightButton->GetComponent<RectTransform>();
    play->SetActive(false);
}

void BuildPausePanel(GamePlayManager& run, Transform* canvas) {
    Transform* card = nullptr;
    run.pausePanel = Panel("pausePanel", canvas, {760, 700}, &card);
    Label("title", card, At(0.5f, 1, 0, -80, 700, 100), "PAUSED", 84, Color::White(), true);
    run.levelNumberLabel_pp =
        Label("levelNumberLabel_pp", card, At(0.5f, 1, 0, -160, 700, 60), "LEVEL 1", 42, kGold, true);
    PanelButton("OnResume", card, 90, "RESUME", &run, kGreen);
    PanelButton("Show_SettingsPanel", card, -20, "SETTINGS", &run, kGrey);
    PanelButton("RestartLevelWithLoading", card, -130, "RESTART", &run);
    PanelButton("LoadMainMenu", card, -240, "MENU", &run, kGrey);
}

void BuildRevivePanel(GamePlayManager& run, Transform* canvas) {
    Transform* card = nullptr;
    GameObject* panel = Panel("revivePanel", canvas, {820, 720}, &card);
    run.revivePanel = panel;
    auto* revive = panel->AddComponent<RevivePanelManager>();
    run.revivePanelManager = revive;
    Label("title", card, At(0.5f, 1, 0, -80, 760, 100), "CONTINUE?", 80, Color::White(), true);
    revive->reasonText =
        Label("reasonText", card, At(0.5f, 1, 0, -165, 760, 60), "Your car crashed!", 42, kGold, true);

    GameObject* options = ui::MakeRect("reviveOptionsPanel", card, At(0.5f, 0.5f, 0, 0, 760, 300));
    revive->reviveOptionsPanel = options;
    Transform* o = options->transform();
    revive->throughCoinsBtn = PanelButton("OnReviveOpted_throughCoins", o, 95,
                                          "REVIVE FOR " + std::to_string(revive->priceInCoins) + " COINS",
                                          revive, kGreen, 560, "throughCoinsBtn");
    revive->insuffImageLabel = Label("insuffImageLabel", o, At(0.5f, 0.5f, 0, 28, 560, 34),
                                     "Not enough coins", 28, {1.0f, 0.45f, 0.4f, 1}, true)
                                   ->gameObject();
    PanelButton("OnReviveOpted_throughAD", o, -45, "WATCH A VIDEO", revive, kBlue, 560);
    revive->adNotAvailableInfo =
        Label("adNotAvailableInfo", o, At(0.5f, 0.5f, 0, -115, 700, 40),
              "No video is ready right now. Try again soon.", 28, {1.0f, 0.75f, 0.4f, 1})
            ->gameObject();
    revive->adNotAvailableInfo->SetActive(false);

    GameObject* cont = ui::MakeRect("continuePanel", card, At(0.5f, 0.5f, 0, 0, 760, 300));
    revive->continuePanel = cont;
    Label("paid", cont->transform(), At(0.5f, 0.5f, 0, 90, 700, 60), "Ready to go again!", 40,
          Color::White());
    PanelButton("OnSuccessfullRevival", cont->transform(), -20, "CONTINUE", revive, kGreen, 560);
    cont->SetActive(false);

    PanelButton("CancelRevive", card, -270, "NO THANKS", revive, kGrey);
}

// Moves every child of `card` made so far `dx` units across: room for a column beside them.
void ShiftChildren(Transform* card, float dx) {
    for (int i = 0; i < card->childCount(); ++i)
        if (auto* rt = card->GetChild(i)->gameObject()->GetComponent<RectTransform>())
            rt->anchoredPosition.x += dx;
}

void BuildFailPanel(GamePlayManager& run, Transform* canvas, RunResults& results, ReplayView* replay) {
    Transform* card = nullptr;
    run.failPanel = Panel("failPanel", canvas, {1400, replay ? 820.0f : 700.0f}, &card);
    run.failTitle =
        Label("failTitle", card, At(0.5f, 1, 0, -85, 700, 110), "FAIL", 88, {1.0f, 0.35f, 0.3f, 1}, true);
    run.levelNumberLabel_fp =
        Label("levelNumberLabel_fp", card, At(0.5f, 1, 0, -170, 700, 60), "LEVEL 1", 42, kGold, true);
    PanelButton("Show_RevivePanelForFailure", card, 60, "CONTINUE", &run, kGreen);
    PanelButton("RestartLevelWithLoading", card, -60, "RESTART", &run);
    PanelButton("LoadMainMenu", card, -180, "MENU", &run, kGrey);
    if (replay) PanelButton("OpenReplay", card, -300, "REPLAY", replay, kAmber);
    ShiftChildren(card, -320);

    // the yard from above, with a red mark where the car hit
    Label("mapCaption", card, At(0.5f, 1, 330, -55, 600, 40), "WHERE YOU HIT", 28, kCaption, true);
    Image* well =
        Sprite("contactMapWell", card, At(0.5f, 0.5f, 330, -25, 600, 580), kInset, UiSprites::kCard);
    GameObject* map = ui::MakeRect("contactMap", well->transform(), At(0.5f, 0.5f, 0, 0, 580, 560));
    results.contactMap = map->GetComponent<RectTransform>();
    results.dotSprite = UiSprites::kDisc;
}

// One half of the complete panel's coin well: a caption over a coin and a figure.
Text* CoinFigure(const std::string& name, Transform* well, float x, const std::string& caption,
                 const std::string& figure, Color color) {
    Label("caption", well, At(0.5f, 1, x, -30, 320, 36), caption, 26, kCaption, true);
    ui::Coin(well, At(0.5f, 0, x - 95, 45, 50, 50));
    Text* value =
        Label(name, well, At(0.5f, 0, x + 45, 45, 220, 64), figure, 50, color, true, TextAnchor::MiddleLeft);
    value->wrap = false; // a long balance runs on rather than breaking under itself
    return value;
}

// One line of the complete panel's results: a caption at the left and its figure at the right.
Text* ResultFigure(const std::string& name, Transform* well, float y, const std::string& caption) {
    Label("caption", well, At(0.5f, 1, -95, y, 240, 50), caption, 28, kCaption, true, TextAnchor::MiddleLeft);
    return Label(name, well, At(0.5f, 1, 115, y, 200, 50), "-", 40, Color::White(), true,
                 TextAnchor::MiddleRight);
}

void BuildResultsColumn(Transform* card, RunResults& results) {
    for (size_t i = 0; i < results.resultStars.size(); ++i)
        results.resultStars[i] =
            Sprite("resultStars[" + std::to_string(i) + "]", card,
                   At(0.5f, 1, 350 + 120 * (static_cast<float>(i) - 1), i == 1 ? -120 : -135, 110, 110),
                   StarColor(false), UiSprites::kStar);
    Image* well = Sprite("resultsWell", card, At(0.5f, 1, 350, -420, 460, 330), kInset, UiSprites::kRounded);
    Transform* w = well->transform();
    results.headingErrorLabel = ResultFigure("headingErrorLabel", w, -45, "HEADING");
    results.centreDistanceLabel = ResultFigure("centreDistanceLabel", w, -120, "FROM CENTRE");
    results.runTimeLabel = ResultFigure("runTimeLabel", w, -195, "TIME");
    results.hurdleContactsLabel = ResultFigure("hurdleContactsLabel", w, -270, "CONTACTS");
    results.bestStarsLabel =
        Label("bestStarsLabel", card, At(0.5f, 1, 350, -625, 460, 50), "", 32, kGold, true);
}

void BuildCompletePanel(GamePlayManager& run, Transform* canvas, RunResults& results, ReplayView* replay) {
    const float cardHeight = replay ? 850.0f : 740.0f;
    Transform* card = nullptr;
    run.completePanel = Panel("completePanel", canvas, {1500, cardHeight}, &card);
    Label("title", card, At(0.5f, 1, 0, -80, 860, 100), "LEVEL COMPLETE!", 76, kGold, true);
    run.levelNumberLabel_cp = Label("levelNumberLabel_cp", card, At(0.5f, 1, 0, -152, 860, 54), "LEVEL 1", 42,
                                    Color::White(), true);

    // what this level paid, and what the player has now
    Image* well = Sprite("coinsWell", card, At(0.5f, 1, 0, -262, 740, 136), kInset, UiSprites::kRounded);
    Transform* w = well->transform();
    CoinFigure("reward", w, -185, "REWARD", "+100", kGold);
    Sprite("divider", w, At(0.5f, 0.5f, 0, 0, 3, 96), {1, 1, 1, 0.18f}, "");
    Text* total = CoinFigure("coinsTotalLabel", w, 185, "YOUR COINS", "0", Color::White());

    run.modeUnlockText =
        Label("modeUnlockText", card, At(0.5f, 1, 0, -395, 840, 110), "", 30, {0.7f, 1.0f, 0.75f, 1}, true);
    GameObject* buttons = ui::MakeRect("buttons", card, At(0.5f, 1, 0, -410, 460, 0));
    Transform* b = buttons->transform();
    PanelButton("StartNextLevel", b, 0, "NEXT", &run, kGreen);
    PanelButton("RestartLevelWithLoading", b, -110, "RESTART", &run);
    PanelButton("LoadMainMenu", b, -220, "MENU", &run, kGrey);
    if (replay) PanelButton("OpenReplay", b, -330, "REPLAY", replay, kAmber);
    ShiftChildren(card, -300);
    BuildResultsColumn(card, results);

    auto* view = run.completePanel->AddComponent<CompletePanelView>();
    view->coinsTotalLabel = total;
    view->modeUnlockText = run.modeUnlockText;
    view->card = card->gameObject()->GetComponent<RectTransform>();
    view->buttons = buttons->GetComponent<RectTransform>();
    view->cardHeight = cardHeight;
    view->buttonsY = -410;
}

// The replay's bar along the bottom of the screen, over the yard without dimming it: the time, play
// and pause, the three speeds, the view and the way back.
void BuildReplayPanel(ReplayView& replay, Transform* canvas) {
    GameObject* panel = ui::MakeStretched("replayPanel", canvas);
    replay.replayPanel = panel;
    Transform* p = panel->transform();
    Label("replayTitle", p, At(0.5f, 1, 0, -70, 700, 90), "REPLAY", 64, kGold, true);
    Image* bar = Sprite("replayBar", p, At(0.5f, 0, 0, 110, 1500, 150), kCardColor, UiSprites::kRounded);
    Transform* b = bar->transform();
    replay.replayTimeLabel =
        Label("replayTimeLabel", b, At(0, 0.5f, 150, 0, 240, 70), "0.0 / 0.0 s", 34, Color::White(), true);
    replay.replayPlayLabel = ui::RoundButton("ToggleReplayPlay", b, At(0, 0.5f, 400, 0, 200, 96), "PAUSE",
                                             &replay, "ToggleReplayPlay", kGreen)
                                 ->transform()
                                 ->Find("Text")
                                 ->gameObject()
                                 ->GetComponent<Text>();
    const float speeds[3] = {0.5f, 1.0f, 2.0f};
    const char* names[3] = {"0.5x", "1x", "2x"};
    for (int i = 0; i < 3; ++i)
        ui::RoundButton("SetReplaySpeed[" + std::to_string(i) + "]", b,
                        At(0, 0.5f, 590 + 150.0f * i, 0, 130, 96), names[i], &replay, "SetReplaySpeed", kBlue,
                        Value(speeds[i]));
    replay.replaySpeedLabel =
        Label("replaySpeedLabel", b, At(0, 0.5f, 1035, 0, 100, 70), "1x", 34, kGold, true);
    replay.replayViewLabel = ui::RoundButton("ToggleReplayView", b, At(0, 0.5f, 1195, 0, 200, 96), "FOLLOW",
                                             &replay, "ToggleReplayView", kGrey)
                                 ->transform()
                                 ->Find("Text")
                                 ->gameObject()
                                 ->GetComponent<Text>();
    ui::RoundButton("CloseReplay", b, At(1, 0.5f, -85, 0, 130, 96), "X", &replay, "CloseReplay", kRed);
    panel->SetActive(false);
}

} // namespace

void GameplayCanvasBuilder::BuildMainCanvas(GamePlayManager& run, MobileInputManager& input,
                                            ReplayView* replay) {
    UiSprites::Register();
    Canvas* canvas = ui::MakeCanvas("canvas_main", 0);
    run.canvas_main = canvas->gameObject();
    Transform* c = canvas->transform();
    // panels in the order of GameplayUIPanel, so later ones draw over earlier ones
    BuildPlayPanel(run, input, c);
    BuildPausePanel(run, c);
    BuildRevivePanel(run, c);
    auto* results = run.gameObject()->AddComponent<RunResults>();
    results->run = &run;
    BuildFailPanel(run, c, *results, replay);
    BuildCompletePanel(run, c, *results, replay);
    if (replay) BuildReplayPanel(*replay, c);
    run.settingsPanel = BuildSettingsPanel(
        c, {true, "Keys: arrows or W A S D drive, G gear, C and V camera, Esc pause and resume", &run,
            "OnResume"});
    run.loadingBar = LoadingScreen("loadingPanel", c, &run.loadingPanel);
    GameObject* fake = nullptr;
    Image* fakeBar = LoadingScreen("fake_loadingPanel", c, &fake);
    fakeBar->gameObject()->name = "fakeLoadingBar";
    fake->AddComponent<FakeLoadingBar>()->bar = fakeBar;
    run.fake_loadingPanel = fake;
}

SensorBars GameplayCanvasBuilder::BuildSensorBars(GamePlayManager& run) {
    SensorBars bars;
    Image* box = Sprite("sensorBars", run.playPanel->transform(), At(0, 1, 150, -405, 240, 104), kHud,
                        UiSprites::kRounded);
    bars.group = box->gameObject();
    Transform* b = box->transform();
    auto row = [b](const std::string& name, const std::string& caption, float y) {
        Label(name + "Caption", b, At(0, 0.5f, 56, y, 100, 36), caption, 22, kCaption, true)->wrap = false;
        Sprite(name + "Track", b, At(0, 0.5f, 165, y, 120, 20), kInset, UiSprites::kRounded);
        Image* fill = Sprite(name, b, At(0, 0.5f, 165, y, 116, 16), kGreen, UiSprites::kRounded);
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->SetFillAmount(0.0f);
        return fill;
    };
    bars.front = row("frontSensorBar", "FRONT", 24);
    bars.rear = row("rearSensorBar", "REAR", -24);
    bars.levelColors = {kGreen, kGreen, kGold, kAmber, kRed};
    bars.group->SetActive(false);
    return bars;
}

namespace {

// One step of the tutorial: a layer over the whole canvas holding a card with a line or two of text,
// placed near what it explains, and any pictures of the controls it is about.
GameObject* Step(int index, Transform* canvas, const Place& card, const std::string& text,
                 float textInset = 0) {
    GameObject* step = ui::MakeStretched("allTutorialObjects[" + std::to_string(index) + "]", canvas);
    Image* back = Sprite("card", step->transform(), card, kCardColor, UiSprites::kCard);
    Label("Text", back->transform(),
          At(0.5f, 0.5f, textInset * 0.5f, 0, card.size.x - 40 - textInset, card.size.y - 20), text, 32,
          Color::White(), true);
    return step;
}

// A picture of a control where the real one sits on the play panel, with a pointer above it.
Image* Mock(const std::string& name, GameObject* step, const Place& place, const char* sprite, Color color,
            const std::string& label, int fontSize) {
    Image* img = Sprite(name, step->transform(), place, color, sprite);
    img->raycastTarget = false;
    if (!label.empty())
        Label("Text", img->transform(), At(0.5f, 0.5f, 0, 0, place.size.x, place.size.y), label, fontSize,
              Color::White(), true);
    Label("pointer", img->transform(), At(0.5f, 1, 0, 40, 80, 70), "v", 60, kGold, true);
    return img;
}

} // namespace

void GameplayCanvasBuilder::BuildTutorialCanvas(GamePlayManager& run) {
    Canvas* canvas = ui::MakeCanvas("canvas_tutorial", 10);
    run.canvas_tutorial = canvas->gameObject();
    Transform* c = canvas->transform();
    auto* tutorial = canvas->gameObject()->AddComponent<TutorialManager>();
    GameObject* dim = ui::MakeStretched("dim", c);
    dim->AddComponent<Image>()->color = {0, 0, 0, 0.35f};
    Label("heading", c, At(0.5f, 1, 0, -70, 1000, 90), "HOW TO PARK", 64, kGold, true);

    std::vector<GameObject*>& steps = tutorial->allTutorialObjects;
    // Each step sits near what it explains, so all eight can stand together before the last press.
    // 0: the goal, with a picture of a car in its bay
    GameObject* goal = Step(
        0, c, At(0.5f, 1, 0, -260, 700, 230),
        "Drive into the glowing bay and line up with it: you win as soon as the car sits in it, straight.",
        230);
    Sprite("picture", goal->transform()->GetChild(0), At(0, 0.5f, 125, 0, 170, 212), Color::White(),
           UiSprites::kBayPicture);
    steps.push_back(goal);

    // 1: the pedals, drawn where they sit on the play panel
    GameObject* pedals = Step(1, c, At(1, 0, -280, 475, 520, 140),
                              "Hold GAS to drive and BRAKE to stop.\n(keys: Up or W, Down or S)");
    Mock("brakePicture", pedals, At(1, 0, -390, 160, 150, 225), UiSprites::kPedal,
         {0.78f, 0.20f, 0.16f, 0.92f}, "BRAKE", 30);
    Mock("gasPicture", pedals, At(1, 0, -170, 185, 160, 270), UiSprites::kPedal, {0.18f, 0.62f, 0.28f, 0.92f},
         "GAS", 36);
    steps.push_back(pedals);

    // 2 and 3: steering left, then right
    GameObject* left =
        Step(2, c, At(0, 0, 300, 475, 560, 140), "Hold the arrows to steer.\n(keys: Left or A, Right or D)");
    Mock("leftPicture", left, At(0, 0, 170, 170, 210, 210), UiSprites::kDisc, kHud, "<", 90);
    steps.push_back(left);
    GameObject* right = ui::MakeStretched("allTutorialObjects[3]", c);
    Mock("rightPicture", right, At(0, 0, 420, 170, 210, 210), UiSprites::kDisc, kHud, ">", 90);
    steps.push_back(right);

    // 4 and 5: the gear, then the camera views
    GameObject* gear =
        Step(4, c, At(1, 0, -760, 360, 400, 140), "Tap D / R to drive forwards or backwards. (key: G)");
    // the tutorial runs on a beginner level, which starts in drive
    Image* gearPicture =
        Mock("gearPicture", gear, At(1, 0, -590, 150, 150, 150), UiSprites::kDisc, kHud, "", 64);
    GearFace("face", gearPicture->transform(), GearState::drive);
    steps.push_back(gear);
    GameObject* views = Step(5, c, At(1, 1, -330, -330, 560, 140),
                             "Change the view here, or drag across the yard. (keys: C, V)");
    Mock("viewPicture", views, At(1, 1, -170, -210, 310, 84), UiSprites::kRounded, kHud, "< VIEW    VIEW >",
         30);
    steps.push_back(views);

    // 6: lives, drawn where the lives bar sits
    GameObject* lives = Step(6, c, At(0, 1, 320, -330, 580, 140),
                             "Every bump costs a life; the bar shows how many are left.");
    Image* bar =
        Sprite("livesPicture", lives->transform(), At(0, 1, 250, -200, 440, 84), kHud, UiSprites::kRounded);
    Sprite("heart", bar->transform(), At(0, 0.5f, 50, 0, 56, 56), {0.95f, 0.25f, 0.3f, 1}, UiSprites::kHeart);
    Sprite("bar", bar->transform(), At(0, 0.5f, 290, 0, 236, 22), Color::Green(), "");
    steps.push_back(lives);

    // 7: go
    steps.push_back(Step(7, c, At(0.5f, 0.5f, 0, -20, 700, 100), "Take it slowly. Press NEXT to start!"));

    Button* next = ui::MakeButton("OnNextButtonClick", c, At(0.5f, 0, 0, 110, 420, 110), "NEXT >", tutorial,
                                  "OnNextButtonClick", {}, kGreen);
    next->GetComponent<Image>()->sprite = UiSprites::kRounded;
    canvas->gameObject()->SetActive(false);
}
