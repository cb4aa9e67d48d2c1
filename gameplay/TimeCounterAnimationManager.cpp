// The countdown display's animations, played by trigger.
#include "gameplay/TimeCounterAnimationManager.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"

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
