// The demo yard. Everything here is made in code: meshes, textures and materials, as a scene editor
// would have laid them out.
#include "scenes/DemoScene.h"

#include "props/DemoBillboard.h"
#include "props/DemoHud.h"
#include "props/DemoOrbitCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/CarModel.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"

#include <memory>
#include <string>

namespace {

// Builds the demo yard and registers its builder under "demo". BuildDemo prepares the textures and
// render settings, then adds the light, ground, bays, obstacles, player's car, camera and
// interface in turn. The ground, bays and obstacles go through two helpers: Textured makes a
// material that refers to its texture by name, and Prop places a mesh with a material. Meshes and
// materials are held by shared pointers, so repeated props can use the same one.
std::shared_ptr<Material> Textured(const std::string& name, const std::string& texture, Vector2 tiling,
                                   Color color = Color::White()) {
    auto m = std::make_shared<Material>(name, color);
    m->mainTexture = texture;
    m->mainTextureScale = tiling;
    m->smoothness = 0.05f;
    return m;
}

// The position is the mesh's centre, so a box resting on the ground needs half its height as y.
// Yaw is in degrees about the vertical axis.
GameObject* Prop(const std::string& name, Vector3 position, float yaw, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles({0, yaw, 0});
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

void BuildGround() {
    // 500 units over 100 repeats makes each grass tile 5 units wide.
    auto grass = Prop("grass", {0, 0, 0}, 0, Mesh::Plane(500, 500),
                      Textured("Grass", ProceduralTextures::kGrass, {100, 100}));
    grass->GetComponent<MeshRenderer>()->castShadows = false;
    // Lifted 0.01 above the grass, and the bays 0.02, because surfaces at the same height would
    // flicker through each other. Centred on z = 2 with a length of 46, it runs from z = -21 to
    // 25, where the end kerbs stand.
    auto yard = Prop("yard", {0, 0.01f, 2}, 0, Mesh::Plane(36, 46),
                     Textured("Asphalt", ProceduralTextures::kAsphalt, {6, 7.6f}));
    yard->GetComponent<MeshRenderer>()->castShadows = false;

    // Kerb stones all round the asphalt.
    auto kerbLong = Mesh::Box({0.3f, 0.18f, 46.3f});
    // The extra 0.3 is one kerb's width: the side kerbs are centred on x = -18 and 18, so their
    // outer faces lie 36.3 apart and the corners close.
    auto kerbShort = Mesh::Box({36.3f, 0.18f, 0.3f});
    // 23 repeats along 46.3 units, and 18 along 36.3 for the ends, keep the stones about 2 units
    // long on both. The tiling axes swap because the two boxes run in different directions.
    auto kerbSide = Textured("KerbSide", ProceduralTextures::kKerb, {1, 23});
    auto kerbEnd = Textured("KerbEnd", ProceduralTextures::kKerb, {18, 1});
    Prop("kerbWest", {-18, 0.09f, 2}, 0, kerbLong, kerbSide);
    Prop("kerbEast", {18, 0.09f, 2}, 0, kerbLong, kerbSide);
    Prop("kerbSouth", {0, 0.09f, -21}, 0, kerbShort, kerbEnd);
    Prop("kerbNorth", {0, 0.09f, 25}, 0, kerbShort, kerbEnd);
}

void BuildBays() {
    // Six bays along the north end; the entries face the car.
    auto bayMesh = Mesh::Plane(2.6f, 5.2f);
    for (int i = 0; i < 6; ++i) {
        bool yellow = i == 2;
        // Each bay needs its own material since its texture carries its own number, counted from
        // 1: bay[2] is the yellow one and gets number 3.
        auto m = Textured("ParkingBase", ProceduralTextures::ParkingBaseName(yellow, i + 1), {1, 1});
        // The step of 2.6 equals the bay's width, so neighbours touch, and the centres run evenly
        // from x = -6.5 to 6.5.
        auto bay = Prop("bay[" + std::to_string(i) + "]", {-6.5f + i * 2.6f, 0.02f, 18.5f}, 0, bayMesh, m);
        bay->GetComponent<MeshRenderer>()->castShadows = false;
    }
    // Parked cars in three of them, nose in.
    const Color colours[] = {{0.12f, 0.32f, 0.75f, 1}, {0.92f, 0.92f, 0.9f, 1}, {0.15f, 0.55f, 0.3f, 1}};
    // Paired with colours by position, so both lists and the loop bound must change together. Bays
    // 1, 2 and 4 stay free, the yellow one among them.
    const int bays[] = {0, 3, 5};
    for (int i = 0; i < 3; ++i) {
        CarLook look;
        look.bodyColor = colours[i];
        CarParts car = CarModel::Build("parkedCar[" + std::to_string(i) + "]", look);
        // Repeats the bay spacing used above, so the two must stay in step: bay 3 gives -6.5 + 7.8
        // = 1.3. The z is 0.3 past the bay's centre.
        car.root->transform()->SetPosition({-6.5f + bays[i] * 2.6f, 0, 18.8f});
    }
}

void BuildObstacles() {
    auto hazard = Textured("Hazard", ProceduralTextures::kHazard, {2, 0.5f});
    auto concrete = Textured("Concrete", ProceduralTextures::kConcrete, {1, 1});
    auto coneMaterial = std::make_shared<Material>("Cone", Color{1.0f, 0.42f, 0.05f, 1});
    coneMaterial->smoothness = 0.4f;
    auto barrier = Mesh::RoundedBox({2.4f, 0.9f, 0.35f}, 0.06f);
    auto block = Mesh::RoundedBox({1.0f, 0.7f, 1.0f}, 0.08f);
    auto cone = Mesh::Cone(0.22f, 0.03f, 0.7f, 16);
    auto coneBase = Mesh::Box({0.5f, 0.05f, 0.5f});

    // A chicane of barriers the car must weave through, then a row of cones along the bays.
    Prop("barrier[0]", {-5, 0.45f, 4}, 0, barrier, hazard);
    Prop("barrier[1]", {5, 0.45f, 9}, 0, barrier, hazard);
    // The quarter turn lays its 2.4 length along z, from 10.8 to 13.2.
    Prop("barrier[2]", {-9.5f, 0.45f, 12}, 90, barrier, hazard);
    // Centres at z = -8, -5, -2 and 1 leave gaps of 2 between blocks 1 unit deep.
    for (int i = 0; i < 4; ++i)
        Prop("block[" + std::to_string(i) + "]", {12.0f, 0.35f, -8.0f + i * 3.0f}, 0, block, concrete);
    for (int i = 0; i < 8; ++i) {
        // The row runs from x = -7.5 to 7.2, short of the bays' near edge at z = 15.9.
        Vector3 p{-7.5f + i * 2.1f, 0, 14.2f};
        // Half the cone's 0.7 height plus 0.025 puts its foot at the middle of the 0.05 thick
        // base, so no gap shows between them.
        Prop("cone[" + std::to_string(i) + "]", p + Vector3(0, 0.375f, 0), 0, cone, coneMaterial);
        Prop("coneBase[" + std::to_string(i) + "]", p + Vector3(0, 0.025f, 0), 0, coneBase, coneMaterial);
    }
}

void BuildDemo(Scene&) {
    ProceduralTextures::RegisterYardTextures();
    // Must come before the camera is made, which copies the fog colour from these settings.
    RenderSettings::Reset();

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({42, -40, 0});
    sun->AddComponent<Light>()->intensity = 1.05f;

    BuildGround();
    BuildBays();
    BuildObstacles();

    CarParts car = CarModel::Build("playerCar", {});
    car.root->transform()->SetPosition({0, 0, -3});
    car.root->transform()->SetEulerAngles({0, 20, 0});
    // The map picks out where the lamps glow and the colour sets how strongly, so the brake lights
    // need both to look lit.
    car.backLightMaterial->SetTexture("_EmissionMap", ProceduralTextures::kBrakeLightEmission);
    car.backLightMaterial->SetColor("_EmissionColor", CarModel::FullEmission());

    // A name tag over the car: a dark copy just behind the white text reads on any background.
    GameObject* tag = GameObject::Create("playerTag", car.root->transform());
    tag->transform()->SetLocalPosition({0, 2.3f, 0});
    // Sits on the parent of both texts, so they turn together and the dark copy keeps its offset
    // behind the white one.
    tag->AddComponent<DemoBillboard>();
    GameObject* shadow = GameObject::Create("tag_tm_bg", tag->transform());
    shadow->transform()->SetLocalPosition({0.03f, -0.03f, 0.02f});
    TextMesh* back = shadow->AddComponent<TextMesh>();
    back->text = "YOU";
    back->color = {0, 0, 0, 0.7f};
    TextMesh* front = GameObject::Create("tag_tm", tag->transform())->AddComponent<TextMesh>();
    front->text = "YOU";

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    Camera* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 55;
    // Matching the fog lets the far grass fade into the background without a visible edge.
    camera->backgroundColor = RenderSettings::fogColor;
    auto* orbit = cam->AddComponent<DemoOrbitCamera>();
    orbit->target = {0, 0.5f, 4};
    // Run once by hand, after the target is set, so that the camera does not wait for its first
    // regular update to take up its orbit.
    orbit->LateUpdate();

    GameObject::Create("hud")->AddComponent<DemoHud>();
}

} // namespace

void RegisterDemoScene() {
    SceneManager::Register("demo", BuildDemo);
}
