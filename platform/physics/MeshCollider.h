// A collider made of triangles, for the static parts of a level that boxes describe badly (ramps,
// kerbs, curved walls). It collides only while static or on a kinematic body.
#pragma once

#include "platform/physics/Collider.h"

#include <cstdint>
#include <memory>
#include <vector>

class MeshCollider : public Collider {
public:
    // Replaces the triangles: vertices in the object's local space (metres, before scale) and three
    // indices per triangle. A list that does not make whole triangles, or an index past the vertices,
    // is refused with a log line and the previous mesh stays.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) override;
    float Volume(Vector3 /*scale*/) const override { return 0.0f; }

private:
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> indices_;
};
