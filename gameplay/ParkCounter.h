// A ring that fills over a few seconds while its object is enabled and then reports a correct park;
// it stops reporting once the level is won.
#pragma once

#include "platform/engine/Behaviour.h"

class Image;

class ParkCounter : public Behaviour {
    PARKYARD_BEHAVIOUR(ParkCounter)
public:
    Image* counterRing = nullptr; // a filled image: counter / counterLimit
    float counter = 0.0f;         // seconds
    float counterLimit = 3.0f;    // seconds until the park counts

    void OnEnable() override;
    void Update() override;

    static void Describe(TypeBuilder<ParkCounter>& t);
};
