// The first start of the game: a short set-up panel over the menu that picks the graphics quality
// the device's memory can carry, tells the player so in three steps, and then opens the settings so
// the choice is seen.
#pragma once

#include "platform/engine/Behaviour.h"

class Text;

class QualitySettingsInitializer : public Behaviour {
    PARKYARD_BEHAVIOUR(QualitySettingsInitializer)
public:
    Text* statusLabel = nullptr;
    int deviceRAM = 0; // megabytes, read at start

    void Start() override;

    void UpdateStatus1();
    void UpdateStatus2();
    void UpdateStatus3();
    // Stores the memory class's option and sets its engine level.
    void SetInitialQualityLevel();
    // Hides the panel and lands the player on the settings, without the adverts they would bring.
    void ClosePanel();

    static void Describe(TypeBuilder<QualitySettingsInitializer>& t);

private:
    void Say(const char* status);
};
