// The base of every collider: a shape on a game object that bodies collide with, or a trigger volume
// that reports what enters and leaves it. A collider moves with the nearest rigid body above it in the
// hierarchy; without one it is static.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>

class Rigidbody;
class btCollisionObject;
class btCollisionShape;

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger has no contact response: things pass through it and it reports enter and exit.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The rigid body this collider moves with; nullptr for a static collider, an inactive one, or
    // before the first physics step after it was added.
    Rigidbody* attachedRigidbody() const { return body_; }

protected:
    Collider();

    // The shape around the collider's centre, axes along its object's, sized for the object's world
    // scale `scale` (absolute values). nullptr when there is nothing to collide with yet.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) = 0;
    // Centre of the shape in the object's local space (before scale), metres.
    virtual Vector3 shapeCenter() const { return Vec3::zero; }
    // Volume of the shape at `scale`, cubic metres; weighs the automatic centre of mass.
    virtual float Volume(Vector3 scale) const = 0;
    // Subclasses call this when their dimensions change; the shape is rebuilt before the next step.
    void ShapeChanged();

    void OnActivation(bool activeInHierarchy) override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    bool isTrigger_ = false;
    // Bookkeeping of the physics world, valid while registered.
    bool registered_ = false;
    bool shapeDirty_ = true;
    bool homed_ = false;        // placed in the world: inside its body, or as its own object
    uint32_t serial_ = 0;       // registration number; orders events repeatably
    Rigidbody* body_ = nullptr; // owner of a trigger that rides on a body, or of a solid child shape
    int childIndex_ = -1;       // position among the body's solid colliders
    Vector3 builtScale_{0.0f};
    uint64_t syncedVersion_ = 0; // the transform's pose version last pushed to the own object
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_; // own object: a static collider or a trigger
};
