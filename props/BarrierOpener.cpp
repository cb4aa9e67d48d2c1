// The gate's trigger handlers: they only set the arms' animator flags; the clips bound to those flags
// move the arms.
#include "props/BarrierOpener.h"

#include "platform/engine/Animator.h"
#include "platform/physics/Collider.h"

PARKYARD_REGISTER(BarrierOpener);

namespace {
constexpr const char* kOpen = "boolBarrierOpen";
constexpr const char* kClose = "boolBarrierClose";

bool OpensGates(const Collider& car) {
    const std::string& tag = car.gameObject()->tag;
    return tag == "Player" || tag == "Traffic";
}
} // namespace

void BarrierOpener::Describe(TypeBuilder<BarrierOpener>& t) {
    // the first arm's open flag, for scripts that watch the gate
    t.Property("isBarrierOpen",
               [](const BarrierOpener& b) { return Value(b.gbBarrier1 && b.gbBarrier1->GetBool(kOpen)); });
}

void BarrierOpener::OnTriggerEnter(Collider& playerCar) {
    SetArms(playerCar, true);
}

void BarrierOpener::OnTriggerExit(Collider& playerCar) {
    SetArms(playerCar, false);
}

void BarrierOpener::SetArms(const Collider& car, bool open) {
    if (!OpensGates(car) || !gbBarrier1 || !gbBarrier2) return;
    for (Animator* arm : {gbBarrier1, gbBarrier2}) {
        arm->SetBool(kOpen, open);
        arm->SetBool(kClose, !open);
    }
}
