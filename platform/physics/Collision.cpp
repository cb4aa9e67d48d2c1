// The other side of a collision, as the receiving behaviour sees it.
#include "platform/physics/Collision.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <cassert>

// Resolves the other side of a collision to an object, the body's before the collider's, since a
// collider may sit below its body in the hierarchy. The transform follows from that answer.
GameObject* Collision::gameObject() const {
    if (rigidbody_) return rigidbody_->gameObject();
    return collider_ ? collider_->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

// An exit carries no contacts, so no index is valid there.
const ContactPoint& Collision::GetContact(int index) const {
    assert(index >= 0 && index < contactCount() && "GetContact index past the collision's contacts");
    return contacts_[static_cast<size_t>(index)];
}
