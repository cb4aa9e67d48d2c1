// Blinking follows the alarm's count, so a sound the cool-down swallowed starts no blinking either.
#include "props/AlarmLamps.h"

#include "props/ParkingCarIndicatorLightsOnCrash.h"

#include "platform/engine/Time.h"

#include <cmath>

PARKYARD_REGISTER(AlarmLamps);

void AlarmLamps::Update() {
    if (!alarm || !lamps) return;
    if (alarm->alarmsSounded != seen_) {
        seen_ = alarm->alarmsSounded;
        flashLeft_ = kFlashSeconds;
    }
    if (flashLeft_ <= 0.0f) return;
    flashLeft_ = std::max(0.0f, flashLeft_ - Time::deltaTime());
    float phase = std::fmod(kFlashSeconds - flashLeft_, kBlinkPeriod);
    lamps->SetActive(flashLeft_ > 0.0f && phase < kBlinkPeriod * 0.5f);
}
