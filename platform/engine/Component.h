// A part attached to a game object. Transforms, colliders, widgets and behaviours are components.
#pragma once

#include "platform/engine/Object.h"

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    Component() = default;

    // Called by the owner right after the component is attached (before Awake); for platform parts
    // that must hook themselves up, such as a collider finding its body.
    virtual void OnAttached() {}
    // Called once just before the component is freed, after OnDestroy for behaviours.
    virtual void OnDetached() {}
    // Called when the owner becomes active or inactive in the hierarchy (platform parts only;
    // behaviours use OnEnable and OnDisable).
    virtual void OnActivation(bool /*activeInHierarchy*/) {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool activated_ = false; // OnActivation(true) ran and OnActivation(false) has not
};
