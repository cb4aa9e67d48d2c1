// Triangles made in code, in the shapes a yard needs: boxes, rounded boxes, cylinders, planes, quads.
// Triangles wind counter-clockwise when seen from their front. Sizes are metres; every shape is
// centred on its origin.
#pragma once

#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class MeshAxis { X, Y, Z };

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f}; // half sizes
};

// A range of the index list drawn with one material.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals; // one per vertex
    std::vector<Vector2> uv;      // one per vertex
    std::vector<uint32_t> triangles;
    // Empty: one sub-mesh over every triangle.
    std::vector<SubMesh> subMeshes;
    // A cheaper stand-in with the same outline, drawn where the difference is too small to see, and
    // the farthest its surface strays from this mesh's, in the mesh's units. The stand-in may have
    // one of its own. The shape factories fill these in; Apply drops them, as a changed mesh no
    // longer matches its stand-in.
    std::shared_ptr<Mesh> lowDetail;
    float lowDetailError = 0.0f;

    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    const Bounds& bounds() const { return bounds_; }

    // Recomputes the bounds and marks the mesh changed, so the renderer uploads it again.
    void Apply();
    uint64_t version() const { return version_; }

    // The cheapest of `mesh` and its stand-ins that strays from it by no more than `allowedError`
    // (in the mesh's units); `mesh` itself when none does.
    static const std::shared_ptr<Mesh>& WithinError(const std::shared_ptr<Mesh>& mesh, float allowedError);

    // A box of `size`, each face mapped 0..1.
    static std::shared_ptr<Mesh> Box(Vector3 size);
    // A box of `size` whose edges are rounded with `radius` (clamped to half the smallest side),
    // `segments` steps per rounded edge. Its stand-ins are the one-step rounding, then a plain box.
    static std::shared_ptr<Mesh> RoundedBox(Vector3 size, float radius, int segments = 2);
    // A closed cylinder along `axis`; the side maps u around and v along, the caps map flat. Round
    // shapes of more than 8 sides have stand-ins with fewer, down to 8, in steps of 4 so that the
    // outline keeps its extremes.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24,
                                          MeshAxis axis = MeshAxis::Y);
    // A truncated cone along Y, `bottomRadius` at its foot and `topRadius` (0: a point) at its top.
    static std::shared_ptr<Mesh> Cone(float bottomRadius, float topRadius, float height, int segments = 24);
    // A horizontal rectangle facing up, mapped 0..1 (tile it through the material's texture scale).
    static std::shared_ptr<Mesh> Plane(float width, float depth);
    // An upright rectangle facing -Z, so a camera looking along +Z sees its front.
    static std::shared_ptr<Mesh> Quad(float width, float height);

private:
    Bounds bounds_;
    uint64_t version_ = 1;
};
