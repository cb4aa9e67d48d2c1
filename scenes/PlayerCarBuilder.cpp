// The garage's cars. Bodies differ by their proportions and a few extra parts on the composed car
// model; handling differs by weight, drive, steering lock, power, grip and springs.
#include "scenes/PlayerCarBuilder.h"

#include "ai/StateRecorder.h"
#include "vehicle/DrivingAidRules.h"
#include "vehicle/ParkingSensors.h"
#include "vehicle/PlayerVehicle.h"
#include "vehicle/ReverseGuideLines.h"
#include "vehicle/VehicleStandardInput.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehiclePhysics.h"
#include "platform/render/Billboard.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

namespace {

// How the cabin sits on the body, as shares of the car's length: its length and its centre's
// offset forwards.
struct CabinShape {
    float length = 0.5f;
    float offset = -0.06f;
};

CabinShape CabinOf(const std::string& style) {
    if (style == "hatchback") return {0.60f, -0.13f};
    if (style == "estate") return {0.66f, -0.12f};
    if (style == "pickup") return {0.30f, 0.07f};
    if (style == "sports") return {0.42f, -0.08f};
    return {};
}

GameObject* Part(const std::string& name, Transform* parent, Vector3 position, Vector3 size,
                 std::shared_ptr<Material> material) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->AddComponent<MeshRenderer>(Mesh::RoundedBox(size, std::min(0.03f, size.y * 0.4f), 2),
                                   std::move(material));
    return go;
}

std::shared_ptr<Material> Paint(Color c, float smoothness) {
    auto m = std::make_shared<Material>("CarTrim", c);
    m->smoothness = smoothness;
    return m;
}

// The parts that make a style more than a box on wheels.
void AddStyleParts(const PlayerCarDesign& design, const CarParts& parts) {
    const CarLook& l = design.look;
    Transform* root = parts.root->transform();
    float bodyTop = l.rideHeight + l.bodyHeight;
    float roof = bodyTop + l.cabinHeight - 0.02f;
    CabinShape cabin = CabinOf(design.style);
    auto dark = Paint({0.10f, 0.10f, 0.11f, 1}, 0.3f);
    if (design.style == "pickup") {
        // an open bed behind the cabin: a dark floor with low walls and a tailgate
        float bedFront = (cabin.offset - cabin.length * 0.5f) * l.length, bedBack = -l.length * 0.5f + 0.1f;
        float bedLength = bedFront - bedBack, mid = (bedFront + bedBack) * 0.5f;
        auto body = Paint(l.bodyColor, 0.6f);
        Part("bedFloor", root, {0, bodyTop + 0.01f, mid}, {l.width - 0.2f, 0.03f, bedLength}, dark);
        for (float side : {-1.0f, 1.0f})
            Part(side < 0 ? "bedWallLeft" : "bedWallRight", root,
                 {side * (l.width * 0.5f - 0.05f), bodyTop + 0.15f, mid}, {0.1f, 0.3f, bedLength}, body);
        Part("tailgate", root, {0, bodyTop + 0.15f, bedBack + 0.05f}, {l.width - 0.02f, 0.3f, 0.1f}, body);
        Part("rollBar", root, {0, roof - 0.18f, bedFront - 0.08f}, {l.width * 0.8f, 0.08f, 0.08f}, dark);
    } else if (design.style == "sports") {
        // a rear wing on two stalks
        float z = -l.length * 0.5f + 0.28f;
        Part("wing", root, {0, bodyTop + 0.24f, z}, {l.width * 0.9f, 0.05f, 0.34f}, dark);
        for (float side : {-0.32f, 0.32f})
            Part("wingStalk", root, {side * l.width, bodyTop + 0.11f, z}, {0.05f, 0.22f, 0.1f}, dark);
    } else if (design.style == "estate") {
        for (float side : {-1.0f, 1.0f})
            Part("roofRail", root, {side * l.width * 0.36f, roof + 0.05f, cabin.offset * l.length},
                 {0.05f, 0.05f, cabin.length * l.length * 0.9f}, dark);
    } else if (design.style == "hatchback") {
        Part("roofSpoiler", root, {0, roof - 0.02f, (cabin.offset - cabin.length * 0.5f) * l.length + 0.05f},
             {l.width * 0.78f, 0.05f, 0.18f}, Paint(l.bodyColor, 0.6f));
    }
}

Camera* CelebrationCamera(Transform* car, const CarLook& look) {
    // High off to the right, looking down at the car as it stands in its bay: a bay's far end and its
    // sides are often walls or parked cars, which a camera at bonnet height ends up behind.
    GameObject* go = GameObject::Create("animCamera", car);
    Camera* camera = go->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->depth = 1.0f; // over the follow camera while it is on
    go->transform()->SetLocalPosition({look.width * 1.6f, 5.5f, look.length * 0.35f});
    go->transform()->LookAt(car->TransformPoint({0, 0.7f, 0}));
    go->SetActive(false);
    return camera;
}

// The parking sensors and the reverse guide lines, measured off the car's body and wheels. The sensors'
// bars live on the play panel and are wired by the scene.
void AddDrivingAids(GameObject* car, const CarParts& parts, const CarLook& l) {
    Transform* root = car->transform();
    auto* sensors = car->AddComponent<ParkingSensors>();
    sensors->frontBumperZ = 0.5f * l.length;
    sensors->rearBumperZ = -0.5f * l.length;
    sensors->bumperWidth = l.width * 0.9f;
    sensors->sensorHeight = l.rideHeight + 0.25f;
    GameObject* beep = GameObject::Create("parkingSensorBeep", root);
    sensors->beeper = beep->AddComponent<AudioSource>();
    sensors->beeper->playOnAwake = false;
    sensors->beeper->volume = 0.7f;
    sensors->beepClip = AudioClips::Get("SensorBeep");
    sensors->steadyClip = AudioClips::Get("SensorTone");

    auto* guides = car->AddComponent<ReverseGuideLines>();
    Vector3 rearLeft = parts.wheels[2]->transform()->localPosition();
    Vector3 frontLeft = parts.wheels[0]->transform()->localPosition();
    guides->wheels = {frontLeft.z - rearLeft.z, 2.0f * std::fabs(rearLeft.x), rearLeft.z, -0.5f * l.length};
    auto ground = [root](const std::string& name, Color color) {
        auto glow = std::make_shared<Material>("GuideLine", color);
        glow->emissionColor = color;
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        GameObject* go = GameObject::Create(name, root);
        auto* renderer = go->AddComponent<MeshRenderer>(mesh, glow);
        renderer->castShadows = false;
        renderer->receiveShadows = false;
        return go;
    };
    guides->lines = ground("guideLines", {1.0f, 0.84f, 0.18f, 1});
    const Color markColors[3] = {{0.95f, 0.18f, 0.12f, 1}, {1.0f, 0.62f, 0.12f, 1}, {0.25f, 0.85f, 0.35f, 1}};
    for (size_t i = 0; i < 3; ++i)
        guides->marks[i] = ground("guideMarks[" + std::to_string(i) + "]", markColors[i]);
}

} // namespace

GameObject* PlayerCarBuilder::NameTag(Transform* car, float height, TextMesh*& shadowText,
                                      TextMesh*& frontText) {
    // A dark copy just behind the white text makes the name read on any background.
    GameObject* tag = GameObject::Create("playerTagForMultiplayer", car);
    tag->transform()->SetLocalPosition({0, height, 0});
    tag->AddComponent<Billboard>();
    GameObject* shadow = GameObject::Create("tag_tm_bg", tag->transform());
    shadow->transform()->SetLocalPosition({0.03f, -0.03f, 0.02f});
    shadowText = shadow->AddComponent<TextMesh>();
    shadowText->color = {0, 0, 0, 0.75f};
    frontText = GameObject::Create("tag_tm", tag->transform())->AddComponent<TextMesh>();
    for (TextMesh* t : {shadowText, frontText}) {
        t->text = "Player1";
        t->characterSize = 0.32f;
    }
    tag->SetActive(false);
    return tag;
}

PlayerCarDesign PlayerCarBuilder::Spec(int index) {
    assert(index >= 0 && index < kCarCount && "there are five player cars");
    PlayerCarDesign s;
    CarLook& l = s.look;
    VehicleTuning& t = s.tuning;
    switch (index) {
    case 0: // small, light and nimble: the easiest to place
        s.style = "hatchback";
        l.bodyColor = {0.82f, 0.12f, 0.10f, 1};
        l.length = 3.95f, l.width = 1.74f, l.bodyHeight = 0.64f, l.cabinHeight = 0.58f, l.rideHeight = 0.26f;
        l.wheelRadius = 0.31f, l.wheelWidth = 0.21f, l.wheelBase = 2.5f;
        s.mass = 1100.0f;
        t.maxSteerAngle = 38.0f, t.engineForce = 5200.0f, t.maxForwardSpeed = 38.0f / 3.6f;
        t.suspensionStiffness = 38.0f, t.tyreGrip = 1.6f;
        break;
    case 1: // the all-rounder: soft and steady
        s.style = "saloon";
        l.bodyColor = {0.12f, 0.30f, 0.72f, 1};
        l.length = 4.65f, l.width = 1.80f, l.bodyHeight = 0.60f, l.cabinHeight = 0.52f, l.rideHeight = 0.26f;
        l.wheelRadius = 0.33f, l.wheelBase = 2.75f;
        s.mass = 1400.0f;
        t.maxSteerAngle = 35.0f, t.engineForce = 6500.0f, t.maxForwardSpeed = 42.0f / 3.6f;
        t.suspensionStiffness = 32.0f, t.rollInfluence = 0.12f, t.tyreGrip = 1.7f;
        break;
    case 2: // long and heavy at the back, a wide turning circle
        s.style = "estate";
        l.bodyColor = {0.16f, 0.48f, 0.30f, 1};
        l.length = 4.75f, l.width = 1.82f, l.bodyHeight = 0.62f, l.cabinHeight = 0.56f, l.rideHeight = 0.27f;
        l.wheelRadius = 0.33f, l.wheelBase = 2.8f;
        s.mass = 1550.0f;
        t.maxSteerAngle = 34.0f, t.engineForce = 6200.0f, t.maxForwardSpeed = 40.0f / 3.6f;
        t.suspensionStiffness = 33.0f, t.tyreGrip = 1.6f;
        break;
    case 3: // big, tall and four-wheel driven: strong but slow to turn and soft on its springs
        s.style = "pickup";
        l.bodyColor = {0.58f, 0.61f, 0.64f, 1};
        l.length = 5.1f, l.width = 1.92f, l.bodyHeight = 0.74f, l.cabinHeight = 0.62f, l.rideHeight = 0.40f;
        l.wheelRadius = 0.39f, l.wheelWidth = 0.28f, l.wheelBase = 3.1f;
        s.mass = 2100.0f;
        t.driveWheels = DriveWheels::All;
        t.maxSteerAngle = 38.0f, t.engineForce = 9000.0f, t.maxForwardSpeed = 36.0f / 3.6f;
        t.maxReverseSpeed = 16.0f / 3.6f;
        t.suspensionRestLength = 0.3f, t.suspensionTravel = 0.25f, t.suspensionStiffness = 28.0f;
        t.rollInfluence = 0.15f, t.tyreGrip = 1.5f;
        t.brakeForce = 16000.0f, t.rollingResistance = 2600.0f;
        break;
    default: // low, stiff, rear driven and quick: easy to overshoot a bay
        s.style = "sports";
        l.bodyColor = {0.98f, 0.74f, 0.08f, 1};
        l.length = 4.4f, l.width = 1.90f, l.bodyHeight = 0.48f, l.cabinHeight = 0.40f, l.rideHeight = 0.16f;
        l.wheelRadius = 0.34f, l.wheelWidth = 0.27f, l.wheelBase = 2.62f;
        s.mass = 1300.0f;
        t.driveWheels = DriveWheels::Rear;
        t.maxSteerAngle = 33.0f, t.engineForce = 8000.0f, t.maxForwardSpeed = 50.0f / 3.6f;
        t.suspensionRestLength = 0.18f, t.suspensionTravel = 0.12f, t.suspensionStiffness = 50.0f;
        t.suspensionDamping = 0.9f, t.rollInfluence = 0.05f, t.tyreGrip = 1.9f;
        break;
    }
    return s;
}

CarParts PlayerCarBuilder::BuildModel(int index, const std::string& name, Transform* parent) {
    PlayerCarDesign design = Spec(index);
    const CarLook& l = design.look;
    CarParts parts = CarModel::Build(name, l, parent);
    CabinShape cabin = CabinOf(design.style);
    parts.cabin->transform()->SetLocalScale({1.0f, 1.0f, cabin.length / 0.5f});
    Vector3 c = parts.cabin->transform()->localPosition();
    parts.cabin->transform()->SetLocalPosition({c.x, c.y, cabin.offset * l.length});
    AddStyleParts(design, parts);
    return parts;
}

float PlayerCarBuilder::TurningCircle(int index) {
    PlayerCarDesign design = Spec(index);
    const CarLook& l = design.look;
    WheelBase car;
    car.wheelbase = l.wheelBase;
    car.track = l.width - l.wheelWidth + 0.06f; // the wheels' centres, as the model places them
    // the outer front wheel runs round the centre that the inner one's full lock sets
    const float centre = std::fabs(TurnCentreX(car, design.tuning.maxSteerAngle));
    const float across = centre + car.track * 0.5f;
    return 2.0f * std::sqrt(across * across + car.wheelbase * car.wheelbase);
}

GameObject* PlayerCarBuilder::Build(int index, const std::string& name) {
    PlayerCarDesign design = Spec(index);
    const CarLook& l = design.look;
    CarParts parts = BuildModel(index, name);
    GameObject* car = parts.root;
    car->tag = "Player";
    car->layer = kLayer;
    Transform* root = car->transform();

    // At rest each spring carries a quarter of the car, so the wheels hang lower by that much and
    // the settled car stands with its origin on the ground between the wheels' contact points.
    float sag = 9.81f / (4.0f * design.tuning.suspensionStiffness);
    for (GameObject* wheel : parts.wheels) {
        Vector3 p = wheel->transform()->localPosition();
        wheel->transform()->SetLocalPosition({p.x, p.y - sag, p.z});
    }

    auto* body = car->AddComponent<Rigidbody>();
    body->SetMass(design.mass);
    body->SetAngularDrag(0.5f);
    body->SetCenterOfMass({0.0f, l.rideHeight + 0.2f, 0.0f});
    float top = l.rideHeight + l.bodyHeight + l.cabinHeight, bottom = 0.12f;
    car->AddComponent<BoxCollider>(Vector3(l.width, top - bottom, l.length),
                                   Vector3(0, (top + bottom) * 0.5f, 0));
    GameObject* rear = GameObject::Create("rearCollider", root);
    rear->tag = "RearCollider";
    rear->AddComponent<BoxCollider>(Vector3(l.width * 0.9f, 0.5f, 0.3f),
                                    Vector3(0, l.rideHeight + 0.3f, -l.length * 0.5f + 0.15f));

    auto* physics = car->AddComponent<VehiclePhysics>();
    physics->tuning = design.tuning;
    for (int i = 0; i < 4; ++i)
        physics->SetWheel(i, parts.wheels[static_cast<size_t>(i)], l.wheelRadius);
    GameObject* engine = GameObject::Create("engineSound", root);
    auto* hum = engine->AddComponent<AudioSource>();
    hum->clip = AudioClips::Get("EngineHum");
    hum->loop = true;
    hum->volume = 0.45f;
    physics->engineSound = engine;

    auto* vehicle = car->AddComponent<PlayerVehicle>();
    vehicle->m_rigidbody = body;
    vehicle->backLightMaterial = parts.backLightMaterial;
    vehicle->texture_brakeLightEmission = ProceduralTextures::kBrakeLightEmission;
    vehicle->texture_reverseLightEmission = ProceduralTextures::kReverseLightEmission;
    vehicle->texture_brakeAndReverseLightEmission = ProceduralTextures::kBrakeAndReverseLightEmission;
    vehicle->color_FullEmission = CarModel::FullEmission();
    vehicle->color_NoEmission = CarModel::NoEmission();
    auto sparkSeed = std::make_shared<uint32_t>(1000u * static_cast<uint32_t>(index + 1));
    vehicle->hitEffect = [sparkSeed] {
        // configured while inactive, so the burst starts with its pieces when it is switched on
        GameObject* effect = GameObject::Create("hitEffect");
        effect->SetActive(false);
        auto* sparks = effect->AddComponent<ParticleBurst>();
        sparks->settings = ParticleBurst::Sparks(++*sparkSeed);
        sparks->Build();
        effect->SetActive(true);
        return effect;
    };
    vehicle->playerTagForMultiplayer = NameTag(root, top + 0.22f, vehicle->tag_tm_bg, vehicle->tag_tm);
    vehicle->animCamera = CelebrationCamera(root, l);
    for (int i = 0; i < 2; ++i) {
        GameObject* confetti = GameObject::Create("confettis[" + std::to_string(i) + "]", root);
        confetti->transform()->SetLocalPosition({0.0f, top + 0.4f, i == 0 ? 0.8f : -0.8f});
        auto* burst = confetti->AddComponent<ParticleBurst>();
        burst->settings = ParticleBurst::Confetti(static_cast<uint32_t>(17 + 31 * (index * 2 + i)));
        burst->Build();
        confetti->SetActive(false);
        vehicle->confettis.push_back(confetti);
    }

    AddDrivingAids(car, parts, l);
    // samples the drive only in a recording run, for the AI car to replay later
    car->AddComponent<StateRecorder>()->m_vehicleController = physics;

    auto* input = car->AddComponent<VehicleStandardInput>();
    input->target = physics;
    // the gear button chooses the direction: gas drives the way the gear points, the brake only brakes
    input->continuousForwardAndReverse = false;

    car->SetActive(false);
    return car;
}
