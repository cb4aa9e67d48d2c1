// What a behaviour learns about a collision: the other object, its collider and body, and where the
// two touch. Valid only during the callback that receives it.
#pragma once

#include "platform/engine/Math.h"

#include <vector>

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;           // world position on the other object's surface, metres
    Vector3 normal;          // unit, pointing from the other object towards the receiving one
    float separation = 0.0f; // metres; negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

class Collision {
public:
    // The other object's collider (that of the first contact).
    Collider* collider() const { return collider_; }
    // The other body; nullptr when the other side is a static collider.
    Rigidbody* rigidbody() const { return rigidbody_; }
    // The other body's object, or the static collider's object.
    GameObject* gameObject() const;
    Transform* transform() const;
    // Where the two touch: at least one point on enter, none on exit.
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    const ContactPoint& GetContact(int index) const;

private:
    friend class ContactTracker;
    Collider* collider_ = nullptr;
    Rigidbody* rigidbody_ = nullptr;
    std::vector<ContactPoint> contacts_;
};
