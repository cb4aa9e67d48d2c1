// Ray queries: the nearest solid collider, triggers and layers left out unless asked, poses set by
// code seen at once, and nothing left over after a reset.
#include "Scenery.h"

#include "platform/engine/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace {
// Casts rays, spheres and boxes into small scenes and compares the hits with distances worked out
// from the sizes and positions of the boxes. The table of rays runs through one parameterised
// test, where each row meets the same ground, crate and trigger zone; the other tests build a
// scene of their own for one rule each. The fixture resets the engine around each test, so a query
// sees just what its own test made. Several tests cast without stepping first, which holds the
// queries to seeing new colliders at once.
struct RayCase {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    int layerMask;
    bool hitTriggers;
    const char* hit; // nullptr for a miss
    float distance;
    Vector3 normal;
};
class RaycastCaseTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

constexpr int kAll = Physics::AllLayers;
// Expected distances run to the near face, not the centre: the crate at z = 5 is 1 deep, so 5 -
// 0.5 = 4.5, and the zone at z = 2 is 0.5 deep, so 2 - 0.25 = 1.75. "TriggerWhenAsked" passes a
// direction of length 2 and still expects 1.75, so distance is in metres and not in multiples of
// the direction. The row names become test names, which GoogleTest requires to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastCaseTest,
    ::testing::Values(
        RayCase{"NearestSolid", {0, 0.5f, 0}, {0, 0, 1}, 100, kAll, false, "Crate", 4.5f, {0, 0, -1}},
        RayCase{"TriggerWhenAsked", {0, 0.5f, 0}, {0, 0, 2}, 100, kAll, true, "Zone", 1.75f, {0, 0, -1}},
        RayCase{"LayerLeftOut", {0, 0.5f, 0}, {0, 0, 1}, 100, ~(1 << 8), false, nullptr, 0, {}},
        RayCase{"TooShort", {0, 0.5f, 0}, {0, 0, 1}, 4, kAll, false, nullptr, 0, {}},
        RayCase{"Down", {0, 3, -3}, {0, -1, 0}, 100, kAll, false, "Ground", 3.0f, {0, 1, 0}},
        RayCase{"NoDirection", {0, 3, -3}, {0, 0, 0}, 100, kAll, false, nullptr, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace

TEST_P(RaycastCaseTest, FindsTheNearestColliderItMayHit) {
    MakeGround();
    // The mass gives the crate a body, but no step runs in this test, so it cannot move before the
    // ray is cast. Layer 8 is the bit that "LayerLeftOut" clears from its mask.
    MakeBox("Crate", {0, 0.5f, 5}, {1, 1, 1}, 10)->layer = 8;
    // Stands between the ray's origin and the crate, so a ray that fails to skip triggers reports
    // 1.75 instead of 4.5.
    MakeBox("Zone", {0, 0.5f, 2}, {2, 1, 0.5f})->GetComponent<BoxCollider>()->SetIsTrigger(true);

    const RayCase& c = GetParam();
    RaycastHit hit;
    bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.layerMask, c.hitTriggers);
    ASSERT_EQ(found, c.hit != nullptr);
    // On an expected miss there is no collider to look at, so the checks below must not run.
    if (!found) return;
    EXPECT_EQ(hit.collider->gameObject()->name, c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The direction is normalised first because a row may give one of another length: for {0, 0,
    // 2} the point must lie at z = 1.75, not 3.5.
    EXPECT_NEAR(Vec3::Distance(hit.point, c.origin + Vec3::Normalized(c.direction) * c.distance), 0.0f,
                1e-3f);
    EXPECT_NEAR(Vec3::Distance(hit.normal, c.normal), 0.0f, 1e-3f);
}

namespace {
class RaycastTest : public PhysicsTest {};
} // namespace

TEST_F(RaycastTest, SeesPosesSetByCodeBeforeAnyStep) {
    GameObject* crate = MakeBox("Crate", {0, 0, 5}, {1, 1, 1});
    // This step lets physics take in the crate at z = 5, so the move that follows has an old pose
    // to replace.
    Steps(1);
    crate->transform()->SetPosition({0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The new near face is at 10 - 0.5; a ray that still saw the old pose would report 4.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(RaycastTest, NamesTheChildColliderAndItsBody) {
    GameObject* cart = GameObject::Create("Cart");
    cart->AddComponent<BoxCollider>(Vector3(1, 1, 1));
    auto* body = cart->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* mast = GameObject::Create("Mast", cart->transform());
    mast->transform()->SetLocalPosition({0, 2, 0});
    auto* mastCollider = mast->AddComponent<BoxCollider>(Vector3(0.2f, 3, 0.2f));

    RaycastHit hit;
    // At y = 3 the ray passes over the cart's own box, whose top is at 0.5, and meets just the
    // mast, which spans y = 0.5 to 3.5. Its face at x = -0.1 is 4.9 from the start at x = -5.
    ASSERT_TRUE(Physics::Raycast({-5, 3, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, mastCollider);
    // The mast has no body of its own; the hit has to find the one on its parent.
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
}

TEST_F(RaycastTest, HitsATriangleMeshAndRefusesABrokenOne) {
    GameObject* ramp = GameObject::Create("Ramp");
    auto* mesh = ramp->AddComponent<MeshCollider>();
    // a square metre rising from y = 0 at z = 0 to y = 1 at z = 1
    ASSERT_TRUE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 1}}, {0, 2, 1, 0, 3, 2}));
    // Two indices make no triangle, and the next call names a vertex that a list of one does not
    // have. Both come after a good mesh, so the ray below also shows that a refused call leaves
    // the earlier mesh in place.
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}}, {0, 0}));
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}}, {0, 0, 5}));
    EXPECT_TRUE(Log::Contains("not whole triangles"));
    EXPECT_TRUE(Log::Contains("uses vertex 5 of 1"));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 5, 0.25f}, {0, -1, 0}, hit));
    // On this slope y equals z, so a ray coming down at z = 0.25 lands at y = 0.25.
    EXPECT_NEAR(hit.point.y, 0.25f, 1e-3f);
    EXPECT_EQ(hit.collider, mesh);
}

TEST_F(RaycastTest, ResetLeavesNothingBehind) {
    MakeGround();
    // Proves that the ray does hit before the reset; without it the miss afterwards would show
    // nothing.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    Engine::Reset();
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

// A car looking out past itself: its own colliders (the body and a child's) are left out, everything
// else is not.
TEST_F(RaycastTest, LeavesOutTheCollidersOfTheIgnoredBody) {
    MakeGround();
    GameObject* wall = MakeBox("Wall", {0, 1, 8}, {6, 2, 0.4f});
    TestCar car = MakeCar({0, 0, 0});
    GameObject* rear = GameObject::Create("RearPart", car.root->transform());
    // The box spans y = 0.35 to 0.85, so the ray at y = 0.8 runs through it before it gets to the
    // rest of the car.
    rear->AddComponent<BoxCollider>(Vector3(1.6f, 0.5f, 0.3f), Vector3(0, 0.6f, -1.9f));
    Steps(1);

    RaycastHit hit;
    // from behind the car, forwards through both of its colliders to the wall
    ASSERT_TRUE(Physics::Raycast({0, 0.8f, -4}, {0, 0, 1}, hit, 20, Physics::AllLayers, false, car.body));
    EXPECT_EQ(hit.collider->gameObject(), wall);
    // The wall's near face is at 8 - 0.2 = 7.8, and the ray starts at z = -4.
    EXPECT_NEAR(hit.distance, 11.8f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0.8f, -4}, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.rigidbody(), car.body) << "without the exclusion the car is in the way";
}

// The reported distance is the travel of the sphere's centre, so the radius comes off it: from z =
// -4 to the wall's face at 7.8 is 11.8, less 0.3 gives 11.5 and less 0.5 gives 11.3. The zone's
// near face at z = 3.5 lies on the way and would cut the sweep short if triggers counted.
TEST_F(RaycastTest, SphereStopsAtItsRadiusAndSkipsTriggersAndTheIgnoredBody) {
    MakeGround();
    GameObject* wall = MakeBox("Wall", {0, 1, 8}, {6, 2, 0.4f});
    MakeBox("Zone", {0, 1, 4}, {6, 2, 1})->GetComponent<BoxCollider>()->SetIsTrigger(true);
    TestCar car = MakeCar({0, 0, 0});
    Steps(1);

    struct SweepCase {
        const char* name;
        Vector3 origin;
        float radius;
        const Rigidbody* ignore;
        GameObject* hit; // nullptr: the car's body
        float distance;
    } cases[] = {
        {"past the car to the wall", {0, 1, -4}, 0.3f, car.body, wall, 11.5f},
        {"a wider sphere stops sooner", {0, 1, -4}, 0.5f, car.body, wall, 11.3f},
        {"the car in the way", {0, 1, -4}, 0.3f, nullptr, nullptr, 1.6f},
    };
    for (const SweepCase& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast(c.origin, c.radius, {0, 0, 1}, hit, 20, Physics::AllLayers, c.ignore))
            << c.name;
        if (c.hit)
            EXPECT_EQ(hit.collider->gameObject(), c.hit) << c.name;
        else
            EXPECT_EQ(hit.rigidbody(), car.body) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << c.name;
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast({0, 1, -4}, 0.3f, {0, 0, 1}, hit, 11, Physics::AllLayers, car.body))
        << "too short to reach the wall";
    // No body is ignored here and the car is in the way, so the zero radius alone accounts for the
    // miss.
    EXPECT_FALSE(Physics::SphereCast({0, 1, -4}, 0.0f, {0, 0, 1}, hit, 20)) << "no sphere, no sweep";
}

// A slab swept across a width sees a post however thin wherever it stands across it, stops with its
// face at the post, turns with its orientation, and skips triggers and the ignored body.
TEST_F(RaycastTest, BoxSeesAThinPostAnywhereAcrossItsWidth) {
    MakeGround();
    MakeBox("Zone", {0, 1, 3}, {6, 2, 1})->GetComponent<BoxCollider>()->SetIsTrigger(true);
    TestCar car = MakeCar({0, 0, 0});
    // Covers x = 0.825 to 0.875, just inside the slab's edge at 0.9. Moving the slab by -0.1 puts
    // that edge at 0.8, and the post is missed.
    GameObject* post = MakeBox("Post", {0.85f, 1, 6}, {0.05f, 2, 0.05f});
    Steps(1);

    // Half sizes, not full ones: the slab is 1.8 wide and 0.1 deep. Turned by 90 degrees it
    // reaches just 0.05 to each side and passes the post.
    const Vector3 slab{0.9f, 0.1f, 0.05f};
    struct Case {
        const char* name;
        Vector3 center;
        Quaternion turn;
        bool sees;
        float distance; // the slab's centre travel: from its face at z 0.05 to the post's face at z 5.975
    } cases[] = {
        {"the post at the slab's edge", {0, 1, 0}, Quat::identity, true, 5.925f},
        {"the post just outside the edge", {-0.1f, 1, 0}, Quat::identity, false, 0},
        {"turned across the lane, the slab is narrow", {0, 1, 0}, Quat::Euler(0, 90, 0), false, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool seen =
            Physics::BoxCast(c.center, slab, c.turn, {0, 0, 1}, hit, 10, Physics::AllLayers, car.body);
        ASSERT_EQ(seen, c.sees) << c.name;
        if (!seen) continue;
        EXPECT_EQ(hit.collider->gameObject(), post) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 5e-3f) << c.name;
    }
    RaycastHit hit;
    EXPECT_FALSE(
        Physics::BoxCast({0, 1, 0}, slab, Quat::identity, {0, 0, 1}, hit, 5, Physics::AllLayers, car.body))
        << "too short to reach the post";
    EXPECT_FALSE(Physics::BoxCast({0, 1, 0}, {0.9f, 0.0f, 0.05f}, Quat::identity, {0, 0, 1}, hit, 10))
        << "a flat box sweeps nothing";
}
