/*
 * Mirrors the stored settings into the panel's widgets and carries each change back to
 * ProgressStore, then on to the live sound, music or controls. The store is the meeting point: the
 * handling frames and the size label are redrawn from it after a write, so writing comes first in
 * those paths. Sliders and buttons share the same two update methods, which read the slider
 * itself. Widgets may be left unset, and their part is then skipped.
 */
#include "vehicle/SettingsManager.h"

#include "core/ProgressKeys.h"
#include "vehicle/BgMusicPlayers.h"
#include "vehicle/MobileInputManager.h"
#include "vehicle/OnScreenControlsLayout.h"
#include "vehicle/SettingsRules.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {
// Both sliders start here while the store holds no volume of their own.
constexpr float kDefaultVolume = 0.5f;
}

void SettingsManager::Start() {
    InitializeSettings();
}

void SettingsManager::InitializeSettings() {
    // without notifying: opening the panel must not write the store or touch the players
    if (soundSlider)
        soundSlider->SetValueWithoutNotify(ProgressStore::GetFloat(keys::GameSound, kDefaultVolume));
    if (musicSlider)
        musicSlider->SetValueWithoutNotify(ProgressStore::GetFloat(keys::GameMusic, kDefaultVolume));
    SetHandlingControlUI();
    SetControlsLayoutUI();
}

void SettingsManager::SetHandlingControlUI() {
    const int control = ProgressStore::GetInt(keys::CarHandleControl, 0);
    // Checked before either frame is touched, so that one of 0 and 1 always matches below; a 2
    // would otherwise switch both frames off.
    if (control != 0 && control != 1) {
        Log::Warning("SettingsManager: unknown control type " + std::to_string(control) + ", frames kept");
        return;
    }
    if (selectionFrameArrow) selectionFrameArrow->SetActive(control == 0);
    if (selectionFrameSteer) selectionFrameSteer->SetActive(control == 1);
}

void SettingsManager::OnSlide_Sound() {
    UpdateSoundPref();
}

void SettingsManager::OnSlide_Music() {
    UpdateMusicPref();
}

void SettingsManager::UpdateSoundPref() {
    if (!soundSlider) return;
    ProgressStore::SetFloat(keys::GameSound, soundSlider->value());
    // the slider is heard at once: every sound effect plays at this volume
    AudioSystem::mixer().SetEffectsVolume(soundSlider->value());
}

// SetVolume is handed no value, so the slider's position is stored before the player is told. The
// scene flag picks which of the two players is asked for, and that one may be absent.
void SettingsManager::UpdateMusicPref() {
    if (!musicSlider) return;
    ProgressStore::SetFloat(keys::GameMusic, musicSlider->value());
    // with no live player (a menu entered with the music at 0) the change is only stored
    BgMusicPlayer* player = isGamePlayScene ? static_cast<BgMusicPlayer*>(BgMusicGamePlay::Live())
                                            : static_cast<BgMusicPlayer*>(BgMusicManager::Live());
    if (player) player->SetVolume();
}

void SettingsManager::IncreaseSound() {
    Step(soundSlider, VolumeStepUp, &SettingsManager::UpdateSoundPref);
}

void SettingsManager::DecreaseSound() {
    Step(soundSlider, VolumeStepDown, &SettingsManager::UpdateSoundPref);
}

void SettingsManager::IncreaseMusic() {
    Step(musicSlider, VolumeStepUp, &SettingsManager::UpdateMusicPref);
}

void SettingsManager::DecreaseMusic() {
    Step(musicSlider, VolumeStepDown, &SettingsManager::UpdateMusicPref);
}

// `update` reads the volume back from the slider, so the slider has to move first. With the slider
// at 0.5, plus sets it to about 0.6, and UpdateSoundPref or UpdateMusicPref then stores and
// applies that.
void SettingsManager::Step(Slider* slider, float (*step)(float), void (SettingsManager::*update)()) {
    if (!slider) return;
    // the button stores once; the slider's own change report would store a second time
    slider->SetValueWithoutNotify(step(slider->value()));
    (this->*update)();
}

// The choice is stored before the frames are redrawn, since SetHandlingControlUI takes it from the
// store and not from `con`.
void SettingsManager::SelectCarHandlingControl(int con) {
    ProgressStore::SetInt(keys::CarHandleControl, con);
    SetHandlingControlUI();
    // a run switches its controls now; the menu's choice waits for the next run
    if (isGamePlayScene && MobileInputManager::instance) MobileInputManager::instance->SetMobileController();
}

void SettingsManager::SetControlsLayoutUI() {
    if (controlsScaleLabel) controlsScaleLabel->text = std::to_string(StoredControlsScale()) + "%";
    // Set without notifying, so showing the stored hand does not come back through
    // OnToggle_LeftHanded as a new choice.
    if (leftHandedToggle) leftHandedToggle->SetIsOnWithoutNotify(StoredLeftHanded());
}

void SettingsManager::IncreaseControlsScale() {
    StepControlsScale(1);
}

void SettingsManager::DecreaseControlsScale() {
    StepControlsScale(-1);
}

// `direction` is 1 for larger and -1 for smaller. The step starts from the stored size, not from
// the label, so it works with no label set; the label is then reread and shows what was really
// stored.
void SettingsManager::StepControlsScale(int direction) {
    ProgressStore::SetInt(keys::ControlsScale, ControlsScaleStep(StoredControlsScale(), direction));
    SetControlsLayoutUI();
    ApplyControlsLayout();
}

// Needs no redraw of the panel, unlike the size buttons: the toggle already shows its new state.
void SettingsManager::OnToggle_LeftHanded(bool isOn) {
    ProgressStore::SetInt(keys::ControlsLeftHanded, isOn ? 1 : 0);
    ApplyControlsLayout();
}

void SettingsManager::ApplyControlsLayout() const {
    // the menu has no controls on screen; its choice waits for the next run
    if (isGamePlayScene && OnScreenControlsLayout::instance) OnScreenControlsLayout::instance->Apply();
}

void SettingsManager::Describe(TypeBuilder<SettingsManager>& t) {
    t.Field("isGamePlayScene", &SettingsManager::isGamePlayScene);
    t.Op("InitializeSettings", &SettingsManager::InitializeSettings);
    t.Op("SetHandlingControlUI", &SettingsManager::SetHandlingControlUI);
    t.Op("OnSlide_Sound", &SettingsManager::OnSlide_Sound);
    t.Op("OnSlide_Music", &SettingsManager::OnSlide_Music);
    t.Op("UpdateSoundPref", &SettingsManager::UpdateSoundPref);
    t.Op("UpdateMusicPref", &SettingsManager::UpdateMusicPref);
    t.Op("IncreaseSound", &SettingsManager::IncreaseSound);
    t.Op("DecreaseSound", &SettingsManager::DecreaseSound);
    t.Op("IncreaseMusic", &SettingsManager::IncreaseMusic);
    t.Op("DecreaseMusic", &SettingsManager::DecreaseMusic);
    t.Op("SelectCarHandlingControl", &SettingsManager::SelectCarHandlingControl);
    t.Op("SetControlsLayoutUI", &SettingsManager::SetControlsLayoutUI);
    t.Op("IncreaseControlsScale", &SettingsManager::IncreaseControlsScale);
    t.Op("DecreaseControlsScale", &SettingsManager::DecreaseControlsScale);
    t.Op("OnToggle_LeftHanded", &SettingsManager::OnToggle_LeftHanded);
}

PARKYARD_REGISTER(SettingsManager);
