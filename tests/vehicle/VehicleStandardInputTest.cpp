// The car's input adapter: the forward/reverse table row by row, and the adapter writing the input
// manager's values into a real vehicle component.
#include "vehicle/VehicleStandardInput.h"

#include "../platform/physics/Scenery.h"
#include "VehicleFixture.h"
#include "vehicle/MobileInputManager.h"

#include <string>

namespace {
struct Row {
    std::string name;
    float forward, brake, speed;
    bool continuous, control;
    ThrottleAndBrake expected;
};

const Row kRows[] = {
    // continuous: rolling forwards, the pedals pass straight through
    {"rolling forward, gas and brake", 0.7f, 0.3f, 0.5f, true, false, {0.7f, 0.3f}},
    {"rolling forward, reverse gear gas", -1.0f, 0.0f, 0.5f, true, false, {-1.0f, 0.0f}},
    // at rest or rolling back, the brake pedal backs up in either gear
    {"at rest, brake backs up", 0.0f, 1.0f, 0.0f, true, false, {-1.0f, 0.0f}},
    {"at rest, brake beats gas", 1.0f, 1.0f, 0.0f, true, false, {-1.0f, 0.0f}},
    {"at rest, reverse gear, brake backs up", -1.0f, 1.0f, 0.0f, true, false, {-1.0f, 0.0f}},
    {"exactly 0.1 m/s counts as at rest", 0.0f, 0.6f, 0.1f, true, false, {-0.6f, 0.0f}},
    // gas against a backward roll brakes by the gas value
    {"rolling back, gas brakes", 0.6f, 0.0f, -0.5f, true, false, {0.0f, 0.6f}},
    {"at rest, gas drives", 0.6f, 0.0f, 0.0f, true, false, {0.6f, 0.0f}},
    {"creeping back slower than 0.1, gas drives", 0.6f, 0.0f, -0.1f, true, false, {0.6f, 0.0f}},
    // reverse gear gas (negative) does nothing while not rolling forwards
    {"at rest, reverse gear gas", -1.0f, 0.0f, 0.0f, true, false, {0.0f, 0.0f}},
    {"rolling back, reverse gear gas", -1.0f, 0.0f, -2.0f, true, false, {0.0f, 0.0f}},
    {"pedals at 0.1 are not pressed", 0.1f, 0.1f, -0.5f, true, false, {0.0f, 0.0f}},
    {"nothing pressed", 0.0f, 0.0f, 0.0f, true, false, {0.0f, 0.0f}},
    {"control key ignored when continuous", 0.5f, 0.0f, 0.0f, true, true, {0.5f, 0.0f}},
    // not continuous: pedals pass through whatever the speed, unless Control turns brake into reverse
    {"reverse gear gas drives back", -1.0f, 0.0f, 0.0f, false, false, {-1.0f, 0.0f}},
    {"gas and brake pass through", 1.0f, 1.0f, 5.0f, false, false, {1.0f, 1.0f}},
    {"control held, brake backs up", 1.0f, 0.8f, 3.0f, false, true, {-0.8f, 0.0f}},
    {"control held, no brake", 1.0f, 0.0f, 0.0f, false, true, {0.0f, 0.0f}},
};
} // namespace

TEST(ThrottleAndBrakeTable, EveryRow) {
    for (const Row& r : kRows) {
        ThrottleAndBrake got = ThrottleAndBrakeFor(r.forward, r.brake, r.speed, r.continuous, r.control);
        EXPECT_EQ(got.throttle, r.expected.throttle) << r.name;
        EXPECT_EQ(got.brake, r.expected.brake) << r.name;
    }
}

class VehicleStandardInputTest : public VehicleTest {
protected:
    struct Rig {
        TestCar car;
        VehicleStandardInput* adapter;
    };
    static Rig MakeRig(bool withManager) {
        return Build([&] {
            MakeGround();
            TestCar car = MakeCar(Vec3::zero);
            auto* adapter = car.root->AddComponent<VehicleStandardInput>();
            if (withManager) GameObject::Create("MobileInputManager")->AddComponent<MobileInputManager>();
            return Rig{car, adapter};
        });
    }
};

TEST_F(VehicleStandardInputTest, FindsTheComponentOnItsCar) {
    Rig rig = MakeRig(false);
    EXPECT_EQ(rig.adapter->target, rig.car.vehicle);
}

TEST_F(VehicleStandardInputTest, ReverseGearWithoutTheFlagDrivesBackOnGas) {
    Rig rig = MakeRig(true);
    MobileInputManager* m = MobileInputManager::instance.Get();
    rig.adapter->continuousForwardAndReverse = false;
    m->gearState = GearState::reverse;
    m->mobile_throttleInput = 1.0f;
    m->isThrottlePressing = true;
    m->OnLeftSteerButtonDown();
    Steps(5);
    EXPECT_EQ(rig.car.vehicle->throttleInput, -1.0f);
    EXPECT_EQ(rig.car.vehicle->brakeInput, 0.0f);
    EXPECT_LT(rig.car.vehicle->steerInput, 0.0f);
    EXPECT_EQ(rig.car.vehicle->steerInput, rig.adapter->steerInput);
    EXPECT_EQ(rig.car.vehicle->handbrakeInput, 0.0f);
}

TEST_F(VehicleStandardInputTest, SpaceIsTheHandbrake) {
    Rig rig = MakeRig(true);
    ScriptedInput::PressKey(KeyCode::Space);
    Steps(2);
    EXPECT_EQ(rig.car.vehicle->handbrakeInput, 1.0f);
}

// Without an input manager (a tool driving the car) the adapter leaves the component's inputs alone.
TEST_F(VehicleStandardInputTest, WithoutAManagerTheInputsAreLeftAlone) {
    Rig rig = MakeRig(false);
    rig.car.vehicle->throttleInput = 0.3f;
    Steps(3);
    EXPECT_EQ(rig.car.vehicle->throttleInput, 0.3f);
}

// The reset key is noticed in the frame update and carried out in the next physics step.
TEST_F(VehicleStandardInputTest, ResetKeyResetsTheCarAtTheNextPhysicsStep) {
    Rig rig = MakeRig(true);
    Steps(50);
    const float settled = rig.car.root->transform()->position().y;
    ScriptedInput::PressKey(KeyCode::Return);
    Steps(1);
    EXPECT_TRUE(rig.adapter->m_doReset);
    Steps(1);
    EXPECT_FALSE(rig.adapter->m_doReset);
    EXPECT_GT(rig.car.root->transform()->position().y, settled + 1.4f);
}

// A frozen car (parked and celebrating) ignores the reset key: the lift would leave it hovering. The
// request is dropped, not kept for a release later.
TEST_F(VehicleStandardInputTest, AFrozenCarIgnoresTheResetKey) {
    Rig rig = MakeRig(true);
    Steps(50);
    Rigidbody* body = rig.car.root->GetComponent<Rigidbody>();
    const float settled = rig.car.root->transform()->position().y;
    body->SetConstraints(RigidbodyConstraints::FreezeAll);
    ScriptedInput::PressKey(KeyCode::Return);
    Steps(2);
    EXPECT_FALSE(rig.adapter->m_doReset);
    EXPECT_NEAR(rig.car.root->transform()->position().y, settled, 0.01f);
    ScriptedInput::ReleaseKey(KeyCode::Return);
    body->SetConstraints(RigidbodyConstraints::None);
    Steps(2);
    EXPECT_NEAR(rig.car.root->transform()->position().y, settled, 0.05f);

    // frozen between the key and the physics step
    rig.adapter->m_doReset = true;
    body->SetConstraints(RigidbodyConstraints::FreezeAll);
    Steps(1);
    EXPECT_FALSE(rig.adapter->m_doReset);
    EXPECT_NEAR(rig.car.root->transform()->position().y, settled, 0.05f);
}
