// Triangle-mesh shapes. Each shape owns its triangles, so a shape still held by the world never points
// at a mesh that has been replaced.
#include "platform/physics/MeshCollider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

#include <string>

#include <btBulletCollisionCommon.h>

namespace {
struct MeshHolder {
    std::unique_ptr<btTriangleMesh> mesh;
};
// The holder comes first among the bases, so the triangles exist before the tree is built over them and
// outlive it.
struct OwnedMeshShape : MeshHolder, btBvhTriangleMeshShape {
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : MeshHolder{std::move(m)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};
} // namespace

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    const std::string& owner = gameObject() ? gameObject()->name : std::string("?");
    if (indices.size() % 3 != 0) {
        Log::Error("Physics: mesh for '" + owner + "' has " + std::to_string(indices.size()) +
                   " indices, not whole triangles; the previous mesh stays");
        return false;
    }
    for (uint32_t i : indices) {
        if (i >= vertices.size()) {
            Log::Error("Physics: mesh for '" + owner + "' uses vertex " + std::to_string(i) + " of " +
                       std::to_string(vertices.size()) + "; the previous mesh stays");
            return false;
        }
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale) {
    if (indices_.empty()) return nullptr;
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    auto at = [&](uint32_t i) {
        Vector3 v = vertices_[i] * scale;
        return btVector3(v.x, v.y, v.z);
    };
    for (size_t i = 0; i + 2 < indices_.size(); i += 3)
        mesh->addTriangle(at(indices_[i]), at(indices_[i + 1]), at(indices_[i + 2]));
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}
