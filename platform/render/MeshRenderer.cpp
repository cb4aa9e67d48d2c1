// Keeps the list of live renderers the drawing pass walks each frame.
#include "platform/render/MeshRenderer.h"

#include "platform/engine/GameObject.h"

namespace {
std::vector<MeshRenderer*>& Renderers() {
    // Holds plain pointers and owns nothing, so a renderer must take itself out before it dies;
    // the destructor sees to that.
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
} // namespace

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh(std::move(mesh)) {
    if (material) sharedMaterials.push_back(std::move(material));
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
    // A material handed in from outside may be shared, so the next material() call has to copy it
    // first.
    ownsMaterial_ = false;
}

Material* MeshRenderer::material() {
    if (!ownsMaterial_) {
        auto copy = sharedMaterials.empty() || !sharedMaterials.front()
                        ? std::make_shared<Material>()
                        : std::make_shared<Material>(*sharedMaterials.front());
        copy->name += " (Instance)";
        SetSharedMaterial(std::move(copy));
        // Set after SetSharedMaterial, which clears the flag; the other way round, each call would
        // copy again.
        ownsMaterial_ = true;
    }
    return sharedMaterials.front().get();
}

Material* MeshRenderer::MaterialFor(int subMesh) const {
    if (sharedMaterials.empty()) return nullptr;
    // With two materials, sub-mesh 5 gives index 1 and sub-mesh -1 gives index 0.
    size_t i = std::min(static_cast<size_t>(std::max(subMesh, 0)), sharedMaterials.size() - 1);
    return sharedMaterials[i].get();
}

bool MeshRenderer::isVisible() const {
    const GameObject* go = gameObject();
    return enabled && mesh && go && go->activeInHierarchy() && !go->IsBeingDestroyed();
}

// This is the live list, so attaching or detaching a renderer while walking it can invalidate
// iterators.
const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Renderers();
}

void MeshRenderer::OnAttached() {
    listIndex_ = Renderers().size();
    Renderers().push_back(this);
}

MeshRenderer::~MeshRenderer() {
    Unlist();
}

void MeshRenderer::OnDetached() {
    Unlist();
}

void MeshRenderer::Unlist() {
    auto& list = Renderers();
    // Both OnDetached and the destructor come here, so a second call must find nothing to do.
    if (listIndex_ >= list.size() || list[listIndex_] != this) return;
    // Swap-remove keeps the list dense; the drawing pass does not depend on its order.
    list[listIndex_] = list.back();
    // Removing A from [A, B, C] leaves [C, B] with C at index 0. A renderer that is itself last
    // writes its own index here, which is why SIZE_MAX is set afterwards.
    list[listIndex_]->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = SIZE_MAX;
}
