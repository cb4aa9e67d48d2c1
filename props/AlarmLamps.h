// A parked car's indicator lamps blink for a few seconds each time its alarm sounds. Scene dressing:
// the alarm behaviour itself only plays the sound.
#pragma once

#include "platform/engine/Behaviour.h"

class ParkingCarIndicatorLightsOnCrash;

class AlarmLamps : public Behaviour {
    PARKYARD_BEHAVIOUR(AlarmLamps)
public:
    static constexpr float kFlashSeconds = 3.0f; // game seconds of blinking per alarm
    static constexpr float kBlinkPeriod = 0.4f;  // seconds per on-and-off

    ParkingCarIndicatorLightsOnCrash* alarm = nullptr; // whose alarms are followed
    GameObject* lamps = nullptr;                       // the lit lamps, shown while they blink on

    void Update() override;

private:
    int seen_ = 0;           // alarms already answered
    float flashLeft_ = 0.0f; // seconds of blinking still to go
};
