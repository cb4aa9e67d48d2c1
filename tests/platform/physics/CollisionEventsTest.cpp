// Collision notifications: one enter per new contact between two bodies, none while it lasts, an exit
// when they part; to every behaviour on both sides; none when an object leaves the world.
#include "Scenery.h"

#include "platform/physics/SphereCollider.h"

namespace {
// Moves simple bodies into, along and away from each other for a set number of steps, then
// compares the notifications that an EventLog on each side has recorded. Many tests write the
// velocity again before every step, so that a body keeps pressing after the hit instead of keeping
// the speed the collision left it. The distances assume 50 steps a second, so 4 m/s covers 0.08 m
// a step. Contacts are counted per pair of bodies, not per contact point or per collider, and a
// body taken out of the world ends its contacts silently.
class CollisionEventsTest : public PhysicsTest {};

// A crate floating without gravity 2 m short of a wall, pushed along by a velocity script.
struct Phase {
    Vector3 velocity;
    int steps;
};
struct WallCase {
    const char* name;
    std::vector<Phase> script;
    // The counts hold for the wall's log and the crate's alike.
    int enters;
    int exits;
};

class WallHitTest : public PhysicsTest, public ::testing::WithParamInterface<WallCase> {};

// At 0.08 m a step the 2 m gap closes in about 25 steps, so a phase of 40 leaves some 15 steps of
// pressing.
const Vector3 kIntoWall{4, 0, 0};
const Vector3 kAwayFromWall{-4, 0, 0};

// In the slide, the x speed of 1 keeps the crate pressed on while it travels 3 m/s * 1.2 s = 3.6 m
// along z, still on the 10 m long wall. In TwoSeparateHits, 25 steps back open a gap of about 2 m,
// which gives the one exit; the second contact still lasts at the end, so it has an enter but no
// exit.
INSTANTIATE_TEST_SUITE_P(
    Scripts, WallHitTest,
    ::testing::Values(WallCase{"PressAndHold", {{kIntoWall, 60}}, 1, 0},
                      WallCase{"SlideAlongTheWall", {{kIntoWall, 40}, {Vector3(1, 0, 3), 60}}, 1, 0},
                      WallCase{"HitAndLeave", {{kIntoWall, 40}, {kAwayFromWall, 25}}, 1, 1},
                      WallCase{
                          "TwoSeparateHits", {{kIntoWall, 40}, {kAwayFromWall, 25}, {kIntoWall, 40}}, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace

TEST_P(WallHitTest, CountsOneEnterPerSeparateContact) {
    GameObject* wall = MakeBox("Wall", {3, 0, 0}, {1, 4, 10});
    auto* wallLog = wall->AddComponent<EventLog>();
    GameObject* crate = MakeBox("Crate", {0, 0, 0}, {1, 1, 1}, 20);
    auto* body = crate->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    auto* crateLog = crate->AddComponent<EventLog>();

    for (const Phase& phase : GetParam().script) {
        for (int i = 0; i < phase.steps; ++i) {
            // Set before each step because the solver takes the speed out of the crate at the
            // wall.
            body->SetVelocity(phase.velocity);
            Steps(1);
        }
    }
    for (const EventLog* log : {crateLog, wallLog}) {
        EXPECT_EQ(log->Count("CollisionEnter"), GetParam().enters);
        EXPECT_EQ(log->Count("CollisionExit"), GetParam().exits);
    }
}

namespace {
// A crate pressed against a wall is set `gap` metres off it for `steps` steps and pushed back. Bullet
// drops the contact points beyond about two centimetres; the contact lasts while the shapes stay
// within ContactTracker::kApartGap.
struct LiftCase {
    const char* name;
    float gap;
    int steps;
    // Includes the enter from the first push: 1 means the lift went unnoticed, 2 means the return
    // counted as a new contact.
    int enters;
    int exits;
};
class LiftOffTest : public PhysicsTest, public ::testing::WithParamInterface<LiftCase> {};

// The rows close in on the limit from both sides. Gaps of 0.025 and 0.028 m are past the point
// where Bullet drops its points, yet cause no exit even over 50 steps; 0.05 m causes one after a
// single step.
INSTANTIATE_TEST_SUITE_P(Gaps, LiftOffTest,
                         ::testing::Values(LiftCase{"PointsDropForAStep", 0.025f, 1, 1, 0},
                                           LiftCase{"PointsDropForAFewSteps", 0.025f, 4, 1, 0},
                                           LiftCase{"HoversCloseForASecond", 0.028f, 50, 1, 0},
                                           LiftCase{"ApartForAStep", 0.05f, 1, 2, 1},
                                           LiftCase{"ApartForAFewSteps", 0.5f, 4, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

TEST_P(LiftOffTest, ALastingContactIsOneUntilTheBodiesComeApart) {
    // the wall's face is at x = 2.5, the crate's at x = its centre + 0.5
    GameObject* wall = MakeBox("Wall", {3, 0, 0}, {1, 4, 10});
    auto* wallLog = wall->AddComponent<EventLog>();
    // Its face starts at 1.9 + 0.5 = 2.4, 0.1 m short of the wall. At 1 m/s, or 0.02 m a step, it
    // arrives after about 5 of the first 30 steps.
    GameObject* crate = MakeBox("Crate", {1.9f, 0, 0}, {1, 1, 1}, 20);
    auto* body = crate->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    auto* crateLog = crate->AddComponent<EventLog>();
    auto push = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            body->SetVelocity({1, 0, 0});
            Steps(1);
        }
    };
    push(30);
    // Without this first contact the counts below would prove nothing about the lift.
    ASSERT_EQ(crateLog->Count("CollisionEnter"), 1);

    const LiftCase& c = GetParam();
    for (int i = 0; i < c.steps; ++i) {
        // A centre of 2.0 puts the crate's face right on the wall's, so a gap of 0.05 gives a
        // centre of 1.95 and a face at 2.45. Placing it again each step and zeroing the velocity
        // keeps the gap from closing with the speed left from the push.
        crate->transform()->SetPosition({2.0f - c.gap, 0, 0});
        body->SetVelocity({0, 0, 0});
        Steps(1);
    }
    // Long enough for the widest gap: 0.5 m at 0.02 m a step takes about 25 of the 30 steps.
    push(30);
    for (const EventLog* log : {crateLog, wallLog}) {
        EXPECT_EQ(log->Count("CollisionEnter"), c.enters);
        EXPECT_EQ(log->Count("CollisionExit"), c.exits);
    }
}

TEST_F(CollisionEventsTest, ARestingBodyEntersOnceWithContactsOnTheOtherSide) {
    auto* groundLog = MakeGround()->AddComponent<EventLog>();
    GameObject* crate = MakeBox("Crate", {0, 1.0f, 0}, {1, 1, 1}, 10);
    crate->tag = "Hurdle";
    auto* crateLog = crate->AddComponent<EventLog>();

    Steps(250); // drops half a metre, settles, and falls asleep on the ground

    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    // The size covers entries of every kind, so this also rules out an exit when the crate falls
    // asleep.
    ASSERT_EQ(crateLog->entries.size(), 1u);
    ASSERT_EQ(groundLog->entries.size(), 1u);

    const EventLog::Entry& seenByCrate = crateLog->entries[0];
    EXPECT_EQ(seenByCrate.kind, "CollisionEnter");
    EXPECT_EQ(seenByCrate.other, "Ground");
    EXPECT_EQ(seenByCrate.otherTag, "NotHurdle");
    ASSERT_FALSE(seenByCrate.contacts.empty());
    for (const ContactPoint& p : seenByCrate.contacts) {
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f); // on the ground's top face, give or take the landing
        EXPECT_GT(p.normal.y, 0.99f);        // from the ground towards the crate
        EXPECT_EQ(p.thisCollider, crate->GetComponent<BoxCollider>());
    }

    // The ground gets its own view of the same contact: the normal is reversed, and the crate's
    // box is now the other collider.
    const EventLog::Entry& seenByGround = groundLog->entries[0];
    EXPECT_EQ(seenByGround.other, "Crate");
    EXPECT_EQ(seenByGround.otherTag, "Hurdle");
    ASSERT_FALSE(seenByGround.contacts.empty());
    for (const ContactPoint& p : seenByGround.contacts) {
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f); // the crate's bottom face
        EXPECT_LT(p.normal.y, -0.99f);
        EXPECT_EQ(p.otherCollider, crate->GetComponent<BoxCollider>());
    }
}

TEST_F(CollisionEventsTest, ChildCollidersReportToTheirObjectAndToTheBodysObject) {
    GameObject* wall = MakeBox("Wall", {0, 0, 4}, {10, 4, 1});
    auto* wallLog = wall->AddComponent<EventLog>();
    GameObject* cart = GameObject::Create("Cart");
    cart->tag = "Player";
    cart->AddComponent<BoxCollider>(Vector3(1, 1, 1));
    auto* body = cart->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* bumper = GameObject::Create("Bumper", cart->transform());
    bumper->transform()->SetLocalPosition({0, 0, 0.75f});
    // The bumper's front is at 0.75 + 0.25 = 1.0, ahead of the cart's own box at 0.5, so only the
    // bumper reaches the wall. It has no Rigidbody of its own and belongs to the cart's.
    auto* bumperCollider = bumper->AddComponent<BoxCollider>(Vector3(1.2f, 0.5f, 0.5f));
    auto* cartLog = cart->AddComponent<EventLog>();
    auto* bumperLog = bumper->AddComponent<EventLog>();

    // The wall's face is at z = 3.5, so the bumper has 2.5 m to go: about 32 of the 60 steps.
    for (int i = 0; i < 60; ++i) {
        body->SetVelocity({0, 0, 4});
        Steps(1);
    }

    EXPECT_EQ(bumperCollider->attachedRigidbody(), body);
    ASSERT_EQ(cartLog->Count("CollisionEnter"), 1);
    ASSERT_EQ(bumperLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(cartLog->entries[0].other, "Wall");
    // The cart's log names the child's collider, the one that touched, and not the box on the cart
    // itself.
    EXPECT_EQ(cartLog->entries[0].contacts[0].thisCollider, bumperCollider);
    ASSERT_EQ(wallLog->Count("CollisionEnter"), 1);
    // the wall meets the body: its object, tag and the collider that touched
    EXPECT_EQ(wallLog->entries[0].other, "Cart");
    EXPECT_EQ(wallLog->entries[0].otherTag, "Player");
    EXPECT_EQ(wallLog->entries[0].contacts[0].otherCollider, bumperCollider);
}

TEST_F(CollisionEventsTest, ABodyOfTwoCollidersHittingAtOnceIsOneContact) {
    GameObject* wall = MakeBox("Wall", {0, 0, 4}, {10, 4, 1});
    auto* wallLog = wall->AddComponent<EventLog>();
    GameObject* cart = GameObject::Create("Cart");
    auto* body = cart->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    // The halves span x from -1.1 to -0.1 and from 0.1 to 1.1. Neither crosses zero, so the sign
    // of a contact point's x tells which half it belongs to.
    for (float x : {-0.6f, 0.6f}) {
        GameObject* half = GameObject::Create("Half", cart->transform());
        half->transform()->SetLocalPosition({x, 0, 0});
        half->AddComponent<BoxCollider>(Vector3(1, 1, 1));
    }
    for (int i = 0; i < 60; ++i) {
        body->SetVelocity({0, 0, 4});
        Steps(1);
    }
    // Two collider pairs touch the wall, but they join the same two bodies and so make one enter.
    ASSERT_EQ(wallLog->Count("CollisionEnter"), 1);
    // both halves touched, and the contacts say so
    const auto& contacts = wallLog->entries[0].contacts;
    bool left = false, right = false;
    for (const ContactPoint& p : contacts) {
        left |= p.point.x < 0;
        right |= p.point.x > 0;
    }
    EXPECT_TRUE(left && right);
}

namespace {
enum class Removal { Deactivate, Destroy };
class RemovalTest : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};
INSTANTIATE_TEST_SUITE_P(Ways, RemovalTest, ::testing::Values(Removal::Deactivate, Removal::Destroy),
                         [](const auto& info) {
                             return info.param == Removal::Deactivate ? "Deactivate" : "Destroy";
                         });
} // namespace

TEST_P(RemovalTest, LeavingTheWorldSendsNoExit) {
    auto* groundLog = MakeGround()->AddComponent<EventLog>();
    // Placed with its bottom face right on the ground, so the contact is there well within 20
    // steps.
    GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10);
    Steps(20);
    ASSERT_EQ(groundLog->Count("CollisionEnter"), 1);

    // After Destroy the crate pointer must not be used again; the rest of the test goes by the
    // ground's log and a new ball.
    if (GetParam() == Removal::Deactivate)
        crate->SetActive(false);
    else
        Object::Destroy(crate);
    Steps(20);
    EXPECT_EQ(groundLog->Count("CollisionExit"), 0);

    // the crate no longer holds anything up
    GameObject* ball = GameObject::Create("Ball");
    // The fall of 1.75 m takes about 0.6 s, or 30 of the 60 steps. On the ground the ball's centre
    // rests at its radius, 0.25; on a crate left behind in the world it would stop at 1.25.
    ball->transform()->SetPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>(0.25f);
    ball->AddComponent<Rigidbody>();
    Steps(60);
    EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f);
}

TEST_F(CollisionEventsTest, ReactivatedBodyIsBackAndTouchesAgain) {
    auto* groundLog = MakeGround()->AddComponent<EventLog>();
    GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10);
    Steps(20);
    crate->SetActive(false);
    crate->transform()->SetPosition({5, 3, 0}); // moved while out of the world
    Steps(20);
    // Exact equality: the steps must neither let the inactive crate fall nor put back the pose it
    // had in the world.
    EXPECT_EQ(crate->transform()->position(), Vector3(5, 3, 0));

    crate->SetActive(true);
    // From y = 3 the crate falls 2.5 m, about 36 steps, and has the rest to settle.
    Steps(100);
    EXPECT_NEAR(crate->transform()->position().x, 5.0f, 0.01f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    // Two enters without an exit between them: deactivating dropped the first contact without a
    // word, so the landing at the new place counts as a new one.
    EXPECT_EQ(groundLog->Count("CollisionEnter"), 2);
    EXPECT_EQ(groundLog->Count("CollisionExit"), 0);
}
