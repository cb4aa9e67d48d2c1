// The AI car: the composed car model in a livery no garage car wears (deep violet with a white
// stripe over bonnet, roof and boot, and a number on both doors and the bonnet), the name tag of the
// player cars, and the replay behaviour wired to its wheels.
#include "scenes/AICarBuilder.h"

#include "ai/AI_Vehicle.h"
#include "scenes/PlayerCarBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/CarModel.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

#include <memory>

namespace {

constexpr const char* kNumber = "7";

void Stripe(Transform* root, const CarLook& l) {
    auto white = std::make_shared<Material>("AIStripe", Color{0.96f, 0.96f, 0.98f, 1});
    white->smoothness = 0.6f;
    const float bodyTop = l.rideHeight + l.bodyHeight, roof = bodyTop + l.cabinHeight;
    const float width = l.width * 0.16f;
    struct Piece {
        const char* name;
        float y, z, length;
    } pieces[] = {
        {"stripeBonnet", bodyTop + 0.006f, l.length * 0.31f, l.length * 0.36f},
        {"stripeRoof", roof + 0.006f, -0.03f * l.length, l.length * 0.26f},
        {"stripeBoot", bodyTop + 0.006f, -l.length * 0.39f, l.length * 0.2f},
    };
    for (const Piece& p : pieces) {
        GameObject* go = GameObject::Create(p.name, root);
        go->transform()->SetLocalPosition({0, p.y, p.z});
        go->AddComponent<MeshRenderer>(Mesh::Box({width, 0.012f, p.length}), white)->castShadows = false;
    }
}

// A white roundel with the number, on each door and on the bonnet.
void Numbers(Transform* root, const CarLook& l) {
    auto roundel = std::make_shared<Material>("AIRoundel", Color{0.97f, 0.97f, 0.97f, 1});
    const float doorY = l.rideHeight + l.bodyHeight * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* disc = GameObject::Create(side < 0 ? "numberLeft" : "numberRight", root);
        disc->transform()->SetLocalPosition({side * (l.width * 0.5f + 0.012f), doorY, 0.05f * l.length});
        disc->transform()->SetLocalEulerAngles({0, 0, 90.0f});
        disc->AddComponent<MeshRenderer>(Mesh::Cylinder(l.bodyHeight * 0.36f, 0.01f, 24), roundel)
            ->castShadows = false;
        GameObject* label = GameObject::Create("label", root);
        label->transform()->SetLocalPosition({side * (l.width * 0.5f + 0.03f), doorY, 0.05f * l.length});
        label->transform()->SetLocalEulerAngles({0, side < 0 ? 90.0f : -90.0f, 0});
        TextMesh* text = label->AddComponent<TextMesh>();
        text->text = kNumber;
        text->color = {0.08f, 0.06f, 0.14f, 1};
        text->characterSize = l.bodyHeight * 0.6f;
    }
    GameObject* bonnet = GameObject::Create("numberBonnet", root);
    bonnet->transform()->SetLocalPosition({0, l.rideHeight + l.bodyHeight + 0.02f, l.length * 0.33f});
    bonnet->transform()->SetLocalEulerAngles({90.0f, 0, 0}); // lying flat, its top towards the nose
    TextMesh* text = bonnet->AddComponent<TextMesh>();
    text->text = kNumber;
    text->color = {0.08f, 0.06f, 0.14f, 1};
    text->characterSize = 0.42f;
}

} // namespace

GameObject* AICarBuilder::Build(const std::string& name) {
    CarLook l;
    l.bodyColor = {0.36f, 0.12f, 0.62f, 1};
    l.length = 4.45f, l.width = 1.84f, l.bodyHeight = 0.56f, l.cabinHeight = 0.48f, l.rideHeight = 0.22f;
    l.wheelRadius = 0.33f, l.wheelWidth = 0.25f, l.wheelBase = 2.65f;
    CarParts parts = CarModel::Build(name, l);
    GameObject* car = parts.root;
    car->tag = "AIVehicle";
    car->layer = kLayer;
    Transform* root = car->transform();
    root->SetPosition(kParked);
    Stripe(root, l);
    Numbers(root, l);

    // Kinematic: the replay sets its pose every step, nothing may push it, and the finish line's
    // trigger sees it cross.
    auto* body = car->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    const float top = l.rideHeight + l.bodyHeight + l.cabinHeight, bottom = 0.12f;
    car->AddComponent<BoxCollider>(Vector3(l.width, top - bottom, l.length),
                                   Vector3(0, (top + bottom) * 0.5f, 0));

    auto* ai = car->AddComponent<AI_Vehicle>();
    for (size_t k = 0; k < 4; ++k)
        ai->allWheels[k] = parts.wheels[k];
    ai->playerTagForMultiplayer = PlayerCarBuilder::NameTag(root, top + 0.22f, ai->tag_tm_bg, ai->tag_tm);
    car->SetActive(false);
    return car;
}
