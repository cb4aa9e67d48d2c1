// A parked car's alarm: a hit by the player's car sounds it once, and it stays quiet for the next six
// seconds whatever else hits it. Flashing lamps, where a car has them, are the scene's business.
#pragma once

#include "platform/engine/Behaviour.h"

class AudioClip;

class ParkingCarIndicatorLightsOnCrash : public Behaviour {
    PARKYARD_BEHAVIOUR(ParkingCarIndicatorLightsOnCrash)
public:
    static constexpr float kCoolDownSeconds = 6.0f; // quiet time after the alarm sounds, game seconds

    bool playSoundOnlyOnce = true;                  // the alarm may sound now
    const AudioClip* audioClipAlarmSound = nullptr; // played once, at full volume, on the car's audio source
    int alarmsSounded = 0; // times the alarm has gone off, for the lamps and for tools

    // Ready again: the cool-down is over.
    void MethodChangingBoolToFalse();

    // The player's car, while ready: sounds the alarm and starts the cool-down.
    void OnCollisionEnter(const Collision& collision) override;

    static void Describe(TypeBuilder<ParkingCarIndicatorLightsOnCrash>& t);
};
