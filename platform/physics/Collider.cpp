// Colliders register with the physics world while active in the hierarchy.
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"

// Out of line: the Bullet members are complete only here.
Collider::Collider() = default;

Collider::~Collider() {
    PhysicsWorld::Get().Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    PhysicsWorld::Get().TriggerChanged(*this);
}

void Collider::ShapeChanged() {
    PhysicsWorld::Get().ShapeChanged(*this);
}

void Collider::OnActivation(bool activeInHierarchy) {
    if (activeInHierarchy)
        PhysicsWorld::Get().Add(*this);
    else
        PhysicsWorld::Get().Remove(*this);
}
