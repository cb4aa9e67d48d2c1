// Path matching over every loaded scene.
#include "app/console/ObjectPaths.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <functional>

namespace {
// The parts are views into `path`, so they are valid only as long as its characters. An empty path
// still gives one empty part, which lets Matches call back() without a check.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (true) {
        size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return parts;
}

// The object matches the last name; the earlier names must appear, in order, among its ancestors.
bool Matches(const GameObject* go, const std::vector<std::string_view>& parts) {
    if (go->name != parts.back()) return false;
    // Climbs from the parent and takes the nearest ancestor for each name. For "a/c" and an object
    // at a/b/c, want starts at 1, b is passed over and a brings it to 0.
    size_t want = parts.size() - 1;
    for (const Transform* t = go->transform()->parent(); t && want > 0; t = t->parent())
        if (t->gameObject()->name == parts[want - 1]) --want;
    return want == 0;
}
} // namespace

std::vector<GameObject*> FindByPath(std::string_view path) {
    std::vector<GameObject*> hits;
    auto parts = Split(path);
    std::function<void(GameObject*)> walk = [&](GameObject* go) {
        // An object being destroyed is left out, but the walk still goes on into its children.
        if (!go->IsBeingDestroyed() && Matches(go, parts)) hits.push_back(go);
        for (int i = 0; i < go->transform()->childCount(); ++i) walk(go->transform()->GetChild(i)->gameObject());
    };
    for (Scene* s : Engine::Get().loadedScenes())
        for (GameObject* root : s->rootObjects()) walk(root);
    return hits;
}

std::string FullPath(const GameObject* go) {
    std::string path = go->name;
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}
