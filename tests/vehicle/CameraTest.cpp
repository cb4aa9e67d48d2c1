// The follow cameras: view switching, easing toward a view, the touch orbit and the follow step.
#include "platform/render/Camera.h"

#include "VehicleFixture.h"
#include "vehicle/CarCameraController.h"
#include "vehicle/CarCameraController_Orbit.h"
#include "vehicle/MobileInputManager.h"
#include "vehicle/SteeringWheel.h"

// Drives the camera rigs frame by frame and compares their working values and final pose with
// hand-worked numbers. The fixture builds an orbit rig with a camera, a target and a car, and runs
// one frame so that the rig has started before a test touches it. Tests then pick a view or script
// fingers, let frames pass and read the rig's public fields. The last two tests build rigs of
// their own, to cover the nine-view camera and the match between views and their settings records.
class OrbitCameraTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        rig = Build([this] {
            car = GameObject::Create("Car");
            GameObject* go = GameObject::Create("carCameraController");
            auto* c = go->AddComponent<CarCameraController_Orbit>();
            c->mCamera = go->AddComponent<Camera>();
            c->target = GameObject::Create("target")->transform();
            return c;
        });
        Frames(1); // Start names the views and sets the touch area
    }
    GameObject* car = nullptr;
    CarCameraController_Orbit* rig = nullptr;
};

TEST_F(OrbitCameraTest, StartNamesFiveViewsAndTheMiddleTouchArea) {
    ASSERT_EQ(rig->cameraTypeArray.size(), 5u);
    EXPECT_EQ(rig->cameraTypeArray[2], "front");
    // Position, then width and height: the area spans 320 to 1152 across and 72 to 648 up. The
    // later presses at x 640 fall inside it, the one at 100, 100 outside.
    EXPECT_EQ(rig->touchRect, (Rect{320.0f, 72.0f, 832.0f, 576.0f}));
}

TEST_F(OrbitCameraTest, NextAndPreviousWrapAndClearTheOrbit) {
    struct Case {
        CameraType from;
        bool next;
        CameraType to;
    };
    // The order is back, left, front, right, top, and it closes in a ring: next from top gives
    // back, previous from back gives top.
    for (Case c :
         {Case{CameraType::back, true, CameraType::left}, Case{CameraType::right, true, CameraType::top},
          Case{CameraType::top, true, CameraType::back}, Case{CameraType::back, false, CameraType::top},
          Case{CameraType::front, false, CameraType::left}}) {
        rig->cameraType = c.from;
        // Both angles start away from zero, so a switch that forgot to clear them would show.
        rig->orbitYRotValue = 40.0f;
        rig->orbitXRotValue = -2.0f;
        // The operations are called by name, so these strings must change along with the methods.
        ASSERT_TRUE(rig->CallOperation(c.next ? "SwitchToNextCamera" : "SwitchToPreviousCamera"));
        EXPECT_EQ(rig->cameraType, c.to) << static_cast<int>(c.from) << (c.next ? " next" : " previous");
        EXPECT_EQ(rig->orbitYRotValue, 0.0f);
        EXPECT_EQ(rig->orbitXRotValue, 0.0f);
    }
}

// At 60 fps every working value closes 2/60 (about 3.3%) of its gap a frame; the heading offset jumps.
TEST_F(OrbitCameraTest, EasesAThirtiethOfTheGapPerFrame) {
    // The fields run distance, height, height damping, rotation damping, heading offset, Z
    // adjuster and field of view.
    rig->frontViewSettings = {4.0f, 1.0f, 8.0f, 9.0f, 180.0f, 2.0f, 30.0f};
    rig->cameraType = CameraType::front;
    const float before[] = {rig->distance,
                            rig->height,
                            rig->heightDamping,
                            rig->rotationDamping,
                            rig->viewAngleAdjuster_Z,
                            rig->mCamera->fieldOfView};
    // The record's fifth value, 180, is left out because the heading offset does not ease; it is
    // checked by itself at the end.
    const float goal[] = {4.0f, 1.0f, 8.0f, 9.0f, 2.0f, 30.0f};
    Frames(1);
    const float after[] = {rig->distance,
                           rig->height,
                           rig->heightDamping,
                           rig->rotationDamping,
                           rig->viewAngleAdjuster_Z,
                           rig->mCamera->fieldOfView};
    for (int i = 0; i < 6; ++i) {
        // The share of the gap closed does not depend on where a value began, but a value already
        // at its goal would divide by zero, so the record must differ from the starting values.
        EXPECT_NEAR((after[i] - before[i]) / (goal[i] - before[i]), 1.0f / 30.0f, 1e-4f) << "value " << i;
    }
    EXPECT_EQ(rig->viewAngleAdjuster_Y, 180.0f);
}

TEST_F(OrbitCameraTest, UnknownViewValueEasesTowardTheBackView) {
    rig->backViewSettings.cam_distance = 2.0f;
    // 9 names none of the five views, so the rig has to fall back on a record rather than stand
    // still.
    rig->cameraType = static_cast<CameraType>(9);
    Frames(1);
    // From 10 toward 2, one frame closes a thirtieth of the gap and gives about 9.73.
    EXPECT_LT(rig->distance, 10.0f);
}

TEST_F(OrbitCameraTest, DraggingTurnsAndRaisesTheViewWithinThreeMetres) {
    ScriptedInput::PressFinger(1, {640, 100});
    // The press gets a frame of its own, so the following move has a position to be measured from.
    Frames(1);
    ScriptedInput::MoveFinger(1, {740, 600}); // 100 right, 500 up in one frame
    Frames(1);
    // 100 pixels give 20 degrees, or 0.2 a pixel. The upward drag is negative and stops at the
    // limit of -3.
    EXPECT_FLOAT_EQ(rig->orbitYRotValue, 20.0f);
    EXPECT_EQ(rig->orbitXRotValue, -3.0f);
    ScriptedInput::ReleaseFinger(1, {740, 600});
    Frames(1);

    // Switching the view clears the orbit, so the downward drag starts from zero and not from -3.
    rig->SwitchToNextCamera();
    ScriptedInput::PressFinger(1, {640, 620});
    Frames(1);
    ScriptedInput::MoveFinger(1, {640, 120}); // 500 down
    Frames(1);
    EXPECT_EQ(rig->orbitXRotValue, 3.0f);
    EXPECT_EQ(rig->orbitYRotValue, 0.0f);
}

TEST_F(OrbitCameraTest, OnlyTheFirstFingerInsideTheAreaOrbits) {
    ScriptedInput::PressFinger(1, {100, 100}); // on a pedal, outside the area
    Frames(1);
    ScriptedInput::PressFinger(2, {640, 300});
    Frames(1);
    // Finger 2 moves 200 pixels inside the area, which would turn the view by 40 degrees, yet
    // nothing turns: a second finger does not take over while the first one down is held outside.
    ScriptedInput::MoveFinger(2, {840, 400});
    ScriptedInput::MoveFinger(1, {110, 100});
    Frames(1);
    EXPECT_EQ(rig->orbitYRotValue, 0.0f);
    EXPECT_EQ(rig->orbitXRotValue, 0.0f);
}

TEST_F(OrbitCameraTest, ATurnedWheelKeepsTheOrbitOff) {
    auto* wheel = Build([] {
        auto* m = GameObject::Create("MobileInputManager")->AddComponent<MobileInputManager>();
        m->steeringWheel = GameObject::Create("steeringWheel")->AddComponent<SteeringWheel>();
        return m->steeringWheel;
    });
    // The wheel publishes its angle's value each frame: 2.7 of 270 degrees is 0.01.
    wheel->steeringWheelAngle = 2.7f;
    // The input is set along with the angle, so that the two agree from the first frame.
    wheel->input = 0.01f;
    ScriptedInput::PressFinger(1, {640, 300});
    Frames(1);
    ScriptedInput::MoveFinger(1, {740, 300});
    Frames(1);
    EXPECT_EQ(rig->orbitYRotValue, 0.0f);
    wheel->steeringWheelAngle = 0.0f;
    wheel->input = 0.0f;
    // With the wheel back at zero only this move counts, 740 to 840, for 20 degrees. The 100
    // pixels dragged while the wheel was turned are not made up, or the result would be 40.
    ScriptedInput::MoveFinger(1, {840, 300});
    Frames(1);
    EXPECT_FLOAT_EQ(rig->orbitYRotValue, 20.0f);
}

TEST_F(OrbitCameraTest, AttachParentsTheTargetAtTheCarsOrigin) {
    // The car is moved and turned, so a target that kept its world pose would not end up with a
    // zero local one.
    car->transform()->SetPositionAndRotation({3, 0, 4}, Quat::Euler(0, 90, 0));
    rig->target->SetPosition({50, 50, 50});
    rig->AttachCameraToActiveVehicle(car, 7);
    EXPECT_EQ(rig->target->parent(), car->transform());
    EXPECT_EQ(rig->target->localPosition(), Vec3::zero);
    // The rotation is compared as an angle with a small tolerance, since quaternion arithmetic
    // rounds.
    EXPECT_LT(Quat::Angle(rig->target->localRotation(), Quat::identity), 1e-3f);
}

// Settled, the back view sits behind the car and the front view (heading offset 180) in front of it,
// each at the record's distance and height, looking at the target pushed forward along the car.
TEST_F(OrbitCameraTest, SettlesBehindOrInFrontOfTheCar) {
    car->transform()->SetPositionAndRotation({10, 0, 0}, Quat::Euler(0, 90, 0)); // facing +X
    rig->AttachCameraToActiveVehicle(car, 1);
    // The sixth value pushes the target forward along the car: 1 puts it at x 11, and 6 behind
    // that is the expected x of 5. The front view has no push, so 5 ahead of x 10 gives 15.
    rig->backViewSettings = {6.0f, 2.5f, 2.0f, 3.0f, 0.0f, 1.0f, 60.0f};
    rig->frontViewSettings = {5.0f, 2.0f, 2.0f, 3.0f, 180.0f, 0.0f, 60.0f};
    struct Case {
        CameraType view;
        Vector3 expected;
    };
    for (Case c :
         {Case{CameraType::back, {5.0f, 2.5f, 0.0f}}, Case{CameraType::front, {15.0f, 2.0f, 0.0f}}}) {
        rig->cameraType = c.view;
        // 900 frames are 15 seconds at 60 fps, enough for the eased values and the damped follow
        // to settle well inside the 0.05 tolerance.
        Frames(900);
        const Vector3 p = rig->transform()->position();
        EXPECT_NEAR(p.x, c.expected.x, 0.05f) << static_cast<int>(c.view);
        EXPECT_NEAR(p.y, c.expected.y, 0.05f);
        EXPECT_NEAR(p.z, c.expected.z, 0.05f);
        const Vector3 toTarget = Vec3::Normalized(rig->target->position() - p);
        // A dot product of 1 between unit vectors means the camera looks straight at the target.
        EXPECT_NEAR(Vec3::Dot(rig->transform()->forward(), toTarget), 1.0f, 1e-4f);
    }
}

TEST_F(OrbitCameraTest, WithoutATargetTheRigStaysPut) {
    Object::Destroy(rig->target->gameObject());
    Frames(1);
    // The rig's reference must already read as empty, or the frames below would not test a missing
    // target.
    ASSERT_FALSE(rig->target);
    rig->transform()->SetPosition({1, 2, 3});
    Frames(3);
    // Exact equality is right here, because nothing may write the position at all.
    EXPECT_EQ(rig->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(VehicleTest, NineViewCameraWrapsOverItsNineViews) {
    auto* rig = Build([] { return GameObject::Create("rig")->AddComponent<CarCameraController>(); });
    Frames(1);
    ASSERT_EQ(rig->cameraTypeArray.size(), 9u);
    rig->cameraType = CameraType2::top;
    rig->SwitchToNextCamera();
    EXPECT_EQ(rig->cameraType, CameraType2::back);
    rig->SwitchToPreviousCamera();
    EXPECT_EQ(rig->cameraType, CameraType2::top);
    rig->SwitchToPreviousCamera();
    EXPECT_EQ(rig->cameraType, CameraType2::rightLean);

    // The heading offset jumps instead of easing, so a single frame shows whose record is in use.
    rig->rightLeanViewSettings.cam_view_angle_adjst_y = 45.0f;
    Frames(1);
    EXPECT_EQ(rig->viewAngleAdjuster_Y, 45.0f);
}

// Each view eases toward its own record, in both rigs: walking the views with the switch operations
// picks the record of that view's name, whatever the view's place in the table.
TEST_F(VehicleTest, EveryViewFollowsTheRecordOfItsName) {
    auto [orbit, nine] = Build([] {
        return std::pair{GameObject::Create("orbit")->AddComponent<CarCameraController_Orbit>(),
                         GameObject::Create("nine")->AddComponent<CarCameraController>()};
    });
    Frames(1);
    // Both lists must stand in the order in which the switch operations walk the views, since the
    // loops below pair them by index.
    const std::vector<CameraSettings*> orbitViews = {&orbit->backViewSettings, &orbit->leftViewSettings,
                                                     &orbit->frontViewSettings, &orbit->rightViewSettings,
                                                     &orbit->topViewSettings};
    const std::vector<CameraSettings*> nineViews = {
        &nine->backViewSettings,     &nine->backLeanViewSettings,  &nine->leftViewSettings,
        &nine->leftLeanViewSettings, &nine->frontViewSettings,     &nine->frontLeanViewSettings,
        &nine->rightViewSettings,    &nine->rightLeanViewSettings, &nine->topViewSettings};
    // Each record gets its own number, 10 to 14 here and 20 to 28 for the nine views, so a wrong
    // reading tells which record was picked.
    for (size_t i = 0; i < orbitViews.size(); ++i)
        orbitViews[i]->cam_view_angle_adjst_y = 10.0f + static_cast<float>(i);
    for (size_t i = 0; i < nineViews.size(); ++i)
        nineViews[i]->cam_view_angle_adjst_y = 20.0f + static_cast<float>(i);
    for (size_t i = 0; i < orbitViews.size(); ++i) {
        // SetCamera is called directly, without a frame. The view is switched after the check, so
        // the first pass tests the view the rig starts in, which must be back.
        orbit->SetCamera();
        EXPECT_EQ(orbit->viewAngleAdjuster_Y, 10.0f + static_cast<float>(i)) << orbit->cameraTypeArray[i];
        orbit->SwitchToNextCamera();
    }
    for (size_t i = 0; i < nineViews.size(); ++i) {
        nine->SetCamera();
        EXPECT_EQ(nine->viewAngleAdjuster_Y, 20.0f + static_cast<float>(i)) << nine->cameraTypeArray[i];
        nine->SwitchToNextCamera();
    }
}
