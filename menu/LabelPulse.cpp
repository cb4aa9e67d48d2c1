#include "menu/LabelPulse.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <cmath>

void LabelPulse::Update() {
    // unscaled, so the beat goes on under a modal panel that stops the game's clock
    float phase = std::fmod(Time::unscaledTime(), period) / period;
    float s = 1.0f + amount * 0.5f * (1.0f - std::cos(phase * 6.2831853f));
    transform()->SetLocalScale({s, s, 1.0f});
}

void LabelPulse::OnDisable() {
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

PARKYARD_REGISTER(LabelPulse);
