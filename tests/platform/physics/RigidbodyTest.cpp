// Rigid bodies: gravity, drag and freezes as documented, and transforms and bodies in step both ways.
#include "Scenery.h"

#include "platform/engine/Log.h"
#include "platform/physics/SphereCollider.h"

namespace {
// Steps single bodies for a known time and compares where they end with values worked out by hand
// for a step of 0.02 s. Poses are checked in both directions: physics writes the transform of a
// moving body, and a pose set by code reaches the body at the next step. Most scenes have no
// ground and switch gravity off where it would blur the result. The table of constraints runs
// through one parameterised test, and the last test covers refused masses.
class RigidbodyTest : public PhysicsTest {};

// The body keeps its default mass and gravity, so a test that needs the ball to hang still must
// switch gravity off before it steps.
GameObject* MakeBall(Vector3 position, float radius = 0.25f) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition(position);
    ball->AddComponent<SphereCollider>(radius);
    ball->AddComponent<Rigidbody>();
    return ball;
}
} // namespace

// The sum comes to about 5.003 m of fall. The textbook g * t^2 / 2 gives 4.905 m, far outside the
// tolerance, so this pins the order of integration: velocity first, then position with the new
// velocity.
TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsTransform) {
    GameObject* ball = MakeBall({0, 20, 0});
    Steps(50);
    // semi-implicit Euler over 50 steps of 0.02 s: 9.81 * 0.02^2 * (50 * 51 / 2)
    EXPECT_NEAR(ball->transform()->position().y, 20.0f - 9.81f * 0.0004f * 1275.0f, 1e-3f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, -9.81f, 1e-3f);
}

TEST_F(RigidbodyTest, PoseSetByCodeMovesTheBodyAndKeepsItsVelocity) {
    GameObject* ball = MakeBall({0, 0, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({3, 0, 0});
    Steps(10);
    // By now the ball has moved 0.6 m along X. The new pose puts x back to 0, and the one step
    // after it adds 3 * 0.02 = 0.06, which would be missing if the move had cleared the velocity.
    ball->transform()->SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_NEAR(ball->transform()->position().x, 0.06f, 1e-4f);
    EXPECT_NEAR(ball->transform()->position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DragSlowsByItsFractionPerSecond) {
    GameObject* ball = MakeBall({0, 0, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(1.0f);
    body->SetVelocity({10, 0, 0});
    Steps(50);
    // Each step keeps 1 - 1.0 * 0.02 = 0.98 of the speed, which leaves about 3.64 after 50 steps.
    // Exponential decay would leave 3.68, and the tolerance is tight enough to tell them apart.
    EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(0.98f, 50.0f), 0.01f);
}

namespace {
struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    bool xStays, yStays, rotationStays;
};
class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};
INSTANTIATE_TEST_SUITE_P(
    Constraints, FreezeTest,
    ::testing::Values(
        FreezeCase{"None", RigidbodyConstraints::None, false, false, false},
        FreezeCase{"FreezePositionY", RigidbodyConstraints::FreezePositionY, false, true, false},
        FreezeCase{"FreezePositionXY",
                   RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY, true, true,
                   false},
        FreezeCase{"FreezeRotation", RigidbodyConstraints::FreezeRotation, false, false, true},
        FreezeCase{"FreezeAll", RigidbodyConstraints::FreezeAll, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace

TEST_P(FreezeTest, FrozenAxesStayWhateverPushesThem) {
    GameObject* crate = MakeBox("Crate", {0, 5, 0}, {1, 1, 1}, 10);
    auto* body = crate->GetComponent<Rigidbody>();
    body->SetVelocity({2, 1, 0});
    body->SetAngularVelocity({0, 3, 0});
    body->SetConstraints(GetParam().constraints); // stops what is frozen at once
    // Force and torque are added again before each step so that the push lasts the whole second.
    // There is no ground, so gravity also pulls at Y, and a free axis ends well away from its
    // start.
    for (int i = 0; i < 50; ++i) {
        body->AddForce({100, 0, 0});
        body->AddTorque({10, 10, 10});
        Steps(1);
    }
    Vector3 p = crate->transform()->position();
    // Compared exactly: a frozen axis may not drift by even a rounding error. Rotation gets a
    // small tolerance because the angle is itself computed.
    EXPECT_EQ(p.x == 0.0f, GetParam().xStays) << p.x;
    EXPECT_EQ(p.y == 5.0f, GetParam().yStays) << p.y;
    EXPECT_EQ(Quat::Angle(crate->transform()->rotation(), Quat::identity) < 1e-3f, GetParam().rotationStays);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
    GameObject* pusher = MakeBox("Pusher", {0, 0, 0}, {1, 1, 1}, 50);
    auto* pusherBody = pusher->GetComponent<Rigidbody>();
    pusherBody->SetIsKinematic(true);
    GameObject* crate = MakeBox("Crate", {2, 0, 0}, {1, 1, 1}, 10);
    crate->GetComponent<Rigidbody>()->SetUseGravity(false);

    for (int i = 1; i <= 60; ++i) {
        // Moves 0.05 m per 0.02 s step, which the body must report as a velocity of 2.5 although
        // none was set. The faces meet when the pusher reaches x = 1, and from there to x = 3 the
        // crate is driven to about x = 4.
        pusher->transform()->SetPosition({0.05f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    EXPECT_EQ(pusher->transform()->position(), Vector3(3, 0, 0)); // physics never moved it
    EXPECT_NEAR(pusherBody->velocity().x, 2.5f, 1e-3f);
    EXPECT_GT(crate->transform()->position().x, 3.9f); // pushed ahead of it
    EXPECT_GT(crate->GetComponent<Rigidbody>()->velocity().x, 2.0f);
}

TEST_F(RigidbodyTest, ChildCollidersShapeTheBody) {
    MakeGround();
    GameObject* root = GameObject::Create("Lamp");
    root->transform()->SetPosition({0, 3, 0});
    // Added before the foot exists, so the body has to take in a collider that joins it later.
    root->AddComponent<Rigidbody>();
    GameObject* foot = GameObject::Create("Foot", root->transform());
    foot->transform()->SetLocalPosition({0, -1, 0});
    foot->AddComponent<BoxCollider>(Vector3(1, 1, 1));
    Steps(150);
    // the foot rests on the ground, the root a metre above its centre
    EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.02f);
    // The root has no collider, so the centre of mass sits at the foot's centre, in the root's own
    // space.
    EXPECT_NEAR(root->GetComponent<Rigidbody>()->centerOfMass().y, -1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, StaticColliderTakesItsObjectsScale) {
    GameObject* slab = MakeBox("Slab", {0, 0, 0}, {1, 1, 1});
    // Scaled after its collider was added. The slab now reaches 2 m to each side and its top is at
    // y = 1, so the ball of radius 0.25 comes to rest at 1.25; unscaled, it would fall past.
    slab->transform()->SetLocalScale({4, 2, 4});
    GameObject* ball = MakeBall({1.5f, 3, 1.5f}, 0.25f); // over the slab only once it is scaled
    Steps(100);
    EXPECT_NEAR(ball->transform()->position().y, 1.25f, 0.02f);
}

TEST_F(RigidbodyTest, BadMassIsRefusedWithALogLine) {
    GameObject* ball = MakeBall({0, 0, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetMass(5.0f);
    body->SetMass(-1.0f);
    body->SetMass(0.0f);
    // Both the negative and the zero mass leave the last good value standing.
    EXPECT_EQ(body->mass(), 5.0f);
    EXPECT_TRUE(Log::Contains("mass -1.000000 kg refused for 'Ball'"));
}
