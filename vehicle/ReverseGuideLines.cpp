// The reverse guide lines: their geometry on the ground and when they show.
#include "vehicle/ReverseGuideLines.h"

#include "vehicle/DrivingAids.h"
#include "vehicle/MobileInputManager.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/VehiclePhysics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>

PARKYARD_REGISTER(ReverseGuideLines);

namespace {
constexpr float kOverGround = 0.025f; // metres: clear of the asphalt and the bay's paint
constexpr float kMarkDepth = 0.08f;   // metres along the path

Mesh* MeshOf(GameObject* go) {
    auto* renderer = go ? go->GetComponent<MeshRenderer>() : nullptr;
    return renderer && renderer->mesh ? renderer->mesh.get() : nullptr;
}

// Appends one flat quad between two edges, wound both ways so it shows from above whichever way the
// path runs.
void Quad(Mesh& mesh, Vector3 leftA, Vector3 rightA, Vector3 leftB, Vector3 rightB, float v0, float v1) {
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (Vector3 p : {leftA, rightA, leftB, rightB}) {
        mesh.vertices.push_back(p);
        mesh.normals.push_back(Vec3::up);
    }
    mesh.uv.insert(mesh.uv.end(), {{0, v0}, {1, v0}, {0, v1}, {1, v1}});
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2, base,
                                                 base + 2, base + 1, base + 1, base + 2, base + 3});
}

Vector3 OnGround(Vector2 p) {
    return {p.x, kOverGround, p.y};
}
} // namespace

void ReverseGuideLines::Describe(TypeBuilder<ReverseGuideLines>& t) {
    t.Field("steerDegrees", &ReverseGuideLines::steerDegrees);
    t.Property("shown", [](const ReverseGuideLines& g) { return Value(g.shown()); });
}

void ReverseGuideLines::Awake() {
    if (!vehicle) vehicle = GetComponent<VehiclePhysics>();
    Bend(0.0f);
    Show(false);
}

void ReverseGuideLines::OnDisable() {
    Show(false);
}

bool ReverseGuideLines::shown() const {
    return lines && lines->activeSelf();
}

void ReverseGuideLines::LateUpdate() {
    const MobileInputManager* input = MobileInputManager::instance.Get();
    const bool on = input && input->gearState == GearState::reverse && DrivingAids::GuidesOn();
    Show(on);
    if (!on || !vehicle) return;
    float degrees = std::clamp(vehicle->steerInput, -1.0f, 1.0f) * vehicle->tuning.maxSteerAngle;
    // a held wheel leaves the meshes alone; a quarter of a degree is too little to see
    if (!built_ || std::fabs(degrees - steerDegrees) > 0.25f) Bend(degrees);
}

void ReverseGuideLines::Show(bool on) {
    if (lines && lines->activeSelf() != on) lines->SetActive(on);
    for (GameObject* mark : marks)
        if (mark && mark->activeSelf() != on) mark->SetActive(on);
}

void ReverseGuideLines::Bend(float degrees) {
    steerDegrees = degrees;
    if (Mesh* mesh = MeshOf(lines)) {
        mesh->vertices.clear(), mesh->normals.clear(), mesh->uv.clear(), mesh->triangles.clear();
        for (int side : {-1, 1})
            StripAlongWheel(*mesh, wheels, degrees, side, 0.0f, kLength, kSegments, kLineWidth);
        mesh->Apply();
    }
    for (size_t i = 0; i < std::size(marks); ++i) {
        Mesh* mesh = MeshOf(marks[i]);
        if (!mesh) continue;
        mesh->vertices.clear(), mesh->normals.clear(), mesh->uv.clear(), mesh->triangles.clear();
        // a bar across from wheel to wheel, kMarkDepth deep along the path
        float at = kMarks[i];
        Vector3 l0 = OnGround(RearWheelAfterReversing(wheels, degrees, -1, at - 0.5f * kMarkDepth));
        Vector3 r0 = OnGround(RearWheelAfterReversing(wheels, degrees, 1, at - 0.5f * kMarkDepth));
        Vector3 l1 = OnGround(RearWheelAfterReversing(wheels, degrees, -1, at + 0.5f * kMarkDepth));
        Vector3 r1 = OnGround(RearWheelAfterReversing(wheels, degrees, 1, at + 0.5f * kMarkDepth));
        Quad(*mesh, l0, r0, l1, r1, 0, 1);
        mesh->Apply();
    }
    built_ = true;
}

void ReverseGuideLines::StripAlongWheel(Mesh& mesh, const WheelBase& car, float degrees, int side, float from,
                                        float to, int segments, float width) {
    // The wheel runs on a circle (or straight back), so its path's sideways direction is the line
    // from the circle's centre, with no second point needed.
    const float centreX = TurnCentreX(car, degrees);
    auto edge = [&](float travel, Vector3& left, Vector3& right) {
        Vector2 p = RearWheelAfterReversing(car, degrees, side, travel);
        Vector2 across = std::isinf(centreX) ? Vector2(1, 0) : p - Vector2(centreX, car.rearAxleZ);
        float len = std::sqrt(across.x * across.x + across.y * across.y);
        across = len > 1e-6f ? across / len : Vector2(1, 0);
        left = OnGround(p - across * (0.5f * width));
        right = OnGround(p + across * (0.5f * width));
    };
    Vector3 leftA, rightA;
    edge(from, leftA, rightA);
    for (int i = 1; i <= segments; ++i) {
        float travel = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        Vector3 leftB, rightB;
        edge(travel, leftB, rightB);
        Quad(mesh, leftA, rightA, leftB, rightB, static_cast<float>(i - 1) / segments,
             static_cast<float>(i) / segments);
        leftA = leftB, rightA = rightB;
    }
}
