// GL buffers for meshes: uploaded on first draw, again after Mesh::Apply, and freed once the mesh
// itself is gone. Each mesh's vertex array also reads per-instance model matrices from a shared
// instance buffer, at an offset set just before each draw.
#pragma once

#include "platform/render/GlApi.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class Mesh;

class GlMeshCache {
public:
    // Attribute slots shared with the shaders.
    enum : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kModel = 3 }; // kModel takes 3..6

    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
        std::weak_ptr<Mesh> source;
    };

    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
    // Points a mesh's instance attributes at `byteOffset` of the instance buffer, which holds
    // column-major 4x4 float matrices back to back. The mesh's vertex array must be bound.
    static void BindInstances(GLuint instanceBuffer, size_t byteOffset);
    // Frees buffers of meshes that no longer exist; call once per frame.
    void Collect();

private:
    static void Free(GpuMesh& m);
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};
