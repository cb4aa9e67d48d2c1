// The shape factories: every triangle faces the way its normals say (the renderer culls back faces,
// so a wrong winding makes a face vanish), normals are unit length and the bounds hold the size.
#include "platform/render/Mesh.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct ShapeCase {
    std::string label;
    std::shared_ptr<Mesh> mesh;
    Vector3 size; // expected extent of the bounds
};

std::vector<ShapeCase> Shapes() {
    return {
        {"box", Mesh::Box({2, 1, 4}), {2, 1, 4}},
        {"rounded box", Mesh::RoundedBox({2, 1, 4}, 0.2f, 3), {2, 1, 4}},
        {"rounded box, radius past half the smallest side",
         Mesh::RoundedBox({1, 0.4f, 1}, 5.0f, 2),
         {1, 0.4f, 1}},
        {"cylinder along Y", Mesh::Cylinder(0.5f, 2, 12), {1, 2, 1}},
        {"cylinder along X", Mesh::Cylinder(0.3f, 0.2f, 12, MeshAxis::X), {0.2f, 0.6f, 0.6f}},
        {"cylinder along Z", Mesh::Cylinder(0.3f, 0.8f, 12, MeshAxis::Z), {0.6f, 0.6f, 0.8f}},
        {"cone", Mesh::Cone(0.4f, 0.0f, 1.0f, 12), {0.8f, 1.0f, 0.8f}},
        {"truncated cone", Mesh::Cone(0.4f, 0.1f, 1.0f, 12), {0.8f, 1.0f, 0.8f}},
        {"plane", Mesh::Plane(3, 5), {3, 0, 5}},
        {"quad", Mesh::Quad(2, 1), {2, 1, 0}},
    };
}

} // namespace

TEST(MeshTest, TrianglesWindCounterClockwiseSeenFromTheFrontOfTheirNormals) {
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.label);
        const Mesh& m = *c.mesh;
        ASSERT_EQ(m.triangles.size() % 3, 0u);
        ASSERT_EQ(m.normals.size(), m.vertices.size());
        ASSERT_EQ(m.uv.size(), m.vertices.size());
        int wrong = 0;
        for (size_t t = 0; t < m.triangles.size(); t += 3) {
            uint32_t a = m.triangles[t], b = m.triangles[t + 1], d = m.triangles[t + 2];
            // In this left-handed frame, counter-clockwise from the front means the cross product
            // points away from the viewer, against the normal.
            Vector3 cross = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[d] - m.vertices[a]);
            Vector3 normal = m.normals[a] + m.normals[b] + m.normals[d];
            if (glm::dot(cross, normal) >= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(MeshTest, NormalsAreUnitLengthAndBoundsMatchTheSize) {
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.label);
        for (const Vector3& n : c.mesh->normals)
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
        Vector3 extent = c.mesh->bounds().extents * 2.0f;
        EXPECT_NEAR(extent.x, c.size.x, 1e-4f);
        EXPECT_NEAR(extent.y, c.size.y, 1e-4f);
        EXPECT_NEAR(extent.z, c.size.z, 1e-4f);
        EXPECT_NEAR(glm::length(c.mesh->bounds().center), 0.0f, 1e-4f);
    }
}

TEST(MeshTest, PlaneMapsThePictureTopForwardAndQuadFacesMinusZ) {
    auto plane = Mesh::Plane(2, 2);
    for (size_t i = 0; i < plane->vertices.size(); ++i) {
        EXPECT_EQ(plane->uv[i].x, plane->vertices[i].x > 0 ? 1.0f : 0.0f);
        EXPECT_EQ(plane->uv[i].y, plane->vertices[i].z > 0 ? 1.0f : 0.0f);
    }
    auto quad = Mesh::Quad(1, 1);
    for (const Vector3& n : quad->normals)
        EXPECT_EQ(n, Vec3::back);
}

TEST(MeshTest, ApplyRecomputesBoundsAndCountsAsAChange) {
    auto mesh = Mesh::Box({1, 1, 1});
    uint64_t before = mesh->version();
    for (Vector3& v : mesh->vertices)
        v += Vector3(10, 0, 0);
    mesh->Apply();
    EXPECT_GT(mesh->version(), before);
    EXPECT_NEAR(mesh->bounds().center.x, 10.0f, 1e-5f);
}

TEST(MeshTest, SubMeshesDefaultToOneOverEveryTriangle) {
    auto mesh = Mesh::Box({1, 1, 1});
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, mesh->triangles.size());
    mesh->subMeshes = {{0, 6}, {6, 30}};
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->GetSubMesh(1).indexStart, 6u);
}
