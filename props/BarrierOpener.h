// A barrier gate's trigger: a car entering it raises both arms, a car leaving it lowers them. Only the
// player's car and other moving cars count; with either arm's animator missing the gate stays put.
#pragma once

#include "platform/engine/Behaviour.h"

class Animator;

class BarrierOpener : public Behaviour {
    PARKYARD_BEHAVIOUR(BarrierOpener)
public:
    Animator* gbBarrier1 = nullptr; // the first arm's animator
    Animator* gbBarrier2 = nullptr; // the second arm's animator

    // "Player" or "Traffic": both arms get "boolBarrierOpen" on and "boolBarrierClose" off.
    void OnTriggerEnter(Collider& playerCar) override;
    // The same cars, leaving: both arms get "boolBarrierOpen" off and "boolBarrierClose" on.
    void OnTriggerExit(Collider& playerCar) override;

    static void Describe(TypeBuilder<BarrierOpener>& t);

private:
    void SetArms(const Collider& car, bool open);
};
