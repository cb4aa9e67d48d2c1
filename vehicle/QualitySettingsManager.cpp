/*
 * Fills a drop-down with the quality options that fit the device's memory, then turns a pick into
 * an engine level. Start's order matters: the memory reading decides how many options are added,
 * and they must be in the list before the stored one is selected.
 */
#include "vehicle/QualitySettingsManager.h"

#include "core/ProgressKeys.h"
#include "vehicle/SettingsRules.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/DeviceInfo.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Dropdown.h"

void QualitySettingsManager::Start() {
    // Hidden before the stored option is selected, because that selection can reach
    // OnQualitySettingsChanged, which shows the panel again.
    if (applySettingsPanel) applySettingsPanel->SetActive(false);
    deviceRAM = DeviceInfo::SystemMemoryMB();
    PopulateQualityLevels();
    DisplayAppliedQualitySettings();
}

void QualitySettingsManager::PopulateQualityLevels() {
    const std::string optional[] = {option_high, option_veryHigh, option_ultra};
    // At most 3, the length of `optional`, so the loop stays in bounds; 3000 MB gives 2 and the
    // list becomes LOW, HIGH, VERY HIGH.
    const int offered = MemoryClassOf(deviceRAM).offeredOptions;
    for (int i = 0; i < offered; ++i)
        optionsList.push_back(optional[i]);
    if (!dropdownButton) {
        Log::Warning("QualitySettingsManager: no drop-down to fill");
        return;
    }
    dropdownButton->AddOptions(optionsList);
    dropdownButton->RefreshShownValue();
}

void QualitySettingsManager::DisplayAppliedQualitySettings() {
    if (dropdownButton) dropdownButton->SetValue(ProgressStore::GetInt(keys::GameGraphicsQuality, 0));
}

void QualitySettingsManager::OnQualitySettingsChanged(int val) {
    Log::Info("dropdownButton.value : " + std::to_string(val));
    const int level = ActualQualityLevel(val);
    // Engine levels are compared, not indices: with the engine at 4, option 2 ends here, with no
    // panel and no store write.
    if (level == QualitySettings::GetQualityLevel()) return;
    if (applySettingsPanel) applySettingsPanel->SetActive(true);
    // an index outside the table keeps the engine where it is, but is stored like any pick
    if (val >= 0 && val <= 3) QualitySettings::SetQualityLevel(level);
    ProgressStore::SetInt(keys::GameGraphicsQuality, val);
}

void QualitySettingsManager::Describe(TypeBuilder<QualitySettingsManager>& t) {
    t.Field("deviceRAM", &QualitySettingsManager::deviceRAM);
    t.Op("PopulateQualityLevels", &QualitySettingsManager::PopulateQualityLevels);
    t.Op("DisplayAppliedQualitySettings", &QualitySettingsManager::DisplayAppliedQualitySettings);
    t.Op("OnQualitySettingsChanged", &QualitySettingsManager::OnQualitySettingsChanged);
}

PARKYARD_REGISTER(QualitySettingsManager);
