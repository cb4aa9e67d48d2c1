// Draws a mesh with its materials at its object's transform: sub-mesh i uses material i (the last
// material covers any sub-meshes beyond the list). Renderers sharing a mesh and a material are drawn
// together in one instanced call.
#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <vector>

class MeshRenderer : public Component {
public:
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh = nullptr, std::shared_ptr<Material> material = nullptr);
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    bool enabled = true;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first shared material, or nullptr.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made on first use so changes stay local.
    Material* material();
    // The material for a sub-mesh, or nullptr when there is none.
    Material* MaterialFor(int subMesh) const;

    // Drawn this frame: enabled, with a mesh, and its object active in the hierarchy.
    bool isVisible() const;

    // Every renderer attached to an object, in no particular order.
    static const std::vector<MeshRenderer*>& All();

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    void Unlist();
    bool ownsMaterial_ = false;
    size_t listIndex_ = SIZE_MAX;
};
