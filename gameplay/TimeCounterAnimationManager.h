// Plays the countdown display's two animations, "FirstAppear" and "Alert", for the run controller.
#pragma once

#include "platform/engine/Behaviour.h"

class Animator;

class TimeCounterAnimationManager : public Behaviour {
    PARKYARD_BEHAVIOUR(TimeCounterAnimationManager)
public:
    Animator* mAnimator = nullptr; // the countdown display's animator

    // Schedules PFA 1 s of game time later.
    void PlayFirstAppearAnim();
    // Sets the "FirstAppear" trigger afresh.
    void PFA();
    // Sets the "Alert" trigger afresh.
    void PlayAlertAnim();

    static void Describe(TypeBuilder<TimeCounterAnimationManager>& t);

private:
    void FireTrigger(const char* trigger);
};
