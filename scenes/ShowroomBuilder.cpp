// A garage hall made of a few boxes, cylinders and glowing strips: no extra lights, no transparency,
// so the menu stays cheap on the software renderer at the lowest quality. The glow comes from
// emissive materials, the depth from fog that fades the hall's far corners into its dark walls.
#include "scenes/ShowroomBuilder.h"

#include "props/OrbitObject.h"
#include "scenes/PlayerCarBuilder.h"
#include "scenes/YardKit.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CarModel.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSettings.h"

#include <string>

namespace {

constexpr float kPodiumHeight = 0.32f; // metres: the turntable's top above the floor
constexpr float kBackWallZ = 12.0f;
constexpr float kSideWallX = 13.0f;
constexpr float kWallHeight = 9.0f;

// The hall's walls are the camera's clear colour: a wall drawn there would cost the software renderer
// a third of the screen in fragments for the same picture.
const Color kWall{0.14f, 0.165f, 0.225f, 1};
const Color kStrip{0.85f, 0.92f, 1.0f, 1};  // the hall's light tubes
const Color kAccent{1.0f, 0.72f, 0.22f, 1}; // the podium's ring, the house gold

GameObject* Piece(const std::string& name, Transform* parent, Vector3 position, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, bool castShadows = true) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material))->castShadows = castShadows;
    return go;
}

void Lighting() {
    RenderSettings::Reset();
    RenderSettings::ambientLight = {0.50f, 0.54f, 0.64f, 1};
    RenderSettings::ambientGroundColor = {0.22f, 0.21f, 0.24f, 1};
    RenderSettings::fogColor = {0.09f, 0.11f, 0.15f, 1};
    RenderSettings::fogStartDistance = 14.0f;
    RenderSettings::fogEndDistance = 40.0f;
    // a key light from above the camera's right shoulder, so the car's near flank catches it
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({52.0f, -28.0f, 0.0f});
    Light* light = sun->AddComponent<Light>();
    light->intensity = 1.15f;
    light->color = {1.0f, 0.97f, 0.92f, 1};
    light->shadowStrength = 0.65f;
    light->shadowDistance = 25.0f;
}

void CameraRig() {
    GameObject* rig = GameObject::Create("menuCamera");
    rig->tag = "MainCamera";
    // the car stands left of the middle, clear of the buttons down the right
    rig->transform()->SetPosition({3.3f, 2.6f, -9.6f});
    rig->transform()->LookAt({2.1f, 0.9f, 0.0f});
    Camera* camera = rig->AddComponent<Camera>();
    camera->fieldOfView = 36.0f;
    camera->farClipPlane = 80.0f;
    camera->backgroundColor = kWall;
}

// The floor, the light tubes and pillars along the walls, and a hazard line along the back.
void Hall(YardKit& kit, Transform* root) {
    auto floor = kit.Textured(ProceduralTextures::kConcrete, {9.0f, 9.0f}, {0.20f, 0.21f, 0.25f, 1});
    floor->smoothness = 0.8f; // a polished floor: the key light leaves a sheen across it
    kit.Paint("floor", root, {2 * kSideWallX, 2 * kBackWallZ + 1}, floor, 0.0f)
        ->transform()
        ->SetLocalPosition({0, 0, 0.5f});
    kit.Paint("hazardLine", root, {2 * kSideWallX - 2, 0.5f},
              kit.Textured(ProceduralTextures::kHazard, {18.0f, 1.0f}), 0.01f)
        ->transform()
        ->SetLocalPosition({0, 0.01f, kBackWallZ - 1.2f});

    auto strip = kit.Plain("ShowroomStrip", kStrip, 1.6f);
    auto pillar = kit.Plain("ShowroomPillar", {0.23f, 0.26f, 0.32f, 1}, 0.0f, 0.3f);
    // two long tubes across the back, and pillars with an upright tube each
    for (float y : {1.2f, 2.5f})
        Piece("lightStrip", root, {0, y, kBackWallZ - 0.05f}, kit.BoxMesh({2 * kSideWallX - 1, 0.09f, 0.06f}),
              strip, false);
    for (float x : {-9.0f, -3.0f, 3.0f, 9.0f}) {
        Piece("pillar", root, {x, kWallHeight / 2, kBackWallZ - 0.35f},
              kit.BoxMesh({0.9f, kWallHeight, 0.5f}), pillar, false);
        Piece("pillarLight", root, {x, 1.85f, kBackWallZ - 0.62f}, kit.BoxMesh({0.12f, 1.9f, 0.05f}), strip,
              false);
    }
    for (float x : {-kSideWallX + 0.05f, kSideWallX - 0.05f})
        Piece("sideStrip", root, {x, 1.2f, 2}, kit.BoxMesh({0.06f, 0.09f, 2 * kBackWallZ - 4}), strip, false);
}

// A few things a garage has lying about: cones, a stack of tyres, a tool chest.
void Props(YardKit& kit, Transform* root) {
    auto orange = kit.Plain("ShowroomCone", {0.95f, 0.42f, 0.08f, 1}, 0.08f, 0.4f);
    auto white = kit.Plain("ShowroomConeBand", {0.95f, 0.95f, 0.95f, 1});
    auto cone = kit.Shape("showroomCone", [] { return Mesh::Cone(0.22f, 0.03f, 0.7f, 16); });
    auto band = kit.Shape("showroomConeBand", [] { return Mesh::Cone(0.145f, 0.115f, 0.12f, 16); });
    auto base = kit.BoxMesh({0.5f, 0.04f, 0.5f});
    const Vector3 cones[] = {{-4.2f, 0, -1.6f}, {-4.6f, 0, 0.6f}, {5.0f, 0, 3.2f}};
    for (const Vector3& at : cones) {
        GameObject* c = Piece("cone", root, at + Vector3(0, 0.04f, 0), cone, orange);
        Piece("base", c->transform(), {0, -0.02f, 0}, base, orange);
        Piece("band", c->transform(), {0, 0.3f, 0}, band, white, false);
    }

    auto rubber = kit.Plain("ShowroomTyre", {0.07f, 0.07f, 0.08f, 1}, 0.0f, 0.15f);
    auto hub = kit.Plain("ShowroomHub", {0.55f, 0.58f, 0.62f, 1}, 0.0f, 0.7f);
    auto tyre = kit.Shape("showroomTyre", [] { return Mesh::Cylinder(0.36f, 0.26f, 18); });
    auto rim = kit.Shape("showroomRim", [] { return Mesh::Cylinder(0.2f, 0.27f, 12); });
    for (const Vector3& stack : {Vector3(-6.4f, 0, 4.0f), Vector3(-5.6f, 0, 4.9f)})
        for (int i = 0; i < (stack.x < -6 ? 4 : 3); ++i) {
            GameObject* t = Piece("tyre", root, stack + Vector3(0, 0.13f + 0.265f * i, 0), tyre, rubber);
            Piece("rim", t->transform(), {}, rim, hub, false);
        }

    auto red = kit.Plain("ShowroomChest", {0.72f, 0.10f, 0.10f, 1}, 0.0f, 0.5f);
    auto steel = kit.Plain("ShowroomSteel", {0.70f, 0.72f, 0.76f, 1}, 0.0f, 0.8f);
    GameObject* chest = Piece("toolChest", root, {7.6f, 0.6f, 8.6f}, kit.BoxMesh({1.6f, 1.2f, 0.7f}), red);
    for (int i = 0; i < 3; ++i)
        Piece("drawer", chest->transform(), {0, 0.38f - 0.3f * i, -0.36f}, kit.BoxMesh({1.2f, 0.04f, 0.03f}),
              steel, false);
}

// The podium: a low drum with a glowing gold ring at its foot, and the spinning top the car stands on.
Transform* Podium(YardKit& kit, Transform* root) {
    Piece("podiumGlow", root, {0, 0.02f, 0},
          kit.Shape("podiumGlow", [] { return Mesh::Cylinder(3.55f, 0.04f, 48); }),
          kit.Plain("PodiumGlow", kAccent, 0.8f), false);
    Piece("podium", root, {0, kPodiumHeight / 2 - 0.03f, 0},
          kit.Shape("podiumDrum", [] { return Mesh::Cylinder(3.35f, kPodiumHeight - 0.06f, 48); }),
          kit.Plain("Podium", {0.12f, 0.13f, 0.16f, 1}, 0.0f, 0.6f));
    GameObject* table = GameObject::Create("turntable", root);
    table->transform()->SetLocalPosition({0, kPodiumHeight, 0});
    // the car starts nose towards the camera, three quarters on, as a showroom puts it
    table->transform()->SetLocalEulerAngles({0, 215, 0});
    Piece("turntableDisc", table->transform(), {0, -0.03f, 0},
          kit.Shape("turntableDisc", [] { return Mesh::Cylinder(3.1f, 0.06f, 48); }),
          kit.Plain("Turntable", {0.21f, 0.23f, 0.28f, 1}, 0.0f, 0.85f));
    // a thin bright lip round the top, so the spin reads
    Piece("turntableRim", table->transform(), {0, -0.035f, 0},
          kit.Shape("turntableRim", [] { return Mesh::Cylinder(3.18f, 0.05f, 48); }),
          kit.Plain("TurntableRim", kStrip, 0.9f), false);
    table->AddComponent<OrbitObject>();
    return table->transform();
}

} // namespace

std::vector<GameObject*> ShowroomBuilder::Build() {
    Lighting();
    CameraRig();
    YardKit kit;
    Transform* root = GameObject::Create("showroom")->transform();
    Hall(kit, root);
    Props(kit, root);
    Transform* table = Podium(kit, root);
    std::vector<GameObject*> cars;
    for (int i = 0; i < PlayerCarBuilder::kCarCount; ++i) {
        GameObject* car = PlayerCarBuilder::BuildModel(i, "allCars[" + std::to_string(i) + "]", table).root;
        car->SetActive(false);
        cars.push_back(car);
    }
    return cars;
}
