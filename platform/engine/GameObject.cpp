// Game objects: creation, components, activation and lookup by name or tag.
#include "platform/engine/GameObject.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

#include <functional>

// Keeps an object's component list, hands activation changes to the engine and searches the loaded
// scenes. Attach links a component to its owner and stores it before the attach hook runs, so the
// hook can already reach both. The look-ups by name and tag share one depth-first walk, in which
// the visitor's result decides whether to stop, and they match only objects active in the
// hierarchy.
GameObject::GameObject(std::string n) { name = std::move(n); }

GameObject::~GameObject() {
    // the transform goes last: other components may still look at it while they are freed
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Get().CreateObject(std::move(name), parent);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, unsigned callbackMask) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    if (auto* b = dynamic_cast<Behaviour*>(raw)) b->callbacks_ = callbackMask;
    components_.push_back(std::move(c));
    raw->OnAttached();
    // On an inactive object, or one still waiting for its scene build to end, the component is not
    // woken here.
    if (activeInHierarchy_ && !activationPending_) Engine::Get().WakeComponent(*this, *raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_->parent();
    // A root has no parent to hold it back, so true is passed for it; a child passes its parent's
    // effective state.
    Engine::Get().PropagateActive(*this, p ? p->gameObject()->activeInHierarchy_ : true);
}

namespace {
// Depth first over every loaded scene, stopping when the visitor returns true.
GameObject* Search(const std::function<bool(GameObject*)>& match) {
    std::function<GameObject*(GameObject*)> walk = [&](GameObject* go) -> GameObject* {
        // Parents are tested before their children, so the outermost match on a branch wins.
        if (match(go)) return go;
        for (int i = 0; i < go->transform()->childCount(); ++i)
            if (GameObject* hit = walk(go->transform()->GetChild(i)->gameObject())) return hit;
        return nullptr;
    };
    for (Scene* s : Engine::Get().loadedScenes())
        for (GameObject* root : s->rootObjects())
            if (GameObject* hit = walk(root)) return hit;
    return nullptr;
}
} // namespace

GameObject* GameObject::Find(std::string_view name) {
    return Search([&](GameObject* go) { return go->activeInHierarchy_ && go->name == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return Search([&](GameObject* go) { return go->activeInHierarchy_ && go->tag == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Search([&](GameObject* go) {
        if (go->activeInHierarchy_ && go->tag == tag) out.push_back(go);
        // Returning false even after a match keeps the walk going, so later matches are collected
        // too.
        return false;
    });
    return out;
}
