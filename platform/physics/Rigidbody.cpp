// Rigid body properties. The Bullet body exists from the start, so velocities and forces given before
// the first step, or while the object is inactive, are kept.
#include "platform/physics/Rigidbody.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

#include <string>

// Keeps the component's settings beside a Bullet body and carries each change over to it. Mass,
// damping, gravity and constraints go through PhysicsWorld, which is handed the whole component,
// so a setter stores its field before it makes the call. Velocities, forces and torques go
// straight to the Bullet body. A kinematic switch or a new centre of mass is reported through
// BodyChanged instead.
Rigidbody::Rigidbody() {
    // There is no shape yet to derive inertia from, so each axis starts at 0.1 for the default 1
    // kg. With zero here Bullet would store a zero inverse inertia, which AddTorque could not
    // invert.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, nullptr,
                                                  btVector3(1, 1, 1) * (0.1f * mass_));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(PhysicsWorld::kBodyObject);
    PhysicsWorld& world = PhysicsWorld::Get();
    world.ApplyDamping(*this);
    world.ApplyGravity(*this);
}

Rigidbody::~Rigidbody() {
    // Members are destroyed after this runs, so the world lets go of the body while body_ still
    // exists.
    PhysicsWorld::Get().Remove(*this);
}

void Rigidbody::OnActivation(bool activeInHierarchy) {
    if (activeInHierarchy)
        PhysicsWorld::Get().Add(*this);
    else
        PhysicsWorld::Get().Remove(*this);
}

void Rigidbody::SetMass(float kilograms) {
    // Written as a negated test so that NaN is refused along with zero and negatives.
    if (!(kilograms > 0.0f)) {
        Log::Error("Physics: mass " + std::to_string(kilograms) + " kg refused for '" + gameObject()->name +
                   "'; it stays " + std::to_string(mass_) + " kg");
        return;
    }
    mass_ = kilograms;
    PhysicsWorld::Get().ApplyMassProperties(*this);
    WakeUp();
}

void Rigidbody::SetDrag(float perSecond) {
    drag_ = perSecond;
    PhysicsWorld::Get().ApplyDamping(*this);
}

void Rigidbody::SetAngularDrag(float perSecond) {
    angularDrag_ = perSecond;
    PhysicsWorld::Get().ApplyDamping(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    PhysicsWorld::Get().ApplyGravity(*this);
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    PhysicsWorld::Get().BodyChanged(*this);
    if (!registered_) PhysicsWorld::Get().ApplyMassProperties(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    PhysicsWorld::ApplyConstraints(*this);
    WakeUp();
}

Vector3 Rigidbody::velocity() const {
    return ToGlm(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 metresPerSecond) {
    // The linear factor is 0 on a frozen axis: (3, 2, 0) with Y frozen is stored as (3, 0, 0).
    body_->setLinearVelocity(ToBt(metresPerSecond) * body_->getLinearFactor());
    WakeUp();
}

Vector3 Rigidbody::angularVelocity() const {
    return ToGlm(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
    body_->setAngularVelocity(ToBt(radiansPerSecond) * body_->getAngularFactor());
    WakeUp();
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    centerOfMassSet_ = true;
    centerOfMass_ = local;
    PhysicsWorld::Get().BodyChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    PhysicsWorld::Get().BodyChanged(*this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_) return;
    btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force:
        body_->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides by the mass again when it integrates, so 2 m/s² on a 1000 kg body goes in
        // as 2000 N.
        body_->applyCentralForce(f * mass_);
        break;
    case ForceMode::Impulse:
        body_->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body_->applyCentralImpulse(f * mass_);
        break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_) return;
    btVector3 t = ToBt(torque);
    // the world inertia turns an angular acceleration into a torque
    btMatrix3x3 inertia = body_->getInvInertiaTensorWorld().inverse();
    switch (mode) {
    case ForceMode::Force:
        body_->applyTorque(t);
        break;
    case ForceMode::Acceleration:
        body_->applyTorque(inertia * t);
        break;
    case ForceMode::Impulse:
        body_->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        body_->applyTorqueImpulse(inertia * t);
        break;
    }
    WakeUp();
}

bool Rigidbody::IsSleeping() const {
    return body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    // Activating leaves a body set to DISABLE_DEACTIVATION in that state, so waking a car does not
    // undo its keep-awake setting.
    if (inWorld_) body_->activate(true);
}
