// The graphics quality drop-down of the settings panel: it offers the levels the device's memory can
// carry and applies the one picked. The stored value is the option's index; the engine level behind
// it comes from ActualQualityLevel.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string>
#include <vector>

class Dropdown;

class QualitySettingsManager : public Behaviour {
    PARKYARD_BEHAVIOUR(QualitySettingsManager)
public:
    Dropdown* dropdownButton = nullptr;
    GameObject* applySettingsPanel = nullptr; // shown when a new level is applied
    std::string option_high = "HIGH";
    std::string option_veryHigh = "VERY HIGH";
    std::string option_ultra = "ULTRA";
    std::vector<std::string> optionsList{"LOW"}; // the base option first; the memory's options follow
    int deviceRAM = 0;                           // megabytes, read at start

    void Start() override;

    void PopulateQualityLevels();
    // Selects the stored option; the drop-down reports a change to OnQualitySettingsChanged.
    void DisplayAppliedQualitySettings();
    void OnQualitySettingsChanged(int val);

    static void Describe(TypeBuilder<QualitySettingsManager>& t);
};
