// Remembers the starting pose and restores it on the run controller's restart notification.
#include "props/ResetRotation.h"

#include "core/RunEvents.h"

#include "platform/physics/Rigidbody.h"

PARKYARD_REGISTER(ResetRotation);

void ResetRotation::Describe(TypeBuilder<ResetRotation>& t) {
    t.Field("rotation", &ResetRotation::rotation);
    t.Field("position", &ResetRotation::position);
    t.Op("OnResetBarrierRotation", &ResetRotation::OnResetBarrierRotation);
    // the pose now, for scripts that check a prop went back
    t.Property("localEulerAngles",
               [](const ResetRotation& r) { return Value(r.transform()->localEulerAngles()); });
    t.Property("localPosition", [](const ResetRotation& r) { return Value(r.transform()->localPosition()); });
}

void ResetRotation::Start() {
    rotation = transform()->localEulerAngles();
    position = transform()->localPosition();
    remembered_ = true;
}

void ResetRotation::OnEnable() {
    listener_ = RunEvents::ResetBarriersRotation.AddListener([this] { OnResetBarrierRotation(); });
}

void ResetRotation::OnDisable() {
    RunEvents::ResetBarriersRotation.RemoveListener(listener_);
    listener_ = 0;
}

void ResetRotation::OnResetBarrierRotation() {
    if (!remembered_) return;
    transform()->SetLocalEulerAngles(rotation);
    transform()->SetLocalPosition(position);
    // a pose set by code keeps the body's velocity, so a cone still tumbling would roll on
    if (auto* body = GetComponent<Rigidbody>(); body && !body->isKinematic()) {
        body->SetVelocity(Vec3::zero);
        body->SetAngularVelocity(Vec3::zero);
    }
}
