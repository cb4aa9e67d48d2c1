// Behaviour's enable switch, delayed calls by name and routines.
#include "platform/engine/Behaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <algorithm>

// Connects a behaviour to the engine, which holds the delayed calls and routines in its own lists,
// tagged with the behaviour's id. Operations are looked up by name in the type's description, both
// when a call is scheduled and when one is made directly. Switching the behaviour on or off goes
// through the engine once the object is live.
Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject* go = gameObject();
    // Until the object is active, its activation finished and the behaviour awoken, only the flag
    // changes.
    if (!go || !go->activeInHierarchy() || go->activationPending_ || !awoken_) return;
    if (enabled) Engine::Get().EnableBehaviour(*this);
    else if (enabledInWorld_) Engine::Get().DisableBehaviour(*this);
}

// Reports the state in the world, not the enabled_ flag, which can be true on an inactive object.
bool Behaviour::isActiveAndEnabled() const { return enabledInWorld_; }

void Behaviour::Invoke(std::string_view operation, float seconds) { InvokeRepeating(operation, seconds, 0.0f); }

void Behaviour::InvokeRepeating(std::string_view operation, float seconds, float repeatRate) {
    // Checked when scheduling, so an unknown name is logged here and never queued.
    if (!GetType().FindOperation(operation)) {
        Log::Error("Invoke: " + GetType().name() + " has no operation '" + std::string(operation) + "'");
        return;
    }
    Engine& e = Engine::Get();
    // Negative delays count as zero: at time 10, a delay of 3 is due at 13 and one of -2 at 10.
    // The growing call order tells apart calls due at the same time.
    e.delayedCalls_.push_back({id(), std::string(operation), e.time_.time + std::max(0.0f, seconds),
                               std::max(0.0f, repeatRate), ++e.callOrder_});
}

void Behaviour::CancelInvoke() {
    // Entries are marked, not erased, so IsInvoking has to skip cancelled ones.
    for (auto& c : Engine::Get().delayedCalls_)
        if (c.owner == id()) c.cancelled = true;
}

void Behaviour::CancelInvoke(std::string_view operation) {
    for (auto& c : Engine::Get().delayedCalls_)
        if (c.owner == id() && c.operation == operation) c.cancelled = true;
}

bool Behaviour::IsInvoking() const {
    const auto& calls = Engine::Get().delayedCalls_;
    return std::any_of(calls.begin(), calls.end(), [&](const auto& c) { return c.owner == id() && !c.cancelled; });
}

bool Behaviour::IsInvoking(std::string_view operation) const {
    const auto& calls = Engine::Get().delayedCalls_;
    return std::any_of(calls.begin(), calls.end(), [&](const auto& c) {
        return c.owner == id() && !c.cancelled && c.operation == operation;
    });
}

bool Behaviour::CallOperation(std::string_view operation, const Value& arg) {
    const OperationInfo* op = GetType().FindOperation(operation);
    if (!op) {
        Log::Error(GetType().name() + " has no operation '" + std::string(operation) + "'");
        return false;
    }
    op->call(*this, arg);
    return true;
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
    // Release passes ownership of the handle to this function, which must destroy it or give it to
    // the engine.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // Only the object's activity counts; a disabled behaviour on an active object can still start
    // routines.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Warning("Routine not started: '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "' is inactive");
        h.destroy();
        return {};
    }
    Engine& e = Engine::Get();
    uint64_t rid = e.nextRoutineId_++;
    // Listed before the first resume, because the engine is asked to resume it by id.
    e.routines_.push_back({id(), h, rid});
    e.ResumeRoutine(rid);
    return RoutineId{rid};
}

void Behaviour::StopCoroutine(RoutineId rid) { Engine::Get().StopRoutine(rid.value); }

void Behaviour::StopAllCoroutines() { Engine::Get().StopRoutinesOf(*this); }
