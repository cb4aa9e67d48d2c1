// A loaded scene: its name and its root objects. Objects that survive scene loads live in the
// persistent scene.
#pragma once

#include <string>
#include <vector>

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    bool isPersistent() const { return persistent_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;
    std::string name_;
    std::vector<GameObject*> roots_;
    bool persistent_ = false;
};
