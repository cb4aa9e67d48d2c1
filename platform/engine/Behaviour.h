// A component with a lifecycle: the game's behaviours derive from it. Awake once when its object is
// first active, then OnEnable; Start once before its first update; FixedUpdate, Update and LateUpdate
// each frame while active and enabled; OnDisable and OnDestroy on the way out.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeInfo.h"

#include <string>
#include <string_view>

class Collision;
class Collider;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual const TypeInfo& GetType() const { return BehaviourTypeInfo(); }

    // Lifecycle; override what the behaviour needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics notifications, sent to every behaviour on both objects.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Calls the named operation of this behaviour's type after `seconds` of game time. The call is
    // dropped if the object is destroyed first; deactivation does not cancel it.
    void Invoke(std::string_view operation, float seconds);
    void InvokeRepeating(std::string_view operation, float seconds, float repeatRate);
    void CancelInvoke(); // every pending call of this behaviour
    void CancelInvoke(std::string_view operation);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view operation) const;

    // Runs the routine at once up to its first wait; it then resumes in the routine step of later frames.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Calls a named operation now, with an optional argument; false (and a log line) when the type
    // has no such operation.
    bool CallOperation(std::string_view operation, const Value& arg = {});

protected:
    Behaviour() = default;

private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledInWorld_ = false; // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
    unsigned callbacks_ = 0;
    size_t listIndex_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
};
