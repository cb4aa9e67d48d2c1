// Car assembly. Parts are sized from the look, and every mesh and material is cached by what it
// depends on.
#include "platform/render/CarModel.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"

#include <map>
#include <tuple>

namespace {

// Body and cabin get smoother edges; small parts do with fewer triangles.
std::shared_ptr<Mesh> CachedRoundedBox(Vector3 size, float radius, int segments = 2) {
    // The key is the exact float values, so a size that differs in the last bit gets its own mesh.
    // The map holds a reference to each mesh, which therefore lives until the program ends.
    static std::map<std::tuple<float, float, float, float, int>, std::shared_ptr<Mesh>> cache;
    auto& m = cache[{size.x, size.y, size.z, radius, segments}];
    if (!m) m = Mesh::RoundedBox(size, radius, segments);
    return m;
}

std::shared_ptr<Mesh> CachedCylinder(float radius, float width) {
    static std::map<std::pair<float, float>, std::shared_ptr<Mesh>> cache;
    auto& m = cache[{radius, width}];
    // The segment count and axis are the same for every cylinder, so they need no place in the
    // key. A caller-chosen value here would have to join it.
    if (!m) m = Mesh::Cylinder(radius, width, 20, MeshAxis::X);
    return m;
}

std::shared_ptr<Material> SharedMaterial(const std::string& name, Color color, float smoothness,
                                         const std::string& texture = "") {
    static std::map<std::string, std::shared_ptr<Material>> cache;
    // The name alone is the key: colour, smoothness and texture count only on the first call for a
    // name. Each name must therefore stand for one fixed look, which is why paint, whose colour
    // varies, goes through BodyMaterial.
    auto& m = cache[name];
    if (!m) {
        m = std::make_shared<Material>(name, color);
        m->smoothness = smoothness;
        m->mainTexture = texture;
    }
    return m;
}

std::shared_ptr<Material> BodyMaterial(Color c) {
    static std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> cache;
    auto& m = cache[{c.r, c.g, c.b, c.a}];
    if (!m) {
        m = std::make_shared<Material>("CarPaint", c);
        m->smoothness = 0.65f;
    }
    return m;
}

GameObject* Part(const std::string& name, Transform* parent, Vector3 localPosition,
                 std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

} // namespace

CarParts CarModel::Build(const std::string& name, const CarLook& look, Transform* parent) {
    ProceduralTextures::RegisterYardTextures();
    CarParts parts;
    parts.root = GameObject::Create(name, parent);
    Transform* root = parts.root->transform();

    float floorY = look.rideHeight;
    float bodyTop = floorY + look.bodyHeight;
    // The body stops 0.08 short of the full length at each end, and the bumpers fill the rest. At
    // length 4.2 the body ends at z 2.02, while a bumper centred on 2.0 and 0.2 deep reaches 2.1,
    // half the length.
    Vector3 bodySize(look.width, look.bodyHeight, look.length - 0.16f);
    parts.body = Part("body", root, {0, floorY + look.bodyHeight * 0.5f, 0},
                      CachedRoundedBox(bodySize, 0.12f, 3), BodyMaterial(look.bodyColor));

    // The cabin sits a little behind the middle: body-coloured pillars and roof, with glass panels
    // standing just proud of each face.
    float cabinLength = look.length * 0.5f;
    Vector3 cabinSize(look.width * 0.84f, look.cabinHeight, cabinLength);
    // Lowered by 0.02 so the cabin sinks into the body and leaves no gap. With the default look
    // the centre is at 0.90 + 0.275 - 0.02 = 1.155.
    parts.cabin = Part("cabin", root, {0, bodyTop + look.cabinHeight * 0.5f - 0.02f, -look.length * 0.06f},
                       CachedRoundedBox(cabinSize, 0.1f, 3), BodyMaterial(look.bodyColor));
    auto glass = SharedMaterial("CarGlass", {0.10f, 0.14f, 0.20f, 1}, 0.9f);
    Transform* cabin = parts.cabin->transform();
    auto screen = CachedRoundedBox({cabinSize.x * 0.86f, cabinSize.y * 0.7f, 0.04f}, 0.015f);
    auto side = CachedRoundedBox({0.04f, cabinSize.y * 0.62f, cabinLength * 0.8f}, 0.015f);
    float glassY = -cabinSize.y * 0.06f;
    // Panel positions are relative to the cabin's centre. A panel 0.04 thick, centred 0.005
    // outside the face, shows 0.025 of its depth and buries 0.015, so the two surfaces never
    // coincide and flicker.
    Part("windscreen", cabin, {0, glassY, cabinLength * 0.5f + 0.005f}, screen, glass);
    Part("rearWindow", cabin, {0, glassY, -cabinLength * 0.5f - 0.005f}, screen, glass);
    Part("leftWindow", cabin, {-cabinSize.x * 0.5f - 0.005f, glassY, 0}, side, glass);
    Part("rightWindow", cabin, {cabinSize.x * 0.5f + 0.005f, glassY, 0}, side, glass);

    auto bumperMaterial = SharedMaterial("CarBumper", {0.16f, 0.16f, 0.17f, 1}, 0.2f);
    auto bumperMesh = CachedRoundedBox({look.width * 0.98f, 0.22f, 0.2f}, 0.06f);
    float bumperY = floorY + 0.12f;
    Part("frontBumper", root, {0, bumperY, look.length * 0.5f - 0.1f}, bumperMesh, bumperMaterial);
    Part("rearBumper", root, {0, bumperY, -look.length * 0.5f + 0.1f}, bumperMesh, bumperMaterial);

    // Light bars just proud of the body's ends, so their faces are never hidden in it.
    auto lightMesh = CachedRoundedBox({look.width * 0.9f, 0.14f, 0.06f}, 0.02f);
    float lightY = bodyTop - 0.16f;
    auto headMaterial = SharedMaterial("CarHeadLights", Color::White(), 0.8f, ProceduralTextures::kHeadLight);
    // These lines run for every car on the one shared material. They write the same values each
    // time, so earlier cars do not change; a value taken from the look would alter them all.
    headMaterial->emissionMap = ProceduralTextures::kHeadLight;
    headMaterial->emissionColor = {0.35f, 0.35f, 0.35f, 1};
    parts.headLights =
        Part("headLights", root, {0, lightY, bodySize.z * 0.5f + 0.01f}, lightMesh, headMaterial);

    // A material passed in is used exactly as it stands, so its maps and emission are the caller's
    // to set. Only a material made here gets the lamp textures.
    parts.backLightMaterial = look.backLightMaterial;
    if (!parts.backLightMaterial) {
        parts.backLightMaterial = std::make_shared<Material>("CarBackLights", Color::White());
        parts.backLightMaterial->mainTexture = ProceduralTextures::kBackLight;
        parts.backLightMaterial->emissionMap = ProceduralTextures::kBrakeAndReverseLightEmission;
        // The emission map is in place from the start but multiplied by black, so the lamps stay
        // dark until the colour is raised.
        parts.backLightMaterial->emissionColor = NoEmission();
        parts.backLightMaterial->smoothness = 0.8f;
    }
    parts.backLights =
        Part("backLights", root, {0, lightY, -bodySize.z * 0.5f - 0.01f}, lightMesh, parts.backLightMaterial);

    auto tyreMesh = CachedCylinder(look.wheelRadius, look.wheelWidth);
    auto rimMesh = CachedCylinder(look.wheelRadius * 0.62f, look.wheelWidth + 0.02f);
    auto tyreMaterial = SharedMaterial("CarTyre", {0.09f, 0.09f, 0.10f, 1}, 0.1f);
    auto rimMaterial = SharedMaterial("CarRim", Color::White(), 0.7f, ProceduralTextures::kWheelRim);
    const char* names[4] = {"wheelFL", "wheelFR", "wheelRL", "wheelRR"};
    for (int i = 0; i < 4; ++i) {
        // Even indices are left and odd ones right; the first two are front. By default x is 0.9 -
        // 0.12 + 0.03 = 0.81, so the tyre's outer face at 0.93 stands 0.03 outside the body. The
        // order must match the names and CarParts::wheels.
        float x = (i % 2 == 0 ? -1.0f : 1.0f) * (look.width * 0.5f - look.wheelWidth * 0.5f + 0.03f);
        float z = (i < 2 ? 0.5f : -0.5f) * look.wheelBase;
        // A height of one radius puts the bottom of the tyre at the root's ground level.
        parts.wheels[static_cast<size_t>(i)] =
            Part(names[i], root, {x, look.wheelRadius, z}, tyreMesh, tyreMaterial);
        // The rim is a child of the wheel, so it steers and spins with it. Being 0.02 wider than
        // the tyre, it shows 0.01 on each side instead of lying hidden inside.
        Part("rim", parts.wheels[static_cast<size_t>(i)]->transform(), Vec3::zero, rimMesh, rimMaterial);
    }
    return parts;
}
