// The scene props: the barrier gate's trigger, poses restored on a restart, the parked car's alarm and
// its cool-down, the turntable, delayed showing and hiding, constant motion and the traffic loop.
#include "../platform/physics/Scenery.h"
#include "../vehicle/VehicleFixture.h"
#include "gameplay/GamePlayManager.h"
#include "props/AnimationFunctions.h"
#include "props/BarrierOpener.h"
#include "props/OrbitObject.h"
#include "props/ParkingCarIndicatorLightsOnCrash.h"
#include "props/ResetRotation.h"
#include "props/StateManager.h"
#include "props/TrafficLoop.h"
#include "props/TransformFunctions.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <vector>

namespace {

// Checks the scene props one by one. A test builds its objects inside Build, then either calls a
// prop's handler directly, or advances time with Frames or Steps and reads the result from the
// prop, its transform or its animators. The restart tests share one static event,
// GamePlayManager::ResetBarriersRotation, which is invoked by hand to stand for a restart.
// AlarmTest adds a parked car and a box to hit it with.
class PropsTest : public VehicleTest {
protected:
    // The restart event is static and outlives a test, so its listeners are dropped here before
    // the base fixture tears down. A listener left behind would still be counted or called in the
    // next test.
    void TearDown() override {
        GamePlayManager::ResetBarriersRotation.Clear();
        VehicleTest::TearDown();
    }

    // A gate with both arms' animators, or only the first.
    struct Gate {
        BarrierOpener* opener;
        Animator* arm1;
        Animator* arm2;
    };
    // With bothArms false the second arm is still created but not wired to the opener, so a test
    // can read both animators either way. The trigger is 4 m wide, 2 m high and 8 m long with its
    // centre 1 m up, so it reaches from z -4 to z 4 and stands on y 0.
    static Gate MakeGate(bool bothArms = true) {
        return Build([bothArms] {
            Gate g{};
            g.arm1 = GameObject::Create("arm1")->AddComponent<Animator>();
            g.arm2 = GameObject::Create("arm2")->AddComponent<Animator>();
            GameObject* trigger = GameObject::Create("barrierTrigger");
            trigger->AddComponent<BoxCollider>(Vector3(4, 2, 8), Vector3(0, 1, 0))->SetIsTrigger(true);
            g.opener = trigger->AddComponent<BarrierOpener>();
            g.opener->gbBarrier1 = g.arm1;
            g.opener->gbBarrier2 = bothArms ? g.arm2 : nullptr;
            return g;
        });
    }
    static Collider* Car(const std::string& tag) {
        GameObject* car = GameObject::Create(tag + "Car");
        car->tag = tag;
        return car->AddComponent<BoxCollider>(Vector3(1.8f, 1.4f, 4.2f));
    }
    // Both flags are read because the opener has to set one and clear the other. An arm with both
    // flags set counts as neither open nor closed.
    static bool IsOpen(const Animator* a) {
        return a->GetBool("boolBarrierOpen") && !a->GetBool("boolBarrierClose");
    }
    static bool IsClosed(const Animator* a) {
        return !a->GetBool("boolBarrierOpen") && a->GetBool("boolBarrierClose");
    }
    // Both flags false is the state before the opener has touched an arm. A closed gate does not
    // return to it, because closing sets boolBarrierClose.
    static bool Untouched(const Animator* a) {
        return !a->GetBool("boolBarrierOpen") && !a->GetBool("boolBarrierClose");
    }
};

} // namespace

// Calls the trigger handlers directly, so just the tag check is tested and no physics step is
// needed. Each case gets a new gate, since flags set by an earlier tag would hide a gate that
// failed to react.
TEST_F(PropsTest, GateOpensForThePlayerAndTrafficOnly) {
    struct Case {
        const char* tag;
        bool opens;
    };
    for (Case c : {Case{"Player", true}, Case{"Traffic", true}, Case{"AIVehicle", false},
                   Case{"NotHurdle", false}, Case{"Untagged", false}}) {
        SCOPED_TRACE(c.tag);
        Gate g = MakeGate();
        Collider* car = Car(c.tag);
        g.opener->OnTriggerEnter(*car);
        EXPECT_EQ(IsOpen(g.arm1), c.opens);
        EXPECT_EQ(IsOpen(g.arm2), c.opens);
        g.opener->OnTriggerExit(*car);
        EXPECT_EQ(IsClosed(g.arm1), c.opens);
        EXPECT_EQ(IsClosed(g.arm2), c.opens);
        // The checks above would also pass for an arm with both flags set, so a refused tag must
        // leave both flags false too.
        if (!c.opens) {
            EXPECT_TRUE(Untouched(g.arm1) && Untouched(g.arm2));
        }
    }
}

// Arm 1 is wired and arm 2 is not. The opener must leave the wired arm alone as well, so a gate
// never moves with one arm.
TEST_F(PropsTest, GateWithAnArmMissingNeverMoves) {
    Gate g = MakeGate(false);
    Collider* car = Car("Player");
    g.opener->OnTriggerEnter(*car);
    g.opener->OnTriggerExit(*car);
    EXPECT_TRUE(Untouched(g.arm1));
    EXPECT_TRUE(Untouched(g.arm2));
}

// The opener keeps no count of the cars inside: the traffic car's exit closes the gate while the
// player is still in the trigger. The player's later exit closes it again, which changes nothing.
TEST_F(PropsTest, WithTwoCarsInsideTheFirstToLeaveClosesTheGate) {
    Gate g = MakeGate();
    Collider* player = Car("Player");
    Collider* traffic = Car("Traffic");
    g.opener->OnTriggerEnter(*player);
    g.opener->OnTriggerEnter(*traffic);
    g.opener->OnTriggerExit(*traffic);
    EXPECT_TRUE(IsClosed(g.arm1) && IsClosed(g.arm2));
    g.opener->OnTriggerExit(*player);
    EXPECT_TRUE(IsClosed(g.arm1) && IsClosed(g.arm2));
}

// Here the enter and exit calls come from the physics step instead of the test. The car needs its
// kinematic Rigidbody for that, as the gate's own box is built without a body.
TEST_F(PropsTest, AKinematicCarDrivenThroughTheTriggerOpensAndClosesTheGate) {
    Gate g = MakeGate();
    GameObject* car = Build([] {
        GameObject* c = GameObject::Create("traffic");
        c->tag = "Traffic";
        c->transform()->SetPosition({0, 0.8f, -10});
        c->AddComponent<BoxCollider>(Vector3(1.8f, 1.4f, 4.2f));
        c->AddComponent<Rigidbody>()->SetIsKinematic(true);
        return c;
    });
    bool openedOnTheWay = false;
    for (int i = 0; i < 200; ++i) { // 2.5 m/s for 4 s: 10 m, through the trigger and out
        // Each step moves the car 0.05 m. Its front is 2.1 m ahead of its centre, so it reaches
        // the trigger's near face at z -4 when the centre is at z -6.1, after about 78 steps.
        car->transform()->SetPosition(car->transform()->position() + Vector3(0, 0, 2.5f * 0.02f));
        Steps(1);
        // Remembers that both arms were open in the same step at some point, because the gate is
        // closed again by the time the result is checked.
        openedOnTheWay |= IsOpen(g.arm1) && IsOpen(g.arm2);
    }
    // The loop leaves the car's centre at about z 0, in the middle of the trigger. This jump puts
    // it wholly past the far face at z 4, and the steps that follow let the physics report the
    // exit.
    car->transform()->SetPosition({0, 0.8f, 10});
    Steps(3);
    EXPECT_TRUE(openedOnTheWay);
    EXPECT_TRUE(IsClosed(g.arm1) && IsClosed(g.arm2));
}

// Follows two props through a restart, one enabled and one disabled, to show that listening goes
// with being enabled while the remembered pose is taken once.
TEST_F(PropsTest, ARestartPutsEnabledPropsBackRotationAndPosition) {
    auto make = [](const char* name, Vector3 at, float yaw) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetLocalPosition(at);
        go->transform()->SetLocalEulerAngles({0, yaw, 0});
        return go->AddComponent<ResetRotation>();
    };
    auto [arm, cone] = Build([&] {
        return std::pair{make("arm", {1, 0.9f, 2}, 30), make("cone", {-3, 0, 5}, 0)};
    });
    Frames(1); // Start remembers the poses
    EXPECT_EQ(arm->position, Vector3(1, 0.9f, 2));
    // The remembered rotation is held as Euler angles in degrees, so y is the yaw itself and not a
    // quaternion component.
    EXPECT_NEAR(arm->rotation.y, 30.0f, 1e-3f);

    // Both position and rotation are disturbed, the rotation about two axes, so a reset that
    // restored just one part would be caught.
    for (ResetRotation* r : {arm, cone}) {
        r->transform()->SetLocalEulerAngles({0, 120, 85});
        r->transform()->SetLocalPosition({7, 3, 7});
    }
    cone->gameObject()->SetActive(false); // a disabled prop does not listen
    GamePlayManager::ResetBarriersRotation.Invoke();
    EXPECT_EQ(arm->transform()->localPosition(), Vector3(1, 0.9f, 2));
    Vector3 e = arm->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 30.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    // The event passed the disabled cone by, so it still stands where it was moved.
    EXPECT_EQ(cone->transform()->localPosition(), Vector3(7, 3, 7));

    cone->gameObject()->SetActive(true); // enabled again, it listens again with its first pose
    GamePlayManager::ResetBarriersRotation.Invoke();
    // Getting {-3, 0, 5} and not {7, 3, 7} shows that enabling the cone again did not record its
    // current pose as the new one.
    EXPECT_EQ(cone->transform()->localPosition(), Vector3(-3, 0, 5));
    // Two listeners for two props: switching the cone off and on took its listener out and added
    // one back, without a duplicate. Disabling both must bring the count to 0, or the static event
    // would keep calling props that are switched off.
    EXPECT_EQ(GamePlayManager::ResetBarriersRotation.listenerCount(), 2);
    arm->gameObject()->SetActive(false);
    cone->gameObject()->SetActive(false);
    EXPECT_EQ(GamePlayManager::ResetBarriersRotation.listenerCount(), 0);
}

// Until Start has run there is no remembered pose, so a restart must do nothing. The prop stands
// away from the origin so that a reset to an unset, all-zero pose would show.
TEST_F(PropsTest, ARestartBeforeThePropStartedLeavesItWhereItIs) {
    ResetRotation* r = Build([] {
        GameObject* go = GameObject::Create("prop");
        go->transform()->SetLocalPosition({4, 0, 4});
        return go->AddComponent<ResetRotation>();
    });
    GamePlayManager::ResetBarriersRotation.Invoke(); // enabled, but no frame has run its Start
    EXPECT_EQ(r->transform()->localPosition(), Vector3(4, 0, 4));
}

// Restoring the transform is not enough for a prop with a Rigidbody: a body that kept its speed
// would slide off again. The reset therefore comes in mid-tumble, and the pose is checked 30 steps
// later.
TEST_F(PropsTest, AKnockedConeComesBackAndStaysPut) {
    MakeGround();
    auto* cone = Build([] {
        GameObject* go = GameObject::Create("cone");
        // Half of the box's 0.7 m height, so its base stands at y 0.
        go->transform()->SetPosition({0, 0.35f, 0});
        go->AddComponent<BoxCollider>(Vector3(0.45f, 0.7f, 0.45f));
        go->AddComponent<Rigidbody>()->SetMass(3);
        return go->AddComponent<ResetRotation>();
    });
    // One step is needed before the knock, so that the component has recorded the upright pose
    // that is read from it next.
    Steps(1);
    Vector3 start = cone->position;
    auto* body = cone->GetComponent<Rigidbody>();
    body->SetVelocity({6, 0, 0});
    body->SetAngularVelocity({0, 0, -8});
    Steps(5); // still sliding and tumbling
    GamePlayManager::ResetBarriersRotation.Invoke();
    Steps(30);
    EXPECT_LT(Vec3::Distance(cone->transform()->localPosition(), start), 0.05f);
    Vector3 up = cone->transform()->up();
    // The y part of the up vector is the cosine of the tilt, so 0.99 allows about 8 degrees.
    EXPECT_GT(up.y, 0.99f);
}

namespace {
// Adds a parked car without a Rigidbody, whose alarm is set off by real collisions. In the alarm,
// playSoundOnlyOnce is true while it is ready and false during the cool-down, and alarmsSounded
// counts the sounds played.
class AlarmTest : public PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        MakeGround();
        alarm = Build([] {
            GameObject* parked = GameObject::Create("parkedCar");
            parked->transform()->SetPosition({0, 0.8f, 0});
            parked->AddComponent<BoxCollider>(Vector3(1.8f, 1.4f, 4.2f));
            auto* source = parked->AddComponent<AudioSource>();
            source->playOnAwake = false;
            auto* a = parked->AddComponent<ParkingCarIndicatorLightsOnCrash>();
            a->audioClipAlarmSound = AudioClips::Get("CarAlarm");
            return a;
        });
    }
    // A box of `tag` slid into the parked car's side, then taken away again.
    void Hit(const std::string& tag) {
        // The box is built on the first hit and reused, starting at x -6, well clear of the parked
        // car.
        if (!hitter) {
            hitter = Build([] { return MakeBox("hitter", {-6, 0.8f, 0}, {1.8f, 1.4f, 4.2f}, 1200); });
            // Without gravity the box flies level, its underside 0.1 m above y 0, so ground
            // friction does not slow it before the impact.
            hitter->GetComponent<Rigidbody>()->SetUseGravity(false);
        }
        hitter->tag = tag;
        // The box's near side is then at x -2.1 and the parked car's at x -0.9. At 8 m/s the 1.2 m
        // gap closes in 0.15 s, so contact comes at about the eighth of the ten steps.
        hitter->transform()->SetPosition({-3, 0.8f, 0});
        hitter->GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
        Steps(10);
        // Moved far off and stopped, so the contact ends within the two steps below and the next
        // call makes a new collision.
        hitter->transform()->SetPosition({-12, 0.8f, 0});
        hitter->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
        Steps(2);
    }
    ParkingCarIndicatorLightsOnCrash* alarm = nullptr;
    GameObject* hitter = nullptr;
};
} // namespace

TEST_F(AlarmTest, ThreeQuickHitsSoundItOnceAndAHitSixSecondsAfterTheFirstAgain) {
    Hit("Player");
    // Read once the first Hit has returned, a few steps after the contact itself, so the waits
    // below are slightly longer when counted from the impact.
    float first = Time::time();
    EXPECT_EQ(alarm->alarmsSounded, 1);
    EXPECT_FALSE(alarm->playSoundOnlyOnce);
    Hit("Player");
    Hit("Player");
    EXPECT_EQ(alarm->alarmsSounded, 1);

    // just inside the cool-down: still quiet
    while (Time::time() < first + 5.4f)
        Steps(1);
    // A quiet hit must not restart the cool-down either: if this one did, the alarm could not be
    // ready again at 6 s.
    Hit("Player");
    EXPECT_EQ(alarm->alarmsSounded, 1);

    while (Time::time() < first + 6.0f)
        Steps(1);
    EXPECT_TRUE(alarm->playSoundOnlyOnce);
    Hit("Player");
    EXPECT_EQ(alarm->alarmsSounded, 2);
}

// Shows both sides of the tag check. A wrong tag leaves the alarm ready with no call pending,
// while the player's tag starts the cool-down even when there is no clip to play.
TEST_F(AlarmTest, OnlyThePlayersCarSetsItOffAndASilentCarStillCoolsDown) {
    Hit("Traffic");
    Hit("Untagged");
    EXPECT_EQ(alarm->alarmsSounded, 0);
    EXPECT_TRUE(alarm->playSoundOnlyOnce);
    EXPECT_FALSE(alarm->IsInvoking("MethodChangingBoolToFalse"));

    alarm->audioClipAlarmSound = nullptr; // nothing to play: the hit still starts the cool-down
    Hit("Player");
    EXPECT_EQ(alarm->alarmsSounded, 0);
    EXPECT_FALSE(alarm->playSoundOnlyOnce);
    // The pending call with this name is what ends the cool-down, so it must be scheduled whether
    // or not a sound was played.
    EXPECT_TRUE(alarm->IsInvoking("MethodChangingBoolToFalse"));
}

TEST_F(PropsTest, TurntableSpinsIdleAndFollowsTheLastDrag) {
    auto* table = Build([] { return GameObject::Create("turntable")->AddComponent<OrbitObject>(); });
    auto yaw = [table] { return table->transform()->localEulerAngles().y; };
    Frames(60); // a second of idle spin, anticlockwise seen from above
    EXPECT_NEAR(yaw(), 5.0f, 0.1f);

    // one frame's drag of 1000 px turns as far as one of 300 px: -5 degrees per pixel-second
    ScriptedInput::PressFinger(0, {100, 300});
    // A frame with the finger down and still comes first, so the next frame holds nothing but the
    // 1000 px move.
    Frames(1);
    float before = yaw();
    ScriptedInput::MoveFinger(0, {1100, 300});
    Frames(1);
    // The expected turn is 300 * 5 / 60 = 25 degrees. The yaw falls from about 5 through 0 to
    // about 340, so the plain difference is -335; adding 360 before the fmod gives 25.
    EXPECT_NEAR(std::fmod(before - yaw() + 360.0f, 360.0f), 300.0f * 5.0f / 60.0f, 0.05f);
    EXPECT_EQ(table->rotDir, -1);
    ScriptedInput::MoveFinger(0, {1100, 300}); // standing still keeps the direction
    Frames(1);
    EXPECT_EQ(table->rotDir, -1);
    ScriptedInput::MoveFinger(0, {1090, 300});
    Frames(1);
    EXPECT_EQ(table->rotDir, 1);
    ScriptedInput::ReleaseFinger(0, {1090, 300});
    Frames(2);
    // The 300 px cap holds for negative movement as well, checked here on the function itself.
    EXPECT_EQ(OrbitObject::DragTurn(-1000.0f, 0.5f), OrbitObject::DragTurn(-300.0f, 0.5f));
}

TEST_F(PropsTest, StateManagerSchedulesOneCallAtEachOfItsMoments) {
    // The panel wakes at 0 s and is hidden and shown again at 1 s and at 1.5 s; each call comes 2 s
    // after its moment. The windows end just after 2, 3 and 3.5 s; a window flips the hint when a call
    // fell into it, and the hint is put back after each.
    struct Case {
        SetIn setIn;
        // The state the delayed call gives the hint. The hint starts in the opposite state, so a
        // call that has come is visible.
        bool setActive;
        std::vector<bool> calls; // per window
    };
    // Awake and start happen once, at 0 s, so their single call comes at 2 s. onEnable happens at
    // 0, 1 and 1.5 s and gives calls at 2, 3 and 3.5 s; onDisable lacks the one at 0 s. The calls
    // still come although the panel was switched off in between.
    for (const Case& c :
         {Case{SetIn::awake, true, {true, false, false}}, Case{SetIn::start, false, {true, false, false}},
          Case{SetIn::onEnable, true, {true, true, true}},
          Case{SetIn::onDisable, false, {false, true, true}}}) {
        SCOPED_TRACE(static_cast<int>(c.setIn));
        // The times below are absolute, so each case needs the engine's clock back at zero.
        Engine::Reset();
        GameObject* hint = nullptr;
        StateManager* m = Build([&] {
            hint = GameObject::Create("hint");
            hint->SetActive(!c.setActive);
            auto* s = GameObject::Create("panel")->AddComponent<StateManager>();
            s->obj = hint;
            s->setIn = c.setIn;
            s->setActive = c.setActive;
            s->timeDelay = 2.0f;
            return s;
        });
        auto until = [](float t) {
            while (Time::time() < t)
                Frames(1);
        };
        std::vector<bool> calls;
        for (float toggle : {1.0f, 1.5f}) {
            until(toggle);
            // Off and on with no frame between gives one disable and one enable at the same
            // moment.
            m->gameObject()->SetActive(false);
            m->gameObject()->SetActive(true);
        }
        // Each window ends 0.25 s after a call is due, so the length of a frame cannot push the
        // call into the next window.
        for (float windowEnd : {2.25f, 3.25f, 3.75f}) {
            until(windowEnd);
            calls.push_back(hint->activeSelf() == c.setActive);
            hint->SetActive(!c.setActive);
        }
        EXPECT_EQ(calls, c.calls);
    }
}

// The operation is reached by its name as a string, the way an animation event calls it.
TEST_F(PropsTest, AnimationEventHidesItsObject) {
    auto* f = Build([] { return GameObject::Create("effect")->AddComponent<AnimationFunctions>(); });
    EXPECT_TRUE(f->CallOperation("DisableThisObject"));
    EXPECT_FALSE(f->gameObject()->activeSelf());
}

TEST_F(PropsTest, ConstantMotionFollowsTheObjectsOwnAxes) {
    auto* mover = Build([] {
        GameObject* go = GameObject::Create("mover");
        go->transform()->SetLocalEulerAngles({0, 90, 0}); // forward is +X
        auto* m = go->AddComponent<TransformFunctions>();
        m->movementValue = {0, 0, 3};
        return m;
    });
    Frames(60);
    Vector3 p = mover->transform()->position();
    // 60 frames are one second, so a local movement of 3 per second along forward gives x 3.
    // Motion along the world's axes would have given z 3 instead.
    EXPECT_NEAR(p.x, 3.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);

    // forward at v while turning at w drives a circle of radius v / w (w in radians per second)
    mover->transform()->SetPositionAndRotation(Vec3::zero, Quat::identity);
    // The radius is 2.5 / 0.314, about 7.96 m. Starting at the origin facing +Z and turning toward
    // +X, the circle's centre lies at x 7.96, so half a turn ends at x 15.9, z 0. The 0.1 m
    // tolerance covers the arc being made of short straight moves.
    mover->movementValue = {0, 0, 2.5f};
    mover->rotationValue = {0, 18, 0};
    float radius = 2.5f / (18.0f * Mathf::Deg2Rad);
    Frames(600); // 10 s: half way round
    p = mover->transform()->position();
    EXPECT_NEAR(p.x, 2.0f * radius, 0.1f);
    EXPECT_NEAR(p.z, 0.0f, 0.1f);
    EXPECT_NEAR(mover->transform()->eulerAngles().y, 180.0f, 0.01f);
}

TEST_F(PropsTest, TrafficLoopGoesRoundARoundedRectangle) {
    TrafficLoop::Shape shape{10.0f, 20.0f, 3.0f};
    // Corners of radius 3 take 6 m off each side, leaving straights of 4 m and 14 m. The four
    // quarter circles add up to one full circle.
    float perimeter = 2 * 4 + 2 * 14 + 2 * Mathf::PI * 3;
    EXPECT_NEAR(TrafficLoop::Perimeter(shape), perimeter, 1e-3f);
    struct Case {
        float s;
        Vector2 position;
        float yaw;
    };
    // The length of one corner, a quarter of the circle: 2 * pi * 3 / 4.
    float arc = Mathf::PI * 1.5f;
    // Distance 0 is the low end of the +X side, heading +Z. The cases go up that side, round the
    // corner centred on {2, 7}, along the top, down the -X side and back. The last two show
    // wrapping: perimeter + 7 equals 7, and -7 counts back through the 4.71 m corner and 2.29 m of
    // the bottom side, to x 2 - 2.29 = arc - 5.
    for (Case c :
         {Case{0, {5, -7}, 0}, Case{7, {5, 0}, 0}, Case{14 + arc, {2, 10}, 270},
          Case{14 + arc * 0.5f, {2 + 3 * std::cos(Mathf::PI / 4), 7 + 3 * std::sin(Mathf::PI / 4)}, 315},
          Case{18 + 2 * arc, {-5, 7}, 180}, Case{32 + 3 * arc, {-2, -10}, 90}, Case{perimeter + 7, {5, 0}, 0},
          Case{-7, {arc - 5, -10}, 90}}) {
        SCOPED_TRACE(c.s);
        TrafficLoop::Pose p = TrafficLoop::PoseAt(shape, c.s);
        EXPECT_NEAR(p.position.x, c.position.x, 1e-3f);
        EXPECT_NEAR(p.position.y, c.position.y, 1e-3f);
        // Brings the yaw into 0 to 360 first, so that -90 and 270 count as the same heading.
        EXPECT_NEAR(std::fmod(p.yaw + 360.0f, 360.0f), c.yaw, 1e-2f);
    }
    // a circle is a loop with no straights
    TrafficLoop::Shape circle{8.0f, 8.0f, 4.0f};
    EXPECT_NEAR(TrafficLoop::Perimeter(circle), 8.0f * Mathf::PI, 1e-3f);
    // Half of the 8 * pi perimeter lands opposite the start: from x 4 to x -4.
    EXPECT_NEAR(TrafficLoop::PoseAt(circle, 4.0f * Mathf::PI).position.x, -4.0f, 1e-3f);
}

TEST_F(PropsTest, TrafficWaitsWhileSomethingStandsJustAheadAndDrivesOnWhenItGoes) {
    MakeGround();
    auto* traffic = Build([] {
        GameObject* loop = GameObject::Create("traffic");
        GameObject* car = GameObject::Create("car", loop->transform());
        car->tag = "Traffic";
        car->AddComponent<BoxCollider>(Vector3(1.8f, 1.3f, 4.2f), Vector3(0, 0.85f, 0));
        car->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* t = car->AddComponent<TrafficLoop>();
        // The +X straight of this loop runs from z -12 to z 12, half the length less the corner
        // radius, so the car starts at {5, -12}.
        t->shape = {10.0f, 30.0f, 3.0f};
        t->speed = 2.5f;
        return t;
    });
    // a standing car on the +X side, 10 m up the straight from where the loop starts
    GameObject* standing = MakeBox("standing", {5, 0.8f, 3}, {1.8f, 1.4f, 4.2f});
    // Four seconds at 2.5 m/s would carry a free car 10 m, to z -2, with its front 0.8 m short of
    // the standing car. A gap above 2 m therefore shows that it stopped by itself.
    Steps(200);
    EXPECT_TRUE(traffic->isWaiting);
    float front = traffic->transform()->position().z + 2.1f, gap = (3 - 2.1f) - front;
    EXPECT_GT(gap, 2.0f);
    EXPECT_LT(gap, 3.1f);
    standing->SetActive(false);
    Steps(5);
    EXPECT_FALSE(traffic->isWaiting);
    // Five steps cover 0.25 m at full speed, so the car has to move off at once to gain more than
    // 0.2 m.
    EXPECT_GT(traffic->transform()->position().z + 2.1f, front + 0.2f);

    // each level start puts it back where it began
    traffic->gameObject()->SetActive(false);
    traffic->gameObject()->SetActive(true);
    EXPECT_NEAR(traffic->transform()->position().z, -12.0f, 1e-3f);
}
