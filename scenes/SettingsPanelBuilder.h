// The settings panel, one design for the menu and for a run: sound and music with minus, slider and
// plus, the control type choice, the on-screen controls' size and hand, the quality drop-down, the
// driving aids' switches, a line of keyboard help and a back button.
#pragma once

#include <string>

class Behaviour;
class GameObject;
class Transform;

struct SettingsPanelPlan {
    bool isGamePlayScene = false;
    std::string keyboardHelp;  // one line under the choices
    Behaviour* back = nullptr; // the controller whose operation the back button calls
    std::string backOperation;
};

// A hidden "settingsPanel" on `canvas`, carrying its SettingsManager, QualitySettingsManager and
// DrivingAidsSettings.
GameObject* BuildSettingsPanel(Transform* canvas, const SettingsPanelPlan& plan);
