// The pointer to the parking spot: turned towards it every frame, with the distance from the car.
#include "gameplay/ParkingDirectionPointerManager.h"

#include "gameplay/GamePlayManager.h"
#include "vehicle/CarCameraController_Orbit.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

// Turns its own object towards the parking spot each frame and writes the car's distance to it.
// Update settles the arrow's visibility first, so that still happens with no target; aiming then
// needs just the target, while the distance also needs an active car. 12.9 metres reads "12m".
std::string DistanceLabelText(float metres) {
    return std::to_string(static_cast<int>(metres)) + "m";
}

bool PointerArrowShown(CameraType view, bool levelCompleted) {
    if (levelCompleted) return false;
    return view != CameraType::left && view != CameraType::right;
}

void ParkingDirectionPointerManager::Update() {
    GamePlayManager* run = GamePlayManager::instance.Get();
    if (arrow && run) {
        // Without a camera controller the view counts as back, which keeps the arrow shown until
        // the level is won.
        CameraType view = run->carCameraController ? run->carCameraController->cameraType : CameraType::back;
        bool shown = PointerArrowShown(view, run->levelCompleted);
        // Switches the object only on a change, not every frame.
        if (arrow->activeSelf() != shown) arrow->SetActive(shown);
    }
    if (!lookAtTarget) {
        if (distanceLabel) distanceLabel->text = "Calculating!";
        return;
    }
    transform()->LookAt(*lookAtTarget, Vec3::up);
    GameObject* car =
        run && run->playerVehiclesManager ? run->playerVehiclesManager->currentActivePlayerVehicle : nullptr;
    // With no active car the label keeps its last text.
    if (car && distanceLabel)
        distanceLabel->text =
            DistanceLabelText(Vec3::Distance(car->transform()->position(), lookAtTarget->position()));
}

void ParkingDirectionPointerManager::Describe(TypeBuilder<ParkingDirectionPointerManager>& t) {
    t.Property("lookAtTarget", [](const ParkingDirectionPointerManager& p) -> Value {
        return p.lookAtTarget ? p.lookAtTarget->gameObject()->name : std::string();
    });
}

PARKYARD_REGISTER(ParkingDirectionPointerManager);
