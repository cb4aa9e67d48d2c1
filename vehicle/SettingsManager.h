// The settings panel of the menu and of a run: sound and music volume, each with a slider and minus
// and plus buttons, and the choice between the steer buttons and the steering wheel. It lives beside
// the driving input because a run's panel switches the controls at once; the menu's panel only
// stores the choice for the next run.
#pragma once

#include "platform/engine/Behaviour.h"

class Slider;

class SettingsManager : public Behaviour {
    PARKYARD_BEHAVIOUR(SettingsManager)
public:
    bool isGamePlayScene = false; // true on a run's panel
    Slider* soundSlider = nullptr;
    Slider* musicSlider = nullptr;
    GameObject* selectionFrameArrow = nullptr; // around the steer-buttons choice
    GameObject* selectionFrameSteer = nullptr; // around the steering-wheel choice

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

    static void Describe(TypeBuilder<SettingsManager>& t);

private:
    // Moves `slider` one step and stores it through `update`.
    void Step(Slider* slider, float (*step)(float), void (SettingsManager::*update)());
};
