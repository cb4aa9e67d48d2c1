/*
 * Chooses a graphics quality from the device's memory while a panel shows timed status texts.
 * Start stores and applies the choice straight away; the later calls only change the text, then
 * close the panel and open the settings. The progress shown is therefore not tied to the work
 * itself.
 */
#include "menu/QualitySettingsInitializer.h"

#include "core/ProgressKeys.h"
#include "menu/MainMenuManager.h"
#include "vehicle/SettingsRules.h"

#include "platform/engine/GameObject.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/DeviceInfo.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Text.h"

void QualitySettingsInitializer::Start() {
    // Must precede SetInitialQualityLevel, which picks the memory class from this field.
    deviceRAM = DeviceInfo::SystemMemoryMB();
    UpdateStatus1();
    // All three delays count from Start, so "DONE!!!" stays up for one second before the panel
    // closes.
    Invoke("UpdateStatus2", 1.5f);
    Invoke("UpdateStatus3", 6.0f);
    Invoke("ClosePanel", 7.0f);
    SetInitialQualityLevel();
}

void QualitySettingsInitializer::UpdateStatus1() {
    Say("Setting Game Enviornment!");
}

void QualitySettingsInitializer::UpdateStatus2() {
    Say("Setting Graphics Quality As Per Your Device Specifications\nPlease Wait...");
}

void QualitySettingsInitializer::UpdateStatus3() {
    Say("DONE!!!");
}

void QualitySettingsInitializer::SetInitialQualityLevel() {
    const int option = MemoryClassOf(deviceRAM).firstRunOption;
    ProgressStore::SetInt(keys::GameGraphicsQuality, option);
    // The store keeps the option, while the engine gets the level ActualQualityLevel maps it to,
    // so the two numbers should not be interchanged.
    QualitySettings::SetQualityLevel(ActualQualityLevel(option));
}

void QualitySettingsInitializer::ClosePanel() {
    gameObject()->SetActive(false);
    menu::MainMenuManager* menu = menu::MainMenuManager::Instance();
    // The panel is already hidden by now, so it goes away even when there is no menu to show the
    // settings.
    if (!menu) return;
    // Set before the call below so that the flag is in place when the settings open.
    menu->showForceFully = true;
    menu->Show_SettingsPanel();
}

void QualitySettingsInitializer::Say(const char* status) {
    if (statusLabel) statusLabel->text = status;
}

void QualitySettingsInitializer::Describe(TypeBuilder<QualitySettingsInitializer>& t) {
    t.Field("deviceRAM", &QualitySettingsInitializer::deviceRAM);
    t.Op("UpdateStatus1", &QualitySettingsInitializer::UpdateStatus1);
    t.Op("UpdateStatus2", &QualitySettingsInitializer::UpdateStatus2);
    t.Op("UpdateStatus3", &QualitySettingsInitializer::UpdateStatus3);
    t.Op("SetInitialQualityLevel", &QualitySettingsInitializer::SetInitialQualityLevel);
    t.Op("ClosePanel", &QualitySettingsInitializer::ClosePanel);
}

PARKYARD_REGISTER(QualitySettingsInitializer);
