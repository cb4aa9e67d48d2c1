// A small animator: boolean and trigger parameters that start short clips (tweens written in code).
// A clip applies a pose for t from 0 to 1 over its duration, in game time.
#pragma once

#include "platform/engine/Behaviour.h"

#include <functional>
#include <map>
#include <string>
#include <deque>

struct AnimationClip {
    std::string name;
    float duration = 0.5f;                   // seconds of game time
    bool loop = false;
    std::function<void(float t)> apply;      // t in 0 ... 1
};

class Animator : public Behaviour {
    PARKYARD_BEHAVIOUR(Animator)
public:
    // The clip starts when the trigger is set (the trigger is then used up).
    void OnTrigger(const std::string& trigger, AnimationClip clip);
    // The clip starts each time the bool parameter turns to `value`.
    void OnBool(const std::string& parameter, bool value, AnimationClip clip);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // The clip playing now, empty when none; and how many times each clip has started.
    const std::string& currentClip() const { return current_; }
    int PlayCount(const std::string& clip) const;

    void Update() override;
    // Taken out of the scene, the animator forgets its parameters (every bool false, no trigger set),
    // so a level group shown again starts from its resting state; a clip under way pauses.
    void OnDisable() override;

    static void Describe(TypeBuilder<Animator>& t);

private:
    struct Transition {
        std::string parameter;
        bool isTrigger;
        bool value;
        AnimationClip clip;
    };
    void Play(const AnimationClip& clip);
    std::deque<Transition> transitions_; // a deque keeps the playing clip's address stable
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, int> playCounts_;
    const AnimationClip* playing_ = nullptr;
    std::string current_;
    float elapsed_ = 0;
};
