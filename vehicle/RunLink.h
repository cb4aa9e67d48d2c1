// What the cars, their controls and the cameras ask of the run they drive in. The run controller
// sits above this folder: it implements this and registers itself when it wakes as the scene's run.
// With none registered (or once it is destroyed) there is no run, and the cars drive on their own.
#pragma once

#include "core/GameModes.h"
#include "core/VehicleTypes.h"

#include "platform/engine/Object.h"

#include <string>

class Behaviour;
class CarCameraController_Orbit;
class PlayerVehiclesManager;

class RunLink {
public:
    // The registered run, or nullptr when there is none.
    static RunLink* Current();

    virtual PlayerVehiclesManager* RunCars() const = 0;
    virtual CarCameraController_Orbit* RunCamera() const = 0;
    virtual std::string RunPlayerName() const = 0;
    // The name the AI car carries in a race.
    virtual std::string RunOpponentName() const = 0;
    virtual GameModes RunMode() const = 0;
    // The level number of the run; 0 is the tutorial slot.
    virtual int RunLevel() const = 0;
    // The player has the play panel's controls in hand: the panel shows and no tutorial covers it.
    virtual bool ArePlayControlsInUse() const = 0;
    virtual bool IsPaused() const = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    // Shows the steer buttons or the steering wheel.
    virtual void ShowUI_Of_MobileController(MobileController mobile_controller) = 0;

protected:
    // `owner` is the behaviour that implements `link`; the registration ends when it is destroyed.
    static void Register(Behaviour& owner, RunLink& link);
    ~RunLink() = default;
};
