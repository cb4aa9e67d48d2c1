// The driving controls' tests: an input manager with one set of controls (the keys, a controller)
// on its object, and a run with a camera for the controls that pause and switch views.
#pragma once

#include "VehicleFixture.h"
#include "gameplay/GamePlayManager.h"
#include "vehicle/CarCameraController_Orbit.h"
#include "vehicle/MobileInputManager.h"

template <class Controls> class DrivingControlsTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        input = Build([] {
            GameObject* go = GameObject::Create("MobileInputManager");
            go->AddComponent<Controls>();
            return go->AddComponent<MobileInputManager>();
        });
    }
    // A run that stays out of the way (disabled) and has a camera to switch.
    static GamePlayManager* RunWithCamera() {
        return Build([] {
            auto* run = GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
            run->SetEnabled(false);
            run->carCameraController =
                GameObject::Create("carCameraController")->AddComponent<CarCameraController_Orbit>();
            return run;
        });
    }
    MobileInputManager* input = nullptr;
};
