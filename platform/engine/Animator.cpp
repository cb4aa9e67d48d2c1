// Animator parameters and clip playback.
#include "platform/engine/Animator.h"

#include "platform/engine/Time.h"

#include <algorithm>

// Holds transitions that tie a parameter to a clip, and plays one clip at a time. Bool changes
// start their clip at once in SetBool, while triggers wait for Update; both go through Play, which
// points playing_ into transitions_. Update then advances the elapsed time and hands the clip its
// progress. Where several transitions match, the one added first wins.
void Animator::OnTrigger(const std::string& trigger, AnimationClip clip) {
    transitions_.push_back({trigger, true, true, std::move(clip)});
}

void Animator::OnBool(const std::string& parameter, bool value, AnimationClip clip) {
    transitions_.push_back({parameter, false, value, std::move(clip)});
}

void Animator::SetTrigger(const std::string& name) { triggers_[name] = true; }
void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
    // An unset bool reads as false, so setting it to false the first time starts nothing.
    bool before = GetBool(name);
    bools_[name] = value;
    if (before == value) return;
    for (const Transition& t : transitions_)
        if (!t.isTrigger && t.parameter == name && t.value == value) {
            Play(t.clip);
            break;
        }
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::PlayCount(const std::string& clip) const {
    auto it = playCounts_.find(clip);
    return it == playCounts_.end() ? 0 : it->second;
}

void Animator::Play(const AnimationClip& clip) {
    // A clip already under way is dropped where it stands, without its final pose.
    playing_ = &clip;
    current_ = clip.name;
    elapsed_ = 0;
    ++playCounts_[clip.name];
    if (clip.apply) clip.apply(0.0f);
}

void Animator::Update() {
    // a set trigger starts its clip on the animator's next update, as a state machine would
    for (const Transition& t : transitions_)
        if (t.isTrigger && IsTriggerSet(t.parameter)) {
            // Cleared before Play, so a trigger set again from inside the clip's apply survives
            // until the next update. Only one trigger is used per update; others stay set.
            triggers_[t.parameter] = false;
            Play(t.clip);
            break;
        }
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    // The floor keeps a zero duration from dividing by zero.
    float d = std::max(playing_->duration, 1e-4f);
    float t = elapsed_ / d;
    // Keeps the fraction only: 1.3 s into a 0.5 s loop is 2.6, so t is 0.6.
    if (playing_->loop) t -= static_cast<float>(static_cast<int>(t));
    else t = std::min(t, 1.0f);
    if (playing_->apply) playing_->apply(t);
    // Checked after apply, so a one-time clip gets its pose at exactly t = 1 before it is let go.
    if (!playing_->loop && elapsed_ >= d) {
        playing_ = nullptr;
        current_.clear();
    }
}

void Animator::OnDisable() {
    // Cleared directly instead of through SetBool, so no transition to false plays.
    bools_.clear();
    triggers_.clear();
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Property("currentClip", [](const Animator& a) { return Value(a.currentClip()); });
    t.Op("SetTrigger", &Animator::SetTrigger);
}

PARKYARD_REGISTER(Animator);
