// A body moved by physics: the colliders on its object and on the objects below it form its shape.
// After each physics step a dynamic body writes its pose to its transform; a pose set by code moves
// the body at the next step (or query) and keeps its velocity.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

class Collider;
class btCollisionShape;
class btRigidBody;

// Axes a body may not move along or turn about, in world axes; flags combine with |.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flags)) != 0;
}

// How AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,          // newtons (newton-metres), spread over the next step
    Acceleration,   // metres per second squared, whatever the mass
    Impulse,        // newton-seconds, at once
    VelocityChange, // metres per second, at once, whatever the mass
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Kilograms; values at or below zero are refused with a log line.
    float mass() const { return mass_; }
    void SetMass(float kilograms);
    // Linear damping per second: each step multiplies the velocity by (1 - drag * step), floored at 0.
    float drag() const { return drag_; }
    void SetDrag(float perSecond);
    // The same for the angular velocity.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // A kinematic body follows its transform, pushes dynamic bodies and is not pushed itself.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    // Setting a freeze also stops the motion along the frozen axes at once.
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // World velocity of the centre of mass, metres per second. A kinematic body reports the velocity
    // its transform moved at over the last step.
    Vector3 velocity() const;
    void SetVelocity(Vector3 metresPerSecond);
    // World angular velocity, radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);

    // Centre of mass in the object's local space, metres. By default the volume-weighted centre of the
    // solid colliders; setting it (a car's low centre of mass) overrides that until ResetCenterOfMass.
    Vector3 centerOfMass() const { return centerOfMassSet_ ? centerOfMass_ : builtCenterOfMass_; }
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();

    // Forces and torques act during the next step; impulses and velocity changes at once. A kinematic
    // body ignores them.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // A sleeping body has come to rest and costs nothing until something touches or moves it.
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnActivation(bool activeInHierarchy) override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class VehiclePhysics;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool centerOfMassSet_ = false;
    Vector3 centerOfMass_{0.0f};

    // Bookkeeping of the physics world, valid while registered. The Bullet body lives as long as the
    // component, so velocity and forces set before the first step or while inactive are kept.
    bool registered_ = false;
    bool dirty_ = true; // the shape or the place in the world must be rebuilt
    bool inWorld_ = false;
    bool keepAwake_ = false;   // a vehicle drives this body; it never falls asleep
    bool wroteAsleep_ = false; // the pose was written once more after the body fell asleep
    uint32_t serial_ = 0;
    uint64_t syncedVersion_ = 0;
    Vector3 builtCenterOfMass_{0.0f};  // where the body frame sits in object space
    std::vector<Collider*> colliders_; // solid colliders making up the shape, in compound order
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> compound_; // several colliders, or one off the centre of mass
};
