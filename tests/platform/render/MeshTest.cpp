// The shape factories: every triangle faces the way its normals say (the renderer culls back faces,
// so a wrong winding makes a face vanish), normals are unit length and the bounds hold the size.
#include "platform/render/Mesh.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The size is the full extent on each axis, not the half, and is 0 on the axis where a flat shape
// has no thickness.
struct ShapeCase {
    std::string label;
    std::shared_ptr<Mesh> mesh;
    Vector3 size; // expected extent of the bounds
};

// A cylinder takes its radius first and then its length: radius 0.3 and length 0.2 along X measure
// 0.2 by 0.6 by 0.6. The round shapes have 12 sides, a multiple of four, so corners can reach the
// full diameter on both cross axes; 10 sides would fall short on one. A radius of 5 on a box only
// 0.4 high must still leave the size as requested.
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

// Triangles that face against their normals; the lists must be whole and of one length each.
int WrongWindings(const Mesh& m) {
    // GoogleTest's ASSERT_ macros need a void function, so this helper uses EXPECT_ and carries on
    // after a mismatch. The t + 2 bound in the loop keeps it from reading an incomplete last
    // triangle.
    EXPECT_EQ(m.triangles.size() % 3, 0u);
    EXPECT_EQ(m.normals.size(), m.vertices.size());
    EXPECT_EQ(m.uv.size(), m.vertices.size());
    int wrong = 0;
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        uint32_t a = m.triangles[t], b = m.triangles[t + 1], d = m.triangles[t + 2];
        // In this left-handed frame, counter-clockwise from the front means the cross product
        // points away from the viewer, against the normal.
        Vector3 cross = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[d] - m.vertices[a]);
        // Only the sign of the dot product matters, so the summed corner normals need no scaling
        // to unit length.
        Vector3 normal = m.normals[a] + m.normals[b] + m.normals[d];
        // Zero counts as wrong too, so a triangle with no area is caught along with a flipped one.
        if (glm::dot(cross, normal) >= 0) ++wrong;
    }
    return wrong;
}

} // namespace

TEST(MeshTest, TrianglesWindCounterClockwiseSeenFromTheFrontOfTheirNormals) {
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(WrongWindings(*c.mesh), 0);
    }
}

TEST(MeshTest, StandInsKeepTheOutlineWithFewerTriangles) {
    struct Case {
        std::string label;
        std::shared_ptr<Mesh> mesh;
        std::vector<size_t> triangles; // of the mesh and then each stand-in
    };
    const Case cases[] = {
        {"rounded box of three steps", Mesh::RoundedBox({1.8f, 0.6f, 4.0f}, 0.12f, 3), {588, 108, 12}},
        {"rounded box of one step", Mesh::RoundedBox({1, 1, 1}, 0.1f, 1), {108, 12}},
        {"thin rounded pane", Mesh::RoundedBox({1.5f, 0.4f, 0.04f}, 0.015f, 2), {300, 108, 12}},
        {"wheel of 20 sides across X", Mesh::Cylinder(0.34f, 0.24f, 20, MeshAxis::X), {80, 48, 32}},
        {"cone of 16 sides to a point", Mesh::Cone(0.21f, 0.0f, 0.64f, 16), {32, 16}},
        {"truncated cone of 12 sides", Mesh::Cone(1.6f, 0.5f, 2.2f, 12), {48, 32}},
        {"post of 10 sides", Mesh::Cylinder(0.08f, 4.6f, 10), {40, 32}},
        {"cylinder of 8 sides", Mesh::Cylinder(0.5f, 1.0f, 8), {32}},
        {"box", Mesh::Box({1, 2, 3}), {12}},
        {"plane", Mesh::Plane(3, 5), {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<size_t> triangles;
        float error = 0.0f;
        // Each mesh holds the next cheaper one, so these plain pointers stay valid as long as the
        // case holds the first mesh.
        for (const Mesh* m = c.mesh.get(); m; m = m->lowDetail.get()) {
            triangles.push_back(m->triangles.size() / 3);
            EXPECT_EQ(WrongWindings(*m), 0);
            // The outline stays within the error claimed so far (a ring of 10 sides is narrower
            // across than one of 8).
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(m->bounds().extents[axis], c.mesh->bounds().extents[axis], error + 1e-5f);
            EXPECT_NEAR(glm::length(m->bounds().center - c.mesh->bounds().center), 0.0f, 1e-5f);
            // The last mesh in the chain has nothing to stand in for it, so it need not claim an
            // error.
            if (m->lowDetail) {
                EXPECT_GT(m->lowDetailError, 0.0f);
            }
            error += m->lowDetailError;
        }
        // Comparing whole lists checks the length of the chain as well as each count.
        EXPECT_EQ(triangles, c.triangles);
    }
}

TEST(MeshTest, TheCheapestStandInWithinTheAllowedErrorIsPicked) {
    auto mesh = Mesh::RoundedBox({2, 1, 4}, 0.2f, 3);
    const Mesh* oneStep = mesh->lowDetail.get();
    ASSERT_NE(oneStep, nullptr);
    const Mesh* box = oneStep->lowDetail.get();
    ASSERT_NE(box, nullptr);
    // Errors add up along the chain, so the box is allowed only from the sum of both steps and not
    // from its own step alone.
    float first = mesh->lowDetailError, both = first + oneStep->lowDetailError;
    EXPECT_LT(first, 0.1f) << "one step costs less than the box";
    EXPECT_NEAR(oneStep->lowDetailError, 0.2f, 1e-5f) << "the box leaves out the whole rounding";
    // The limits are inclusive: exactly `first` already picks the one-step mesh, while 0.99 of it
    // keeps the full one. Zero and negative allowances also give the full mesh.
    const std::pair<float, const Mesh*> picks[] = {
        {-1.0f, mesh.get()}, {0.0f, mesh.get()},      {first * 0.99f, mesh.get()},
        {first, oneStep},    {both * 0.99f, oneStep}, {both, box},
        {1e9f, box},
    };
    for (auto [allowed, expected] : picks)
        EXPECT_EQ(Mesh::WithinError(mesh, allowed).get(), expected) << "allowed " << allowed;
    EXPECT_EQ(Mesh::WithinError(nullptr, 1e9f), nullptr);
}

TEST(MeshTest, ChangingAMeshDropsItsStandIn) {
    auto mesh = Mesh::Cylinder(0.5f, 1.0f, 24);
    ASSERT_NE(mesh->lowDetail, nullptr);
    for (Vector3& v : mesh->vertices)
        v.y *= 3.0f;
    mesh->Apply();
    EXPECT_EQ(mesh->lowDetail, nullptr) << "a stretched mesh no longer matches its stand-in";
    EXPECT_EQ(Mesh::WithinError(mesh, 1e9f), mesh);
}

TEST(MeshTest, NormalsAreUnitLengthAndBoundsMatchTheSize) {
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.label);
        for (const Vector3& n : c.mesh->normals)
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
        // Bounds store half sizes, hence the doubling before the comparison with the full size.
        Vector3 extent = c.mesh->bounds().extents * 2.0f;
        EXPECT_NEAR(extent.x, c.size.x, 1e-4f);
        EXPECT_NEAR(extent.y, c.size.y, 1e-4f);
        EXPECT_NEAR(extent.z, c.size.z, 1e-4f);
        EXPECT_NEAR(glm::length(c.mesh->bounds().center), 0.0f, 1e-4f);
    }
}

TEST(MeshTest, PlaneMapsThePictureTopForwardAndQuadFacesMinusZ) {
    auto plane = Mesh::Plane(2, 2);
    // A 2 by 2 plane has its corners at -1 and 1, so the sign alone tells which edge a vertex is
    // on: +X gives u = 1 and +Z gives v = 1.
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
    // The vertices are moved directly, so the version and bounds are read again only after
    // Apply(). Shifting a centred cube by 10 puts its centre at x = 10.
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
    // Each pair is a start and a count in indices, not triangles. A box has 12 triangles or 36
    // indices, so the first part takes 2 triangles and the second the other 10.
    mesh->subMeshes = {{0, 6}, {6, 30}};
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->GetSubMesh(1).indexStart, 6u);
}
