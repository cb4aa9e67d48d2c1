// Scenery for the physics tests.
#include "Scenery.h"

#include "platform/engine/Log.h"
#include "platform/physics/Collision.h"

#include <algorithm>

// Builds the worlds the physics tests run in and records what happens there. The fixture clears
// engine and log before each test, the factories add objects to the current engine, and stepping
// it delivers notifications to the event log, which appends them in order of arrival.
void PhysicsTest::SetUp() {
    Engine::Reset();
    Log::Clear();
}

void PhysicsTest::TearDown() {
    Engine::Reset();
}

void PhysicsTest::Steps(int count) {
    for (int i = 0; i < count; ++i)
        Engine::Get().Step(0.02);
}

namespace {
// Stores the name and tag as strings, so an entry can still be read once the object is gone.
EventLog::Entry Describe(const std::string& kind, const Collision& c) {
    return {kind, c.gameObject()->name, c.gameObject()->tag, c.contacts()};
}
} // namespace

void EventLog::OnCollisionEnter(const Collision& c) {
    entries.push_back(Describe("CollisionEnter", c));
}
void EventLog::OnCollisionExit(const Collision& c) {
    entries.push_back(Describe("CollisionExit", c));
}
void EventLog::OnTriggerEnter(Collider& other) {
    entries.push_back({"TriggerEnter", other.gameObject()->name, other.gameObject()->tag, {}});
}
void EventLog::OnTriggerExit(Collider& other) {
    entries.push_back({"TriggerExit", other.gameObject()->name, other.gameObject()->tag, {}});
}

int EventLog::Count(const std::string& kind) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.kind == kind; }));
}

GameObject* MakeGround() {
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "NotHurdle";
    // The box is 1 thick and shifted down by half of that, which puts its top at y = 0 while the
    // object stays at the origin.
    ground->AddComponent<BoxCollider>(Vector3(200, 1, 200), Vector3(0, -0.5f, 0));
    return ground;
}

GameObject* MakeBox(const std::string& name, Vector3 position, Vector3 size, float mass) {
    GameObject* box = GameObject::Create(name);
    box->transform()->SetPosition(position);
    box->AddComponent<BoxCollider>(size);
    // Zero or a negative mass means no body at all, so GetComponent<Rigidbody>() finds none on
    // such a box.
    if (mass > 0.0f) box->AddComponent<Rigidbody>()->SetMass(mass);
    return box;
}
