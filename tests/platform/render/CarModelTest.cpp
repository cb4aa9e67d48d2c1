// A car's cheaper look: the stand-ins the renderer draws for a car far away, or near at the lowest
// quality level, cost a fraction of the triangles and keep the car's outline.
#include "platform/render/CarModel.h"

#include "RenderFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"

#include <cmath>

namespace {

struct CarShape {
    size_t triangles = 0;
    Vector3 lo{1e9f}, hi{-1e9f}; // world box over every vertex drawn
};

// The car as drawn when every part may stray `allowedError` metres from its full shape.
CarShape ShapeAt(float allowedError) {
    CarShape shape;
    for (MeshRenderer* r : MeshRenderer::All()) {
        const auto& mesh = Mesh::WithinError(r->mesh, allowedError);
        Matrix4 model = r->transform()->localToWorldMatrix();
        shape.triangles += mesh->triangles.size() / 3;
        for (const Vector3& v : mesh->vertices) {
            Vector3 w = Vector3(model * Vector4(v, 1.0f));
            shape.lo = glm::min(shape.lo, w);
            shape.hi = glm::max(shape.hi, w);
        }
    }
    return shape;
}

// What a quality level lets a mesh stray by at `distance` metres in a 720-pixel-high window.
float AllowedAt(int level, float distance) {
    const QualityLevel& q = QualitySettings::Level(level);
    float viewHeight = 720.0f * q.renderScale;
    return q.detailPixels * 2.0f * std::tan(glm::radians(60.0f) * 0.5f) / viewHeight * distance;
}

} // namespace

TEST_F(RenderTest, ACarsStandInsCostAFractionOfItsTrianglesAndKeepItsOutline) {
    CarParts parts = CarModel::Build("car");
    CarShape full = ShapeAt(0.0f);
    ASSERT_GT(full.triangles, 3000u);
    struct Case {
        const char* label;
        float allowed;
        size_t mostTriangles;
    };
    const Case cases[] = {
        {"lowest level, a car 8 m away", AllowedAt(0, 8.0f), full.triangles / 4},
        {"lowest level, a car 30 m away", AllowedAt(0, 30.0f), full.triangles / 8},
        {"high level, a car 40 m away", AllowedAt(3, 40.0f), full.triangles / 2},
        {"as cheap as it gets", 1e9f, full.triangles / 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CarShape cheap = ShapeAt(c.allowed);
        EXPECT_LE(cheap.triangles, c.mostTriangles);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(cheap.lo[axis], full.lo[axis], 0.003f);
            EXPECT_NEAR(cheap.hi[axis], full.hi[axis], 0.003f);
        }
    }
    // Close by, the rounding of the body and the cabin shows.
    for (GameObject* part : {parts.body, parts.cabin}) {
        const auto& mesh = part->GetComponent<MeshRenderer>()->mesh;
        EXPECT_EQ(Mesh::WithinError(mesh, AllowedAt(3, 5.0f)), mesh) << part->name;
        EXPECT_NE(Mesh::WithinError(mesh, AllowedAt(0, 5.0f))->triangles.size(), 12u)
            << part->name << " is still rounded at the lowest level";
    }
}
