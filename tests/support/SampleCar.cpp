// The sample car, put together in the order the game's car builder uses: body, collider, vehicle,
// then the wheels under it.
#include "tests/support/SampleCar.h"

#include "platform/physics/BoxCollider.h"

TestCar MakeCar(Vector3 position, float yaw, const std::string& name) {
    GameObject* root = GameObject::Create(name);
    root->tag = "Player";
    root->transform()->SetPositionAndRotation(position, Quat::Euler(0, yaw, 0));
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(sample_car::kMass);
    body->SetCenterOfMass(sample_car::kCentreOfMass);
    root->AddComponent<BoxCollider>(sample_car::kBodySize, sample_car::kBodyCentre);
    auto* vehicle = root->AddComponent<VehiclePhysics>();
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        GameObject* wheel = GameObject::Create(names[i], root->transform());
        wheel->transform()->SetLocalPosition(sample_car::kWheels[static_cast<size_t>(i)]);
        vehicle->SetWheel(i, wheel, sample_car::kWheelRadius);
    }
    return {root, body, vehicle};
}
