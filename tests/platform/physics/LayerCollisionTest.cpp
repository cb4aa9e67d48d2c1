// Layers that pass through each other: a kinematic car replaying a drive goes through the player's
// car without pushing it or being reported as a hit, and triggers still see both.
#include "Scenery.h"

#include "platform/engine/Log.h"
#include "platform/physics/Physics.h"

namespace {
// Puts a player's box or car on one layer and a kinematic body on another, sets whether the two
// layers ignore each other, and measures how far the player is moved and what the logs record. The
// ignore setting is made through static Physics calls and belongs to no object in the scene, so
// the fixture puts this pair back after each test. Triggers are checked apart from solid contacts,
// since ignoring a pair of layers must not hide the ghost from the finish line.
constexpr int kPlayerLayer = 8, kGhostLayer = 9;

class LayerCollisionTest : public PhysicsTest {
protected:
    void TearDown() override {
        Physics::IgnoreLayerCollision(kPlayerLayer, kGhostLayer, false);
        PhysicsTest::TearDown();
    }
    // A kinematic box of a car's size on `layer`, moved by code 10 m along +X over 100 steps.
    static GameObject* Ghost(int layer) {
        // Half its height is 0.75, so it stands right on the ground at y = 0.
        GameObject* ghost = MakeBox("Ghost", {-5, 0.75f, 0}, {1.8f, 1.5f, 4.2f}, 1000.0f);
        ghost->layer = layer;
        ghost->tag = "AIVehicle";
        ghost->GetComponent<Rigidbody>()->SetIsKinematic(true);
        return ghost;
    }
    static void Drive(GameObject* ghost) {
        for (int i = 1; i <= 100; ++i) {
            // Runs from x = -4.9 to 5.0 wherever the ghost stood before. With both boxes 1.8 m
            // wide, it overlaps a player at x = 0 while its centre is between -1.8 and 1.8.
            ghost->transform()->SetPosition({-5.0f + 0.1f * static_cast<float>(i), 0.75f, 0});
            Steps(1);
        }
    }
};
} // namespace

TEST_F(LayerCollisionTest, IgnoredLayersNeitherPushNorReportButTriggersSeeBoth) {
    struct Case {
        const char* what;
        bool ignore;
        int ghostLayer;
        bool pushed;
    } cases[] = {
        {"layers that meet", false, kGhostLayer, true},
        {"layers that pass through", true, kGhostLayer, false},
        {"another layer still meets", true, kGhostLayer + 1, true},
    };
    for (const Case& c : cases) {
        // Each row builds its scene between its own SetUp and TearDown, so the ignored pair of one
        // row does not reach the next.
        SetUp();
        Physics::IgnoreLayerCollision(kPlayerLayer, kGhostLayer, c.ignore);
        // Asked with the layers swapped: the setting holds for the pair in either order.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(kGhostLayer, kPlayerLayer), c.ignore) << c.what;
        MakeGround();
        GameObject* player = MakeBox("Player", {0, 0.75f, 0}, {1.8f, 1.5f, 4.2f}, 1200.0f);
        player->layer = kPlayerLayer;
        auto* playerLog = player->AddComponent<EventLog>();
        GameObject* line = MakeBox("FinishLine", {3, 1, 0}, {0.5f, 2, 8});
        line->GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto* lineLog = line->AddComponent<EventLog>();
        GameObject* ghost = Ghost(c.ghostLayer);
        Steps(5);
        const Vector3 start = player->transform()->position();
        Drive(ghost);
        const float moved = Vec3::Distance(player->transform()->position(), start);
        // The 5 cm leave room for settling; a real push by the ghost, which ends at x = 5, moves
        // the player by metres.
        EXPECT_EQ(moved > 0.05f, c.pushed) << c.what << ": moved " << moved;
        int hits = 0, ghostCrossings = 0;
        // Filtered by name because the player's log also records its contact with the ground.
        for (const EventLog::Entry& e : playerLog->entries)
            hits += e.kind == "CollisionEnter" && e.other == "Ghost";
        EXPECT_EQ(hits > 0, c.pushed) << c.what;
        for (const EventLog::Entry& e : lineLog->entries)
            ghostCrossings += e.kind == "TriggerEnter" && e.otherTag == "AIVehicle";
        EXPECT_EQ(ghostCrossings, 1) << c.what << ": the line sees the ghost either way";
        TearDown();
    }
}

TEST_F(LayerCollisionTest, PairsAlreadyTouchingPartWhenTheirLayersStartToIgnore) {
    MakeGround();
    GameObject* player = MakeBox("Player", {0, 0.75f, 0}, {1.8f, 1.5f, 4.2f}, 1200.0f);
    player->layer = kPlayerLayer;
    GameObject* ghost = Ghost(kGhostLayer);
    // The ghost's side is at -0.6 and the player's at -0.9, so they overlap by 0.3 m and the two
    // steps make a contact before the layers are ignored.
    ghost->transform()->SetPosition({-1.5f, 0.75f, 0}); // already against the player's side
    Steps(2);
    Physics::IgnoreLayerCollision(kPlayerLayer, kGhostLayer);
    // Taken after those steps, so the shove from the overlap is not counted.
    const Vector3 start = player->transform()->position();
    Drive(ghost);
    EXPECT_LT(Vec3::Distance(player->transform()->position(), start), 0.05f);
}

TEST_F(LayerCollisionTest, WheelsDoNotStandOnALayerTheCarIgnores) {
    Physics::IgnoreLayerCollision(kPlayerLayer, kGhostLayer);
    MakeGround();
    // The slab's top is at 0.8, just below the car's start at 1.0. Wheels resting on it would keep
    // the car far above the 0.1 checked below.
    GameObject* slab = MakeBox("Slab", {0, 0.4f, 0}, {6, 0.8f, 8}, 1000.0f);
    slab->layer = kGhostLayer;
    slab->GetComponent<Rigidbody>()->SetIsKinematic(true);
    TestCar car = MakeCar({0, 1.0f, 0}, 0.0f, "Player");
    car.root->layer = kPlayerLayer;
    Steps(150);
    EXPECT_LT(car.root->transform()->position().y, 0.1f) << "the car settles on the ground below the slab";
}

TEST_F(LayerCollisionTest, LayersOutsideTheRangeAreRefused) {
    Log::Clear();
    // 32 and -1 are the first values outside the range on either side. The log is cleared first,
    // so the message found below comes from this test.
    Physics::IgnoreLayerCollision(32, 1);
    Physics::IgnoreLayerCollision(-1, 1);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(32, 1));
    EXPECT_TRUE(Log::Contains("layers run from 0 to 31"));
}
