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
    cameraTypeArray.clear();
    for (const EnumEntry& e : EnumNames<CameraType2>::entries)
        cameraTypeArray.emplace_back(e.name);
}

void CarCameraController::Update() {
    SetCamera();
}

void CarCameraController::LateUpdate() {
    Follow(0.0f, 0.0f);
}

void CarCameraController::SwitchToNextCamera() {
    cameraType = static_cast<CameraType2>(
        NextView(static_cast<int>(cameraType), static_cast<int>(cameraTypeArray.size())));
}

void CarCameraController::SwitchToPreviousCamera() {
    cameraType = static_cast<CameraType2>(
        PreviousView(static_cast<int>(cameraType), static_cast<int>(cameraTypeArray.size())));
}

void CarCameraController::SetCamera() {
    switch (cameraType) {
    case CameraType2::backLean:
        AssignCameraSettings(backLeanViewSettings);
        break;
    case CameraType2::left:
        AssignCameraSettings(leftViewSettings);
        break;
    case CameraType2::leftLean:
        AssignCameraSettings(leftLeanViewSettings);
        break;
    case CameraType2::front:
        AssignCameraSettings(frontViewSettings);
        break;
    case CameraType2::frontLean:
        AssignCameraSettings(frontLeanViewSettings);
        break;
    case CameraType2::right:
        AssignCameraSettings(rightViewSettings);
        break;
    case CameraType2::rightLean:
        AssignCameraSettings(rightLeanViewSettings);
        break;
    case CameraType2::top:
        AssignCameraSettings(topViewSettings);
        break;
    default:
        AssignCameraSettings(backViewSettings);
        break;
    }
}
