// Component's conveniences over its game object.
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"

// Forwards queries to the owning game object; without an owner transform() gives null, but tag()
// needs one.
Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const { return gameObject_->tag; }

bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->tag == t; }
