// Triggers: enter and exit for colliders that start or stop overlapping them, with the other side's
// tag, for bodies that move; never a wall for bodies or for the wheels of a car.
#include "Scenery.h"

namespace {
enum class Mover { Dynamic, Kinematic, Static };
struct MoverCase {
    const char* name;
    Mover mover;
    int events; // enters, and as many exits
};
class TriggerCrossingTest : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

INSTANTIATE_TEST_SUITE_P(Movers, TriggerCrossingTest,
                         ::testing::Values(MoverCase{"DynamicBody", Mover::Dynamic, 1},
                                           MoverCase{"KinematicBody", Mover::Kinematic, 1},
                                           // two static things never meet, as in any engine
                                           MoverCase{"StaticColliderMovedByCode", Mover::Static, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

TEST_P(TriggerCrossingTest, ReportsEnterAndExitWithTags) {
    GameObject* spot = MakeBox("ParkingSpot", {5, 0, 0}, {2, 2, 2});
    spot->tag = "Spot";
    spot->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* spotLog = spot->AddComponent<EventLog>();

    GameObject* car = MakeBox("Car", {0, 0, 0}, {1, 1, 1}, GetParam().mover == Mover::Static ? 0.0f : 100.0f);
    car->tag = "Player";
    auto* carLog = car->AddComponent<EventLog>();
    auto* body = car->GetComponent<Rigidbody>();
    if (body) {
        body->SetUseGravity(false);
        body->SetIsKinematic(GetParam().mover == Mover::Kinematic);
    }

    for (int i = 1; i <= 100; ++i) { // 10 m along +X, through the spot
        if (GetParam().mover == Mover::Dynamic)
            body->SetVelocity({5, 0, 0});
        else
            car->transform()->SetPosition({0.1f * static_cast<float>(i), 0, 0});
        Steps(1);
    }

    EXPECT_NEAR(car->transform()->position().x, 10.0f, 0.05f); // passed straight through
    int events = GetParam().events;
    EXPECT_EQ(spotLog->Count("TriggerEnter"), events);
    EXPECT_EQ(spotLog->Count("TriggerExit"), events);
    EXPECT_EQ(carLog->Count("TriggerEnter"), events);
    EXPECT_EQ(carLog->Count("TriggerExit"), events);
    EXPECT_EQ(spotLog->Count("CollisionEnter") + carLog->Count("CollisionEnter"), 0);
    if (events == 0) return;
    EXPECT_EQ(spotLog->entries.front().other, "Car");
    EXPECT_EQ(spotLog->entries.front().otherTag, "Player");
    EXPECT_EQ(carLog->entries.front().other, "ParkingSpot");
    EXPECT_EQ(carLog->entries.front().otherTag, "Spot");
    EXPECT_EQ(spotLog->entries.back().kind, "TriggerExit");
}

namespace {
class TriggerTest : public PhysicsTest {};
} // namespace

TEST_F(TriggerTest, CarWheelsStandOnTheGroundInsideATrigger) {
    MakeGround();
    // a parking spot whose volume reaches below the ground's surface, where the wheel rays end
    GameObject* spot = MakeBox("ParkingSpot", {0, 0, 0}, {6, 2, 8});
    spot->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* spotLog = spot->AddComponent<EventLog>();
    TestCar car = MakeCar({0, 0, 0});

    Steps(100);

    EXPECT_GT(car.root->transform()->position().y, -0.15f);
    for (const VehicleWheel& w : car.vehicle->wheels())
        EXPECT_TRUE(w.isGrounded);
    ASSERT_EQ(spotLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(spotLog->entries[0].otherTag, "Player");
}

TEST_F(TriggerTest, TriggerRidingOnABodyMeetsStaticTriggersButNotItsOwnBody) {
    GameObject* finish = MakeBox("FinishLine", {0, 0, 5}, {10, 2, 0.5f});
    finish->tag = "Finish";
    finish->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* finishLog = finish->AddComponent<EventLog>();

    GameObject* cart = MakeBox("Cart", {0, 0, 0}, {1, 1, 2}, 100);
    auto* body = cart->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* rear = GameObject::Create("Rear", cart->transform());
    rear->tag = "RearCollider";
    rear->transform()->SetLocalPosition({0, 0, -0.9f});
    auto* rearTrigger = rear->AddComponent<BoxCollider>(Vector3(1.2f, 1.2f, 0.2f));
    rearTrigger->SetIsTrigger(true);
    auto* rearLog = rear->AddComponent<EventLog>();

    for (int i = 0; i < 100; ++i) {
        body->SetVelocity({0, 0, 4});
        Steps(1);
    }

    EXPECT_EQ(rearTrigger->attachedRigidbody(), body);
    // the finish line hears of each collider that crossed it: the body and its rear trigger
    ASSERT_EQ(finishLog->Count("TriggerEnter"), 2);
    EXPECT_EQ(finishLog->Count("TriggerExit"), 2);
    std::vector<std::string> tags;
    for (const auto& e : finishLog->entries)
        if (e.kind == "TriggerEnter") tags.push_back(e.otherTag);
    EXPECT_NE(std::find(tags.begin(), tags.end(), "RearCollider"), tags.end());
    // the rear trigger saw the line, never its own body
    ASSERT_EQ(rearLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(rearLog->entries[0].other, "FinishLine");
    EXPECT_EQ(rearLog->Count("TriggerExit"), 1);
}
