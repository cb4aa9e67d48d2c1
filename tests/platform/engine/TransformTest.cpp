// Euler conventions, world and local poses, parenting and look-at.
#include "EngineFixture.h"

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace {
// Pins down how Euler angles become rotations and back, and how a child's local and world poses
// follow from its parent's. The Euler tests work on plain values, while the transform tests build
// small hierarchies on the engine fixture. Vectors are compared axis by axis within a tolerance,
// and rotations by the angle between them, because different Euler triples can describe one
// rotation.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
// Two Euler triples name the same rotation when they turn every axis the same way.
void ExpectSameRotation(Vector3 e1, Vector3 e2) {
    Quaternion a = Quat::Euler(e1), b = Quat::Euler(e2);
    EXPECT_LT(Quat::Angle(a, b), 0.01f) << e1.x << "," << e1.y << "," << e1.z << " vs " << e2.x << "," << e2.y << ","
                                        << e2.z;
}
} // namespace

TEST(EulerTest, RoundTripsReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 90, 0}, {0, 90, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 450, 0}, {0, 90, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 180, -20}, {10, 180, 340}},
        {{89.9f, 30, 0}, {89.9f, 30, 0}},
        {{-89.9f, 200, 10}, {270.1f, 200, 10}},
    };
    for (const Case& c : cases) {
        Vector3 back = Quat::ToEuler(Quat::Euler(c.in));
        // DeltaAngle measures around the circle, so a result of 359.99 counts as close to an
        // expected 0.
        EXPECT_NEAR(Mathf::DeltaAngle(back.x, c.out.x), 0.0f, 0.02f);
        EXPECT_NEAR(Mathf::DeltaAngle(back.y, c.out.y), 0.0f, 0.02f);
        EXPECT_NEAR(Mathf::DeltaAngle(back.z, c.out.z), 0.0f, 0.02f);
        // The comparison above would also accept -90 for 270, so the range has to be checked
        // separately.
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
}

TEST(EulerTest, PitchNearAndAtNinetyStillNamesTheSameRotation) {
    // At a pitch of 90 or -90, yaw and roll turn about the same axis, so the triple read back need
    // not match the input. Beyond 90 it may be folded: (90.01, 40, 0) is the same rotation as
    // (89.99, 220, 180). Hence the rotations are compared, not the numbers.
    for (float pitch : {89.0f, 89.99f, 90.0f, -90.0f, -89.99f, 90.01f}) {
        for (Vector3 e : {Vector3(pitch, 40, 0), Vector3(pitch, 40, 25), Vector3(pitch, -120, -60)}) {
            SCOPED_TRACE(pitch);
            ExpectSameRotation(e, Quat::ToEuler(Quat::Euler(e)));
        }
    }
}

TEST(EulerTest, AxisConventions) {
    // yaw turns forward towards right; pitch tips the nose down; order Z, then X, then Y
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down);
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::right, Vec3::up);
    // The rightmost factor acts first: roll by 10, then pitch by 20, then yaw by 30.
    Quaternion zxy = Quat::Euler(0, 30, 0) * Quat::Euler(20, 0, 0) * Quat::Euler(0, 0, 10);
    EXPECT_LT(Quat::Angle(zxy, Quat::Euler(20, 30, 10)), 1e-3f);
}

TEST_F(EngineTest, ParentingKeepsOrResetsTheWorldPose) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});

    GameObject* kept = GameObject::Create("Kept");
    kept->transform()->SetPosition({10, 0, 4});
    // Passing true keeps the world pose, so the local one has to be recomputed. The parent's yaw
    // of 90 points its local right along world -z, so the offset of +4 in z becomes -4 along local
    // x, and dividing by the scale of 2 gives -2.
    kept->transform()->SetParent(parent->transform(), true);
    ExpectNear(kept->transform()->position(), {10, 0, 4});
    ExpectNear(kept->transform()->localPosition(), {-2, 0, 0}); // 4 m along world z is -2 local x at scale 2
    // A world scale of 1 under a parent scaled by 2 needs a local scale of 0.5.
    ExpectNear(kept->transform()->localScale(), {0.5f, 0.5f, 0.5f});

    GameObject* local = GameObject::Create("Local");
    local->transform()->SetLocalPosition({0, 0, 1});
    // Passing false keeps the local numbers instead, so the object moves in the world: 10 from the
    // parent plus 1 * 2 gives x = 12.
    local->transform()->SetParent(parent->transform(), false);
    ExpectNear(local->transform()->position(), {12, 0, 0}); // local forward is world right, scaled 2
    ExpectNear(local->transform()->forward(), Vec3::right);

    // Without a second argument the world pose is kept, so neither the parent's yaw nor its offset
    // stays behind on the detached object.
    kept->transform()->SetParent(nullptr);
    ExpectNear(kept->transform()->position(), {10, 0, 4});
    EXPECT_LT(Quat::Angle(kept->transform()->rotation(), Quat::identity), 0.01f);
}

TEST_F(EngineTest, SetParentRefusesACycle) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    // B is already a child of A, so this would close a loop. The call is dropped and A stays a
    // root.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_TRUE(Log::Contains("SetParent refused"));
}

TEST_F(EngineTest, LookAtUsesWorldUpAndFindWalksChildPaths) {
    GameObject* cam = GameObject::Create("Cam");
    cam->transform()->SetPosition({0, 5, -10});
    cam->transform()->LookAt(Vector3(0, 0, 0));
    Vector3 f = cam->transform()->forward();
    // The direction is target minus position, (0, 0, 0) - (0, 5, -10), which has length 11.18 and
    // normalizes to about (0, -0.447, 0.894).
    ExpectNear(f, Vec3::Normalized(Vector3(0, -5, 10)));
    EXPECT_NEAR(cam->transform()->right().y, 0.0f, 1e-5f) << "no roll";

    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    GameObject* c = GameObject::Create("c", b->transform());
    // The path starts below the transform it is called on, so "a" itself is not part of it.
    EXPECT_EQ(a->transform()->Find("b/c"), c->transform());
    EXPECT_EQ(a->transform()->Find("b/x"), nullptr);
}

TEST_F(EngineTest, PoseVersionSeesAncestorMoves) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    uint64_t before = b->transform()->poseVersion();
    a->transform()->SetPosition({1, 2, 3});
    // B's own local pose was never touched. Code that caches a world pose can compare this number
    // and need not watch the ancestors.
    EXPECT_GT(b->transform()->poseVersion(), before);
}
