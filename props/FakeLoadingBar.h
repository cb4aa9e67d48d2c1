// The bar of the fake loading panel: it fills over the panel's few seconds each time the panel shows,
// so a restart or the next level reads as something loading.
#pragma once

#include "platform/engine/Behaviour.h"

class Image;

class FakeLoadingBar : public Behaviour {
    PARKYARD_BEHAVIOUR(FakeLoadingBar)
public:
    Image* bar = nullptr; // a filled image
    float seconds = 3.0f; // game time to fill

    void OnEnable() override;
    void Update() override;

private:
    float elapsed_ = 0.0f;
};
