// The settings panel of the menu and of a run: sound and music volume, each with a slider and minus
// and plus buttons, and the choice between the steer buttons and the steering wheel. It lives beside
// the driving input because a run's panel switches the controls at once; the menu's panel only
// stores the choice for the next run.
#pragma once

#include "platform/engine/Behaviour.h"

class Slider;
class Text;
class Toggle;

class SettingsManager : public Behaviour {
    PARKYARD_BEHAVIOUR(SettingsManager)
public:
    bool isGamePlayScene = false; // true on a run's panel
    Slider* soundSlider = nullptr;
    Slider* musicSlider = nullptr;
    GameObject* selectionFrameArrow = nullptr; // around the steer-buttons choice
    GameObject* selectionFrameSteer = nullptr; // around the steering-wheel choice
    Text* controlsScaleLabel = nullptr;        // the on-screen controls' size, "100%"
    Toggle* leftHandedToggle = nullptr;        // pedals left, steering right

    void Start() override;

    // Sliders from "GAME_SOUND" and "GAME_MUSIC", then the control frames.
    void InitializeSettings();
    // Frames from "CAR_HANDLE_CONTROL": 0 buttons, 1 wheel; another value leaves them.
    void SetHandlingControlUI();
    void OnSlide_Sound();
    void OnSlide_Music();
    void UpdateSoundPref();
    void UpdateMusicPref();
    void IncreaseSound();
    void DecreaseSound();
    void IncreaseMusic();
    void DecreaseMusic();
    void SelectCarHandlingControl(int con);

    // The on-screen controls' size and hand: shown from the store, stepped and switched by the
    // panel's minus, plus and switch, and applied to a run's controls at once.
    void SetControlsLayoutUI();
    void IncreaseControlsScale();
    void DecreaseControlsScale();
    void OnToggle_LeftHanded(bool isOn);

    static void Describe(TypeBuilder<SettingsManager>& t);

private:
    // Moves `slider` one step and stores it through `update`.
    void Step(Slider* slider, float (*step)(float), void (SettingsManager::*update)());
    void StepControlsScale(int direction);
    // Stores nothing: a run lays out its controls again from the store.
    void ApplyControlsLayout() const;
};
