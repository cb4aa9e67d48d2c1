// Plays the countdown display's two animations, "FirstAppear" and "Alert", for the run controller.
#pragma once

#include "platform/engine/Behaviour.h"

class Animator;

// How the countdown display stands while it warns that time is running out.
struct CountdownAlertPose {
    float scale = 1.0f; // of the whole display
    float alarm = 0.0f; // 0: its usual colours; 1: fully in the alarm colour
    bool operator==(const CountdownAlertPose&) const = default;
};

// Seconds left on the clock at which the alert begins.
inline constexpr float kCountdownAlertSeconds = 5.0f;

// The display's pose with `secondsLeft` on the clock. At rest above the last five seconds. Within them
// it stays enlarged and tinted and pops each time the label turns to a new second. The label reads
// "0s" for the whole last second, so there the display stays fully in alarm and pops twice as often:
// the clock is plainly running out, not stuck.
CountdownAlertPose CountdownAlertPoseAt(float secondsLeft);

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
