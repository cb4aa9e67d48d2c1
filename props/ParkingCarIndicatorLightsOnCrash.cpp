// The parked car's alarm and its cool-down, run as a delayed call by name.
#include "props/ParkingCarIndicatorLightsOnCrash.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"

// A collision with an object tagged Player, while playSoundOnlyOnce is true, plays the clip,
// counts it and clears the flag. The call scheduled in the same step sets the flag again after the
// cool-down.
PARKYARD_REGISTER(ParkingCarIndicatorLightsOnCrash);

void ParkingCarIndicatorLightsOnCrash::Describe(TypeBuilder<ParkingCarIndicatorLightsOnCrash>& t) {
    t.Field("playSoundOnlyOnce", &ParkingCarIndicatorLightsOnCrash::playSoundOnlyOnce);
    t.Field("alarmsSounded", &ParkingCarIndicatorLightsOnCrash::alarmsSounded);
    t.Property("audioClipAlarmSound", [](const ParkingCarIndicatorLightsOnCrash& p) {
        return Value(p.audioClipAlarmSound ? p.audioClipAlarmSound->name() : std::string());
    });
    // OnCollisionEnter schedules the call under this same name, so change both strings together.
    t.Op("MethodChangingBoolToFalse", &ParkingCarIndicatorLightsOnCrash::MethodChangingBoolToFalse);
}

void ParkingCarIndicatorLightsOnCrash::MethodChangingBoolToFalse() {
    playSoundOnlyOnce = true;
}

void ParkingCarIndicatorLightsOnCrash::OnCollisionEnter(const Collision& collision) {
    const GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Player") || !playSoundOnlyOnce) return;
    Invoke("MethodChangingBoolToFalse", kCoolDownSeconds);
    auto* source = GetComponent<AudioSource>();
    // Without a source or a clip nothing is counted, yet the cool-down still runs.
    if (source && audioClipAlarmSound) {
        source->PlayOneShot(audioClipAlarmSound, 1.0f);
        ++alarmsSounded;
    }
    // Later hits now return early, so they don't prolong the quiet time.
    playSoundOnlyOnce = false;
}
