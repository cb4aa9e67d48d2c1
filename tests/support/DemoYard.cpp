// The demo yard's objects, tagged as a level's would be: the ground is no hurdle.
#include "tests/support/DemoYard.h"

#include "platform/physics/BoxCollider.h"

namespace {
GameObject* Box(const char* name, const char* tag, Vector3 position, Vector3 size) {
    GameObject* box = GameObject::Create(name);
    box->tag = tag;
    box->transform()->SetPosition(position);
    box->AddComponent<BoxCollider>(size);
    return box;
}
} // namespace

DemoYard MakeDemoYard() {
    DemoYard yard;
    yard.ground = Box("Ground", "NotHurdle", {0, -0.5f, 0}, {100, 1, 100});
    yard.crate = Box("Crate", "Untagged", {0, 0.75f, 12}, {1.5f, 1.5f, 1.5f});
    yard.parkingSpot = Box("ParkingSpot", "Untagged", {5.5f, 1, 12}, {3, 2, 5});
    yard.parkingSpot->GetComponent<BoxCollider>()->SetIsTrigger(true);
    return yard;
}
