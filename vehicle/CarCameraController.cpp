// The nine-view follow camera.
#include "vehicle/CarCameraController.h"

PARKYARD_REGISTER(CarCameraController);

void CarCameraController::Describe(TypeBuilder<CarCameraController>& t) {
    t.Field("cameraType", &CarCameraController::cameraType);
    t.Op("SwitchToNextCamera", &CarCameraController::SwitchToNextCamera);
    t.Op("SwitchToPreviousCamera", &CarCameraController::SwitchToPreviousCamera);
    t.Op("SetCamera", &CarCameraController::SetCamera);
}

void CarCameraController::Start() {
    // Cleared first, so that a repeated Start does not double the names, whose count sets where
    // the views wrap.
    cameraTypeArray.clear();
    for (const EnumEntry& e : EnumNames<CameraType2>::entries)
        cameraTypeArray.emplace_back(e.name);
}

void CarCameraController::Update() {
    // Only the working values ease here; the rig itself moves in LateUpdate, after the frame's
    // updates.
    SetCamera();
}

void CarCameraController::LateUpdate() {
    Follow(0.0f, 0.0f);
}

void CarCameraController::SwitchToNextCamera() {
    // With nine names, top (8) goes to 8 + 1 = 9, which equals the count, and so to back (0).
    // Before Start the count is 0 and the view stays.
    cameraType = static_cast<CameraType2>(
        NextView(static_cast<int>(cameraType), static_cast<int>(cameraTypeArray.size())));
}

void CarCameraController::SwitchToPreviousCamera() {
    cameraType = static_cast<CameraType2>(
        PreviousView(static_cast<int>(cameraType), static_cast<int>(cameraTypeArray.size())));
}

void CarCameraController::SetCamera() {
    EaseToView(viewSettings, static_cast<int>(cameraType));
}
