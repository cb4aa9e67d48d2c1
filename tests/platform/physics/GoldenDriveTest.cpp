// The golden drive: the sample car driven by a fixed script through the demo yard, shoving a loose
// box up against the crate and holding it there, then backing off and turning away, with every body's pose
// hashed bit for bit at every step. Any change to the physics, the vehicle model, the contact handling or the
// step order moves the hash, and this test shows it at once. The drive gives the same bits in the debug,
// release and sanitizer builds.
#include "Scenery.h"
#include "tests/support/DemoYard.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The inputs held over a stretch of fixed steps.
struct Leg {
    int steps;
    float throttle, steer, brake;
};
const Leg kScript[] = {
    {50, 0.0f, 0.0f, 0.0f},   // settle on the springs
    {230, 0.7f, 0.0f, 0.0f},  // into the loose box and shove it against the crate
    {90, -0.8f, 0.6f, 0.0f},  // back off, turning
    {100, 0.6f, -1.0f, 0.0f}, // away at full lock
    {50, 0.0f, 0.0f, 1.0f},   // stop
};

struct Golden {
    std::uint64_t hash;  // of every body's pose over every step
    Vector3 position;    // the car's, at the end
    Quaternion rotation; // the car's, at the end
};
// Taken from this drive (the same in the debug, release and sanitizer builds); replaced only on
// purpose, as the failure message says.
const Golden kGolden{0xb9976c64048a46b5ull,
                     {4.04528236f, -0.0700713992f, 0.353531331f},
                     {0.96777904f, -3.45871427e-07f, -0.251800954f, -8.56839932e-08f}};

// FNV-1a over the bytes of each float, so the hash sees every bit of it.
class PoseHash {
public:
    void Add(float v) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) {
            hash_ ^= (bits >> (8 * i)) & 0xffu;
            hash_ *= 0x100000001b3ull;
        }
    }
    void Add(const Transform& t) {
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z})
            Add(v);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Every object of the scene that holds a rigid body, and the wheels and other children under it, in
// the scene's order: a body added to the yard is hashed without this test naming it.
void AddBodies(PoseHash& hash, Transform& t, bool underBody = false) {
    const bool inBody = underBody || t.gameObject()->GetComponent<Rigidbody>() != nullptr;
    if (inBody) hash.Add(t);
    for (int i = 0; i < t.childCount(); ++i)
        AddBodies(hash, *t.GetChild(i), inBody);
}

std::string Float(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9gf", v);
    return buf;
}

} // namespace

class GoldenDriveTest : public PhysicsTest {};

TEST_F(GoldenDriveTest, TheScriptedDriveThroughTheDemoYardKeepsItsPosesToTheBit) {
    MakeDemoYard();
    GameObject* box = MakeBox("LooseBox", {0.0f, 0.4f, 6.0f}, {0.8f, 0.8f, 0.8f}, 40.0f);
    auto* boxEvents = box->AddComponent<EventLog>();
    const TestCar car = MakeCar(Vec3::zero);
    auto* carEvents = car.root->AddComponent<EventLog>();

    PoseHash hash;
    for (const Leg& leg : kScript)
        for (int i = 0; i < leg.steps; ++i) {
            car.vehicle->throttleInput = leg.throttle;
            car.vehicle->steerInput = leg.steer;
            car.vehicle->brakeInput = leg.brake;
            Steps(1);
            for (GameObject* root : SceneManager::GetActiveScene()->rootObjects())
                AddBodies(hash, *root->transform());
        }

    // the drive does what it is for: the car meets the box and the box meets the crate
    auto met = [](const EventLog& log, const char* other) {
        for (const EventLog::Entry& e : log.entries)
            if (e.kind == "CollisionEnter" && e.other == other) return true;
        return false;
    };
    EXPECT_TRUE(met(*carEvents, "LooseBox"));
    EXPECT_TRUE(met(*boxEvents, "Crate"));

    const Vector3 p = car.root->transform()->position();
    const Quaternion q = car.root->transform()->rotation();
    const bool same = hash.value() == kGolden.hash && p == kGolden.position && q == kGolden.rotation;
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016llxull", static_cast<unsigned long long>(hash.value()));
    EXPECT_TRUE(same)
        << "The golden drive came out differently: something changed what the simulation does.\n"
        << "If that change is meant, replace kGolden in tests/platform/physics/GoldenDriveTest.cpp with\n"
        << "    const Golden kGolden{" << hex << ", {" << Float(p.x) << ", " << Float(p.y) << ", "
        << Float(p.z) << "}, {" << Float(q.w) << ", " << Float(q.x) << ", " << Float(q.y) << ", "
        << Float(q.z) << "}};\n"
        << "check that the debug, release and sanitizer builds all agree on it, and say in the commit\n"
        << "message that the golden drive's values change and why.";
}
