// The canvas walk: find root canvases in the loaded scenes, then lay out and collect depth first.
#include "platform/ui/CanvasWalk.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace {

// The search stops at the first canvas on each branch, so a nested canvas is not listed as a root;
// Visit reaches it as part of its parent's tree. A disabled canvas stops the search too, and Visit
// then skips its whole branch.
void FindRootCanvases(GameObject* go, std::vector<Canvas*>& out) {
    if (!go->activeInHierarchy()) return;
    if (auto* canvas = go->GetComponent<Canvas>()) {
        out.push_back(canvas);
        return;
    }
    for (int i = 0; i < go->transform()->childCount(); ++i)
        FindRootCanvases(go->transform()->GetChild(i)->gameObject(), out);
}

// The alpha and blocks parameters are copies, so a group affects its own object and those below,
// not its siblings. A group of 0.5 inside another of 0.5 gives its widgets 0.25.
void Visit(CanvasWalk& walk, GameObject* go, const RectTransform::Layout& parent, float alpha, bool blocks,
           bool isRoot) {
    if (!go->activeInHierarchy()) return;
    Canvas* canvas = go->GetComponent<Canvas>();
    if (canvas && !canvas->enabled()) return;
    RectTransform::Layout layout = parent;
    // Only objects found by FindRootCanvases come with isRoot set, so canvas is not null here. An
    // object without a RectTransform hands its parent's layout on unchanged.
    if (isRoot)
        layout = canvas->RootLayout();
    else if (auto* rt = go->GetComponent<RectTransform>())
        layout = rt->LayoutIn(parent);

    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        alpha *= Mathf::Clamp01(g->alpha);
        blocks = blocks && g->blocksRaycasts;
    }
    // An object's own entries are added before its children's, so both lists run parent first,
    // then child by child.
    for (const auto& c : go->components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
            walk.graphics.push_back({g, layout, alpha, blocks});
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled())
            walk.selectables.push_back(s);
    }
    for (int i = 0; i < go->transform()->childCount(); ++i)
        Visit(walk, go->transform()->GetChild(i)->gameObject(), layout, alpha, blocks, false);
}

} // namespace

CanvasWalk CanvasWalk::Collect() {
    std::vector<Canvas*> roots;
    for (Scene* scene : Engine::Get().loadedScenes())
        if (scene)
            for (GameObject* root : scene->rootObjects())
                FindRootCanvases(root, roots);
    // Lower orders come first; the stable sort keeps canvases of equal order as the scenes and
    // their root objects listed them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    CanvasWalk walk;
    for (Canvas* c : roots)
        Visit(walk, c->gameObject(), RectTransform::ScreenLayout(), 1.0f, true, true);
    return walk;
}
