// The player car: back lights, freezing, hurdle hits in a small physics world, and the car list's
// activation and reset.
#include "vehicle/PlayerVehicle.h"

#include "../platform/physics/Scenery.h"
#include "VehicleFixture.h"
#include "gameplay/GamePlayManager.h"
#include "vehicle/CarCameraController_Orbit.h"
#include "vehicle/MobileInputManager.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/physics/Collision.h"
#include "platform/render/Material.h"
#include "platform/render/TextMesh.h"

#include <memory>
#include <string>

namespace {
const Color kFull{1.0f, 0.2f, 0.1f, 1.0f};
const Color kNone{0.0f, 0.0f, 0.0f, 1.0f};

// The three map names differ, so a check on the emission map tells which one was chosen. Each car
// gets a material of its own, so lighting one car leaves the others alone.
void WireLights(PlayerVehicle& v) {
    v.backLightMaterial = std::make_shared<Material>("BackLights");
    v.texture_brakeLightEmission = "Brake";
    v.texture_reverseLightEmission = "Reverse";
    v.texture_brakeAndReverseLightEmission = "BrakeAndReverse";
    v.color_FullEmission = kFull;
    v.color_NoEmission = kNone;
}

// Counts enables and disables of the car's behaviours.
struct Cycles : Behaviour {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};
} // namespace

class PlayerVehicleTest : public VehicleTest {
protected:
    // The handles a test needs for one car. The event log sits on the same object as the vehicle
    // and records the collisions it receives.
    struct Car {
        TestCar physics;
        PlayerVehicle* vehicle;
        EventLog* events;
    };

    // The run controller with only what the car needs of it; disabled, so no level starts.
    GamePlayManager* MakeRun(int lives) {
        return Build([&] {
            auto* run = GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
            run->SetEnabled(false);
            run->totalLivesRemaining = lives;
            return run;
        });
    }
    Car MakePlayerCar(Vector3 position) {
        return Build([&] {
            TestCar c = MakeCar(position);
            auto* v = c.root->AddComponent<PlayerVehicle>();
            v->m_rigidbody = c.body;
            WireLights(*v);
            // The effect is made by a callback that counts its calls, so a test can tell how many
            // hits produced one and find the object by name. It captures the fixture, which must
            // outlive the car.
            v->hitEffect = [this] {
                ++effectsMade;
                return GameObject::Create("hitEffect");
            };
            return Car{c, v, c.root->AddComponent<EventLog>()};
        });
    }
    // A car settled on the ground, then a wall tagged `wallTag` put 5 mm into its front bumper: one
    // contact that lasts while the wall pushes the car clear, nearly a second.
    Car TouchAWall(const char* wallTag) {
        auto [car, wall] = Build([&] {
            MakeGround();
            // The wall waits 30 m ahead, so the car can settle without touching it.
            GameObject* wall = MakeBox("Wall", {0, 1, 30}, {6, 2, 0.5f});
            wall->tag = wallTag;
            return std::pair{MakePlayerCar(Vec3::zero), wall};
        });
        Steps(60);
        // The wall is 0.5 m deep, so its near face lies 0.25 m before its centre. With the bumper
        // at z 2.1 the centre goes to 2.345 and the face to 2.095, 5 mm inside. The bumper is
        // measured after settling, since the car may have shifted by then.
        wall->transform()->SetPosition({0, 1, BumperZ(car) + 0.25f - 0.005f});
        return car;
    }
    // The bumper is taken as 2.1 m ahead of the root along world z, which holds only while the car
    // faces that way.
    static float BumperZ(const Car& car) { return car.physics.root->transform()->position().z + 2.1f; }
    // The whole log text must match, the wall's name included, so contacts with the ground are not
    // counted.
    static int Collisions() {
        int n = 0;
        for (const LogLine& l : Log::Lines())
            n += l.text == "Car collided With Wall";
        return n;
    }
    int effectsMade = 0;
};

TEST_F(PlayerVehicleTest, BackLightTable) {
    PlayerVehicle* v = MakePlayerCar(Vec3::zero).vehicle;
    // This refers to the car's own material, so each change made through the vehicle shows here.
    const Material& m = *v->backLightMaterial;
    struct Row {
        GearState gear;
        bool brake;
        const char* map;
        Color color;
    };
    // In drive without the brake the combined map stays assigned and the black colour alone makes
    // the lights dark, so map and colour have to be checked together.
    for (Row r : {Row{GearState::drive, true, "Brake", kFull},
                  Row{GearState::reverse, true, "BrakeAndReverse", kFull},
                  Row{GearState::drive, false, "BrakeAndReverse", kNone},
                  Row{GearState::reverse, false, "Reverse", kFull}}) {
        v->SetBackLightState(r.gear, r.brake);
        EXPECT_EQ(m.emissionMap, r.map) << static_cast<int>(r.gear) << " brake " << r.brake;
        EXPECT_EQ(m.emissionColor, r.color) << static_cast<int>(r.gear) << " brake " << r.brake;
    }
    // A gear outside drive and reverse leaves the lights as they are.
    v->SetBackLightState(static_cast<GearState>(0), true);
    // The last row of the table left this map. Had the call taken effect with the brake on, it
    // would have changed to one of the brake maps.
    EXPECT_EQ(m.emissionMap, "Reverse");

    struct Op {
        const char* name;
        const char* map;
        Color color;
    };
    for (Op o : {Op{"ON_BrakeLights", "Brake", kFull}, Op{"OFF_BrakeLights", "BrakeAndReverse", kNone},
                 Op{"ON_ReverseLights", "Reverse", kFull}, Op{"OFF_ReverseLights", "BrakeAndReverse", kNone},
                 Op{"ON_BrakeAndReverseLights", "BrakeAndReverse", kFull},
                 Op{"OFF_BrakeAndReverseLights", "BrakeAndReverse", kNone}}) {
        // Neighbouring operations can expect the same map, as OFF_ReverseLights and
        // ON_BrakeAndReverseLights do. Clearing it first proves that each operation sets the map
        // and does not inherit it.
        v->backLightMaterial->emissionMap.clear();
        // The operations are called by name, as scene wiring would. An unknown name stops the
        // test, since the checks below would then say nothing about it.
        ASSERT_TRUE(v->CallOperation(o.name)) << o.name;
        EXPECT_EQ(m.emissionMap, o.map) << o.name;
        EXPECT_EQ(m.emissionColor, o.color) << o.name;
    }
}

TEST_F(PlayerVehicleTest, TagConfettiAndFreezing) {
    auto [car, confetti] = Build([this] {
        Car c = MakePlayerCar(Vec3::zero);
        std::vector<GameObject*> confetti = {GameObject::Create("confettis[0]", c.physics.root->transform()),
                                             GameObject::Create("confettis[1]", c.physics.root->transform())};
        // The pieces start hidden, so that switching them on is a visible change.
        for (GameObject* o : confetti)
            o->SetActive(false);
        c.vehicle->confettis = confetti;
        c.vehicle->tag_tm =
            GameObject::Create("tag_tm", c.physics.root->transform())->AddComponent<TextMesh>();
        c.vehicle->tag_tm_bg =
            GameObject::Create("tag_tm_bg", c.physics.root->transform())->AddComponent<TextMesh>();
        return std::pair{c, confetti};
    });
    PlayerVehicle* v = car.vehicle;
    v->SetNameTagOnVehicle("Ada");
    EXPECT_EQ(v->tag_tm->text, "Ada");
    EXPECT_EQ(v->tag_tm_bg->text, "Ada");

    v->SwitchOnConfettis();
    EXPECT_TRUE(confetti[0]->activeSelf() && confetti[1]->activeSelf());
    v->SwitchOffConfettis();
    EXPECT_FALSE(confetti[0]->activeSelf() || confetti[1]->activeSelf());

    v->FreezeVehicle();
    EXPECT_EQ(car.physics.body->constraints(), RigidbodyConstraints::FreezeAll);
    // Respawning is what lifts the freeze; all constraints go, not just some of them.
    v->Respawn();
    EXPECT_EQ(car.physics.body->constraints(), RigidbodyConstraints::None);
}

// With 2 lives a hurdle takes one, and the contact lasting over many steps takes no more.
TEST_F(PlayerVehicleTest, AHurdleCostsALifeAndALastingContactCostsOne) {
    GamePlayManager* run = MakeRun(2);
    Car car = TouchAWall("Untagged");
    // A step is 0.02 s, so 120 steps are 2.4 s, longer than the contact lasts. A life charged per
    // step and not per contact would show up here.
    Steps(120);
    EXPECT_EQ(run->totalLivesRemaining, 1);
    EXPECT_EQ(Collisions(), 1);
    EXPECT_EQ(car.physics.body->constraints(), RigidbodyConstraints::None);
    EXPECT_FALSE(run->levelFailed);
    EXPECT_EQ(effectsMade, 1);
}

TEST_F(PlayerVehicleTest, TheLastLifeFreezesTheCarAndEndsTheRunOnce) {
    GamePlayManager* run = MakeRun(1);
    Car car = TouchAWall("Untagged");
    Steps(120);
    // The count stops at 0, and a single logged collision shows that the hit was not handled again
    // in the steps after the freeze.
    EXPECT_EQ(run->totalLivesRemaining, 0);
    EXPECT_EQ(car.physics.body->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(run->levelFailed);
    EXPECT_EQ(Collisions(), 1);
}

TEST_F(PlayerVehicleTest, NotHurdleOnlyLogs) {
    GamePlayManager* run = MakeRun(5);
    Car car = TouchAWall("NotHurdle");
    Steps(120);
    // The logged collision proves that the wall was really touched, so it is the tag that spares
    // the lives and not a missed contact.
    EXPECT_EQ(Collisions(), 1);
    EXPECT_EQ(run->totalLivesRemaining, 5);
    EXPECT_EQ(effectsMade, 0);
    EXPECT_EQ(car.physics.body->constraints(), RigidbodyConstraints::None);
}

// A frozen car with a wall put against it, taken away and put back: two contacts, two lives; the
// frozen car still pays for each.
TEST_F(PlayerVehicleTest, TwoSeparateContactsCostTwoLives) {
    GamePlayManager* run = MakeRun(5);
    auto [car, wall] = Build([this] {
        MakeGround();
        GameObject* wall = MakeBox("Wall", {0, 1, 30}, {6, 2, 0.5f});
        return std::pair{MakePlayerCar(Vec3::zero), wall};
    });
    Steps(50);
    // Freezing keeps the wall from pushing the car away, so the bumper is in the same place for
    // both rounds.
    car.vehicle->FreezeVehicle();
    for (int i = 0; i < 2; ++i) {
        wall->transform()->SetPosition({0, 1, BumperZ(car) + 0.25f - 0.05f}); // 5 cm into the bumper
        Steps(30);
        // The wall has to leave and steps have to pass, so that the contact ends. Otherwise
        // putting it back would continue the first contact and cost nothing. Two rounds from 5
        // lives leave 3.
        wall->transform()->SetPosition({0, 1, 30});
        Steps(10);
    }
    EXPECT_EQ(Collisions(), 2);
    EXPECT_EQ(run->totalLivesRemaining, 3);
}

TEST_F(PlayerVehicleTest, TheHitEffectStandsAtTheContactPointForTwoSeconds) {
    MakeRun(5);
    Car car = TouchAWall("Untagged");
    // One step is enough for the contact to begin, and it leaves the effect almost its whole
    // lifetime for the checks below.
    Steps(1);
    ASSERT_EQ(effectsMade, 1);
    GameObject* effect = GameObject::Find("hitEffect");
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(car.events->Count("CollisionEnter"), 1);
    // The expected place comes from the contact recorded for the same collision, so the test does
    // not have to work out where the bodies meet.
    const Vector3 point = car.events->entries[0].contacts[0].point;
    EXPECT_LT(Vec3::Distance(effect->transform()->position(), point), 1e-4f);
    // Without a parent the effect stays where the hit happened and does not travel with the car.
    EXPECT_EQ(effect->transform()->parent(), nullptr);
    EXPECT_LT(Quat::Angle(effect->transform()->rotation(), Quat::identity), 1e-3f);
    // The handle turns false once its object is destroyed, while the plain pointer would dangle.
    // The two checks below, just before and just after 2 s, bracket the moment of removal.
    Handle<GameObject> handle(effect);
    Steps(95); // 1.9 s
    EXPECT_TRUE(handle);
    Steps(10); // 2.1 s
    EXPECT_FALSE(handle);
}

TEST_F(PlayerVehicleTest, ACollisionWithoutAContactPointCostsNothing) {
    GamePlayManager* run = MakeRun(1);
    Car car = MakePlayerCar(Vec3::zero);
    // The handler is called directly with an empty collision, so there is no first contact to
    // read. With a single life left, any charge would also freeze the car and fail the level,
    // which the checks would catch.
    car.vehicle->OnCollisionEnter(Collision{});
    EXPECT_EQ(run->totalLivesRemaining, 1);
    EXPECT_EQ(effectsMade, 0);
    EXPECT_EQ(car.physics.body->constraints(), RigidbodyConstraints::None);
    EXPECT_FALSE(run->levelFailed);
}

// Adds a manager with five cars, a camera rig and a start point to the car fixture. The run links
// the manager and the camera, so activating a car can be followed from the car list to the camera
// target and the name tag.
class PlayerVehiclesManagerTest : public PlayerVehicleTest {
protected:
    void SetUp() override {
        PlayerVehicleTest::SetUp();
        // The run is made first, because the scene below stores the manager and the camera in it.
        run = MakeRun(20);
        Build([this] {
            MakeGround();
            manager = GameObject::Create("playerVehiclesManager")->AddComponent<PlayerVehiclesManager>();
            run->playerVehiclesManager = manager;
            GameObject* rig = GameObject::Create("carCameraController");
            run->carCameraController = rig->AddComponent<CarCameraController_Orbit>();
            run->carCameraController->target = GameObject::Create("target", rig->transform())->transform();
            for (int i = 0; i < 5; ++i) {
                // Cars stand 5 m apart, so that they do not touch when a test activates one after
                // another.
                Car c = MakePlayerCar({i * 5.0f, 0, 0});
                c.physics.root->name = "allPlayerVehicles[" + std::to_string(i) + "]";
                GameObject* tag = GameObject::Create("playerTagForMultiplayer", c.physics.root->transform());
                c.vehicle->playerTagForMultiplayer = tag;
                // The text is a child of the tag object, so hiding that object hides the name with
                // it.
                c.vehicle->tag_tm = GameObject::Create("tag_tm", tag->transform())->AddComponent<TextMesh>();
                // Car 1 starts active, so activating another one must also switch a car off.
                c.physics.root->SetActive(i == 1);
                manager->allPlayerVehicles.push_back(c.physics.root);
            }
            start = GameObject::Create("startPoint")->transform();
            return 0;
        });
        // The name is set before any activation, which writes it on the car's tag.
        run->player_name = "Ada";
    }
    GamePlayManager* run = nullptr;
    PlayerVehiclesManager* manager = nullptr;
    Transform* start = nullptr;
};

TEST_F(PlayerVehiclesManagerTest, ActivatingLeavesExactlyThatCarActiveAndWired) {
    manager->ActivateVehicle(2, 3, start);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(manager->allPlayerVehicles[i]->activeSelf(), i == 2) << "car " << i;
    GameObject* car = manager->allPlayerVehicles[2];
    EXPECT_EQ(manager->currentActiveCarIndex, 2);
    EXPECT_EQ(manager->currentActivePlayerVehicle, car);
    EXPECT_EQ(manager->activeVehicleControllerScript, car->GetComponent<VehiclePhysics>());
    EXPECT_EQ(manager->active_playerVehicle_script, car->GetComponent<PlayerVehicle>());
    EXPECT_EQ(manager->active_playerVehicle_script->pointForRevival.Get(), start);
    // The camera follows by having its target moved under the active car.
    EXPECT_EQ(run->carCameraController->target->parent(), car->transform());
    EXPECT_EQ(manager->active_playerVehicle_script->tag_tm->text, "Ada");
    // The name is written even though the tag is hidden outside the AI race.
    EXPECT_FALSE(manager->active_playerVehicle_script->playerTagForMultiplayer->activeSelf());

    // Again, from another active car, in the AI race: the tag shows.
    run->currentMode = GameModes::aiMultiplayer;
    manager->ActivateVehicle(4, 3, start);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(manager->allPlayerVehicles[i]->activeSelf(), i == 4) << "car " << i;
    EXPECT_TRUE(manager->active_playerVehicle_script->playerTagForMultiplayer->activeSelf());
}

TEST_F(PlayerVehiclesManagerTest, AnUnknownCarNumberLeavesNoCarActive) {
    // The list holds cars 0 to 4, so 7 matches none. Car 1 was active until now and must go off
    // too, and the current car pointers must not keep an old car.
    manager->ActivateVehicle(7, 1, start);
    for (GameObject* car : manager->allPlayerVehicles)
        EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(manager->currentActivePlayerVehicle, nullptr);
    EXPECT_EQ(manager->active_playerVehicle_script, nullptr);
    manager->ActivateAIVehicleAndSetMode(0, true); // no AI car in this scene: logged, nothing else
    EXPECT_TRUE(Log::Contains("No AI car 0"));
}

// Frozen by a park or by the last life, or rolling: a reset leaves the car free, at rest, upright
// and 1.6 m up, and its behaviours pass through disable and enable.
TEST_F(PlayerVehiclesManagerTest, ResetLeavesTheCarFreeAndAtRest) {
    manager->ActivateVehicle(0, 1, start);
    GameObject* car = manager->currentActivePlayerVehicle;
    // Adding the counter to an active car may already count an enable, so the checks below compare
    // with values read just before the reset.
    auto* cycles = car->AddComponent<Cycles>();
    // The car settles first, so the height read below is a resting one.
    Steps(50);
    for (bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "frozen" : "rolling");
        auto* body = car->GetComponent<Rigidbody>();
        // The speed is given before the freeze, so both rounds start from a moving body.
        body->SetVelocity({0, 0, 3});
        if (frozen) manager->active_playerVehicle_script->FreezeVehicle();
        const float y = car->transform()->position().y;
        const int enables = cycles->enables, disables = cycles->disables;
        // The height, velocities and counts are checked with no step in between, since gravity
        // would start to pull the lifted car down at once.
        manager->ResetVehicle();
        EXPECT_EQ(body->constraints(), RigidbodyConstraints::None);
        EXPECT_EQ(body->velocity(), Vec3::zero);
        EXPECT_EQ(body->angularVelocity(), Vec3::zero);
        EXPECT_NEAR(car->transform()->position().y, y + 1.6f, 0.05f);
        EXPECT_EQ(cycles->disables, disables + 1);
        EXPECT_EQ(cycles->enables, enables + 1);
        EXPECT_TRUE(car->activeSelf());
        // Two seconds let the car fall the 1.6 m and settle before the next round reads its
        // height.
        Steps(100);
    }
}

// The brake pedal lights the active car's brake lights for its gear; released without a car the
// release is kept and logged.
TEST_F(PlayerVehiclesManagerTest, BrakePedalAndGearDriveTheActiveCarsLights) {
    manager->ActivateVehicle(1, 1, start);
    auto* input =
        Build([] { return GameObject::Create("MobileInputManager")->AddComponent<MobileInputManager>(); });
    const Material& m = *manager->active_playerVehicle_script->backLightMaterial;
    // The gear is written directly, so the lights first react to the pedal, which must take the
    // gear into account.
    input->gearState = GearState::reverse;
    input->OnBrakeButtonDown();
    EXPECT_EQ(m.emissionMap, "BrakeAndReverse");
    EXPECT_EQ(m.emissionColor, kFull);
    // The brake is still held during the change from reverse to drive, so the lights must move
    // from the combined map to the brake map without another press.
    input->ChangeGear();
    EXPECT_EQ(m.emissionMap, "Brake");
    input->OnBrakeButtonUp();
    EXPECT_EQ(m.emissionColor, kNone);

    // Without the run the input has no way to the active car. The frame lets the destruction take
    // effect before the pedal is used.
    Object::Destroy(run->gameObject());
    Frames(1);
    input->OnBrakeButtonDown();
    input->OnBrakeButtonUp();
    EXPECT_FALSE(input->isBrakePressing);
    EXPECT_TRUE(Log::Contains("Brake released without an active car"));
}
