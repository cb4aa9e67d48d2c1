// The countdown display's animations, played by trigger.
#include "gameplay/TimeCounterAnimationManager.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>

CountdownAlertPose CountdownAlertPoseAt(float secondsLeft) {
    if (!(secondsLeft <= kCountdownAlertSeconds)) return {}; // also a NaN clock: nothing to warn of
    float r = std::max(secondsLeft, 0.0f);
    bool lastSecond = r < 1.0f;
    // the label truncates, so it turns to a new second just below each whole number
    float beats = lastSecond ? 2.0f * r : r;
    float sinceTurn = 1.0f - (beats - std::floor(beats));
    float pop = (1.0f - sinceTurn) * (1.0f - sinceTurn);
    if (lastSecond) return {1.2f + 0.25f * pop, 1.0f};
    return {1.12f + 0.28f * pop, 0.55f + 0.45f * pop};
}

void TimeCounterAnimationManager::PlayFirstAppearAnim() {
    Invoke("PFA", 1.0f);
}

void TimeCounterAnimationManager::PFA() {
    FireTrigger("FirstAppear");
}

void TimeCounterAnimationManager::PlayAlertAnim() {
    FireTrigger("Alert");
}

void TimeCounterAnimationManager::FireTrigger(const char* trigger) {
    // Cleared first, so a trigger left over from an earlier request does not play the clip twice.
    if (mAnimator) mAnimator->ResetTrigger(trigger);
    Log::Info(trigger);
    if (mAnimator) mAnimator->SetTrigger(trigger);
}

void TimeCounterAnimationManager::Describe(TypeBuilder<TimeCounterAnimationManager>& t) {
    t.Op("PlayFirstAppearAnim", &TimeCounterAnimationManager::PlayFirstAppearAnim);
    t.Op("PFA", &TimeCounterAnimationManager::PFA);
    t.Op("PlayAlertAnim", &TimeCounterAnimationManager::PlayAlertAnim);
}

PARKYARD_REGISTER(TimeCounterAnimationManager);
