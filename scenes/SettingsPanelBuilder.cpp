/*
 * Builds the settings panel: one card with rows for sound and music volume, the type, size and
 * handedness of the driving controls, picture quality, driving aids and the ghost, closed by a
 * BACK button. Each row helper places its widgets at a height given by the caller, ties their
 * events to a settings behaviour by operation name, and hands that behaviour the widgets it has to
 * reach later. The four behaviours sit on the panel object while the widgets hang under its card.
 * SettingsManager has to be added first, because the volume and control rows take it as their
 * target.
 */
#include "scenes/SettingsPanelBuilder.h"

#include "ai/GhostSettings.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiSprites.h"
#include "vehicle/DrivingAidsSettings.h"
#include "vehicle/QualitySettingsManager.h"
#include "vehicle/SettingsManager.h"

#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"

namespace {

using ui::At;
using ui::Label;
using namespace ui::colors;

// A small rounded button named after the operation it calls.
void SmallButton(const std::string& operation, Transform* card, const ui::Place& place,
                 const std::string& label, SettingsManager* settings) {
    // The operation's name serves twice, as the object's name and as the call made on `settings`.
    // It is a plain string, so the compiler won't notice a misspelling or a renamed operation.
    ui::RoundButton(operation, card, place, label, settings, operation, kBlue);
}

// One volume row: caption, minus, a slider and plus; the buttons are named after their operations.
Slider* VolumeRow(Transform* card, float y, const std::string& caption, const std::string& name,
                  const std::string& what, SettingsManager* settings) {
    Label(name + "Caption", card, At(0.5f, 1, -375, y, 260, 70), caption, 36, kCaption, true,
          TextAnchor::MiddleLeft);
    // `what` is the stem of three operation names: "Sound" gives "DecreaseSound", "OnSlide_Sound"
    // and "IncreaseSound". A new row needs all three on the settings behaviour.
    SmallButton("Decrease" + what, card, At(0.5f, 1, -190, y, 90, 80), "-", settings);
    Image* track = ui::MakeImage(name, card, At(0.5f, 1, 90, y, 400, 24), kGrey, UiSprites::kRounded);
    // Fill and handle are both anchored to the track's left edge, and the fill starts with no
    // width; the slider receives their rects below.
    Image* fill =
        ui::MakeImage("Fill", track->transform(), At(0, 0.5f, 0, 0, 0, 24), kBlue, UiSprites::kRounded);
    Image* handle = ui::MakeImage("Handle", track->transform(), At(0, 0.5f, 0, 0, 48, 48), Color::White(),
                                  UiSprites::kDisc);
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill->gameObject()->GetComponent<RectTransform>();
    slider->handleRect = handle->gameObject()->GetComponent<RectTransform>();
    slider->onValueChanged.AddOperation(settings, "OnSlide_" + what);
    SmallButton("Increase" + what, card, At(0.5f, 1, 370, y, 90, 80), "+", settings);
    return slider;
}

// A control type button with its selection frame drawn behind it.
GameObject* ControlChoice(Transform* card, float x, float y, int control, const std::string& label,
                          const std::string& frameName, SettingsManager* settings) {
    // Made before the button so that it lies behind it. At 300 by 100 against 280 by 80, it shows
    // as a gold rim 10 units wide on every side.
    Image* frame = ui::MakeImage(frameName, card, At(0.5f, 1, x, y, 300, 100), kGold, UiSprites::kRounded);
    // Both choices call the same operation and differ in the number passed with it, 0 for BUTTONS
    // and 1 for WHEEL. The number is also added to the object's name, which keeps the two buttons
    // apart.
    ui::RoundButton("SelectCarHandlingControl_" + std::to_string(control), card, At(0.5f, 1, x, y, 280, 80),
                    label, settings, "SelectCarHandlingControl", kBlue, control);
    return frame->gameObject();
}

// The on-screen controls' row: their size with minus and plus either side of it, and the
// left-handed switch.
void ControlsLayoutRow(Transform* card, float y, SettingsManager* settings) {
    Label("controlsScaleCaption", card, At(0.5f, 1, -375, y, 260, 70), "SIZE", 36, kCaption, true,
          TextAnchor::MiddleLeft);
    SmallButton("DecreaseControlsScale", card, At(0.5f, 1, -190, y, 90, 80), "-", settings);
    // The settings behaviour keeps this label, as the size has no slider to show it; "100%" is
    // just the starting text.
    settings->controlsScaleLabel =
        Label("controlsScaleLabel", card, At(0.5f, 1, -75, y, 130, 70), "100%", 38, Color::White(), true);
    SmallButton("IncreaseControlsScale", card, At(0.5f, 1, 40, y, 90, 80), "+", settings);
    Label("leftHandedCaption", card, At(0.5f, 1, 235, y, 260, 70), "LEFT-HANDED", 32, kCaption, true,
          TextAnchor::MiddleRight);
    settings->leftHandedToggle = ui::Switch("leftHandedToggle", card, At(0.5f, 1, 445, y, 130, 66));
    settings->leftHandedToggle->onValueChanged.AddOperation(settings, "OnToggle_LeftHanded");
}

// The quality row: a dropdown put together from a box, a caption and an arrow, with the "APPLIED!"
// note to its right.
void QualityRow(Transform* card, float y, GameObject* panel) {
    Label("qualityCaption", card, At(0.5f, 1, -375, y, 260, 70), "QUALITY", 36, kCaption, true,
          TextAnchor::MiddleLeft);
    Image* box =
        ui::MakeImage("dropdownButton", card, At(0.5f, 1, 40, y, 400, 80), kBlue, UiSprites::kRounded);
    ui::Raise(box);
    auto* dropdown = box->gameObject()->AddComponent<Dropdown>();
    // Sits 20 units left of centre to make room for the arrow, and starts empty.
    dropdown->captionText = ui::MakeText("Label", box->transform(), At(0.5f, 0.5f, -20, 0, 320, 70), "", 34);
    dropdown->captionText->bold = true;
    Label("arrow", box->transform(), At(1, 0.5f, -45, 0, 50, 60), "\u25BC", 28, Color::White()); // it opens
    Text* applied =
        Label("applySettingsPanel", card, At(0.5f, 1, 380, y, 260, 70), "APPLIED!", 32, kGold, true);

    // This behaviour goes on the panel, not on the dropdown, and gets the note as a whole object
    // rather than as a text.
    auto* quality = panel->AddComponent<QualitySettingsManager>();
    quality->dropdownButton = dropdown;
    quality->applySettingsPanel = applied->gameObject();
    dropdown->onValueChanged.AddOperation(quality, "OnQualitySettingsChanged");
}

// The driving aids' row: a caption and a labelled switch for each aid.
void DrivingAidsRow(Transform* card, float y, GameObject* panel) {
    Label("aidsCaption", card, At(0.5f, 1, -375, y, 260, 70), "AIDS", 36, kCaption, true,
          TextAnchor::MiddleLeft);
    auto* aids = panel->AddComponent<DrivingAidsSettings>();
    struct Aid {
        const char* name;
        const char* label;
        // A pointer to member names the field that receives the switch, so one loop can fill three
        // different fields.
        Toggle* DrivingAidsSettings::*field;
        const char* operation;
    } row[] = {{"sensorsToggle", "SENSORS", &DrivingAidsSettings::sensorsToggle, "OnToggle_Sensors"},
               {"guidesToggle", "GUIDES", &DrivingAidsSettings::guidesToggle, "OnToggle_Guides"},
               {"cameraPullToggle", "CAMERA", &DrivingAidsSettings::cameraPullToggle, "OnToggle_CameraPull"}};
    // The centre of each aid's slot, moving 250 to the right per aid: -165, 85, 335. The caption
    // lies 25 left of it and the switch 95 right, so the last switch is centred on 430 and ends at
    // 478, inside the card's half width of 550.
    float x = -165;
    for (const Aid& aid : row) {
        Label(std::string(aid.name) + "Caption", card, At(0.5f, 1, x - 25, y, 130, 60), aid.label, 24,
              Color::White(), true, TextAnchor::MiddleRight);
        Toggle* toggle = ui::Switch(aid.name, card, At(0.5f, 1, x + 95, y, 96, 48));
        toggle->onValueChanged.AddOperation(aids, aid.operation);
        aids->*aid.field = toggle;
        x += 250;
    }
}

// The ghost's row: a caption and one switch, lined up with the aids' first switch.
void GhostRow(Transform* card, float y, GameObject* panel) {
    Label("ghostCaption", card, At(0.5f, 1, -375, y, 260, 70), "GHOST", 36, kCaption, true,
          TextAnchor::MiddleLeft);
    auto* ghost = panel->AddComponent<GhostSettings>();
    // -70 is the first aid's switch position, -165 + 95, written out by hand: if the aids' row
    // moves, this must move too.
    ghost->ghostToggle = ui::Switch("ghostToggle", card, At(0.5f, 1, -70, y, 96, 48));
    ghost->ghostToggle->onValueChanged.AddOperation(ghost, "OnToggle_Ghost");
}

} // namespace

// Returns the panel object, not the card. The plan supplies what differs between the scenes that
// use it: the gameplay flag, the keyboard help line, and the target and operation of BACK. Row
// heights are measured down from the card's top edge and chosen by hand, so an added row means
// shifting those below it.
GameObject* BuildSettingsPanel(Transform* canvas, const SettingsPanelPlan& plan) {
    Transform* card = nullptr;
    GameObject* panel = ui::Panel("settingsPanel", canvas, {1100, 1040}, &card);
    auto* settings = panel->AddComponent<SettingsManager>();
    settings->isGamePlayScene = plan.isGamePlayScene;

    Label("title", card, At(0.5f, 1, 0, -70, 1000, 100), "SETTINGS", 72, Color::White(), true);
    settings->soundSlider = VolumeRow(card, -170, "SOUND", "soundSlider", "Sound", settings);
    settings->musicSlider = VolumeRow(card, -270, "MUSIC", "musicSlider", "Music", settings);
    Label("controlCaption", card, At(0.5f, 1, -375, -380, 260, 70), "CONTROLS", 36, kCaption, true,
          TextAnchor::MiddleLeft);
    // The frames are kept by the settings behaviour, one per control type. Centred on -40 and 280
    // and 300 wide, they leave a gap of 20 between them.
    settings->selectionFrameArrow =
        ControlChoice(card, -40, -380, 0, "BUTTONS", "selectionFrameArrow", settings);
    settings->selectionFrameSteer =
        ControlChoice(card, 280, -380, 1, "WHEEL", "selectionFrameSteer", settings);
    ControlsLayoutRow(card, -480, settings);
    QualityRow(card, -585, panel);
    DrivingAidsRow(card, -685, panel);
    GhostRow(card, -770, panel);
    Label("keys", card, At(0.5f, 1, 0, -835, 1040, 50), plan.keyboardHelp, 24, {0.8f, 0.86f, 0.95f, 1});
    ui::PanelButton(plan.backOperation, card, -390, "BACK", plan.back, kGreen);
    return panel;
}
