// The gameplay camera: view switching, the touch orbit and the follow step with the orbit offsets.
#include "vehicle/CarCameraController_Orbit.h"

#include "vehicle/MobileInputManager.h"
#include "vehicle/SteeringWheel.h"

#include "platform/engine/Screen.h"
#include "platform/input/Input.h"

PARKYARD_REGISTER(CarCameraController_Orbit);

void CarCameraController_Orbit::Describe(TypeBuilder<CarCameraController_Orbit>& t) {
    t.Field("useCameraOrbitOnTouch", &CarCameraController_Orbit::useCameraOrbitOnTouch);
    t.Field("cameraType", &CarCameraController_Orbit::cameraType);
    t.Field("orbitYRotValue", &CarCameraController_Orbit::orbitYRotValue);
    t.Field("orbitXRotValue", &CarCameraController_Orbit::orbitXRotValue);
    t.Op("SwitchToNextCamera", &CarCameraController_Orbit::SwitchToNextCamera);
    t.Op("SwitchToPreviousCamera", &CarCameraController_Orbit::SwitchToPreviousCamera);
    t.Op("SetCamera", &CarCameraController_Orbit::SetCamera);
}

void CarCameraController_Orbit::Start() {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Worked out once from the screen size at this moment; Update does not recompute it.
    touchRect = {0.25f * w, 0.1f * h, 0.65f * w, 0.8f * h};
    cameraTypeArray.clear();
    for (const EnumEntry& e : EnumNames<CameraType>::entries)
        cameraTypeArray.emplace_back(e.name);
}

void CarCameraController_Orbit::Update() {
    if (useCameraOrbitOnTouch && Input::touchCount() > 0) {
        // Only the first finger orbits, so a thumb on a pedal keeps the other from turning the view.
        const Touch& first = Input::GetTouch(0);
        const MobileInputManager* input = MobileInputManager::instance.Get();
        // A missing manager or wheel counts as a wheel at rest, so orbiting still works without
        // one.
        const float wheel = input && input->steeringWheel ? input->steeringWheel->input : 0.0f;
        // The wheel must read exactly 0, so a finger that is steering does not also swing the
        // camera. The position is tested every frame, so a drag stops orbiting once it leaves the
        // rectangle.
        if (touchRect.Contains(first.position) && wheel == 0.0f && first.phase != TouchPhase::Ended)
            OrbitBy(first.deltaPosition);
    }
    // Runs with or without a touch, since the view has to keep easing.
    SetCamera();
}

void CarCameraController_Orbit::LateUpdate() {
    // The offsets go in as extra heading and height, so the rig eases toward a drag at the view's
    // damping and does not jump.
    Follow(orbitYRotValue, orbitXRotValue);
}

void CarCameraController_Orbit::OrbitBy(Vector2 delta) {
    // A drag of 50 pixels to the right adds 10 degrees. The sum has no limit; the follow step
    // takes the shorter arc to it.
    orbitYRotValue += delta.x / 5.0f;
    // A drag of 50 pixels up gives -0.5 metres. The clamped sum is what is stored, so movement
    // past the limit is lost and dragging back takes effect at once.
    orbitXRotValue = Mathf::Clamp(orbitXRotValue + delta.y / -100.0f, -3.0f, 3.0f);
}

void CarCameraController_Orbit::SwitchToNextCamera() {
    cameraType = static_cast<CameraType>(
        NextView(static_cast<int>(cameraType), static_cast<int>(cameraTypeArray.size())));
    // The new view starts without the old drag. Before Start the view itself stays, yet the
    // offsets are still cleared.
    orbitYRotValue = 0.0f;
    orbitXRotValue = 0.0f;
}

void CarCameraController_Orbit::SwitchToPreviousCamera() {
    // With five views, back (0) goes to 5 - 1 = 4, which is top.
    cameraType = static_cast<CameraType>(
        PreviousView(static_cast<int>(cameraType), static_cast<int>(cameraTypeArray.size())));
    orbitYRotValue = 0.0f;
    orbitXRotValue = 0.0f;
}

void CarCameraController_Orbit::SetCamera() {
    EaseToView(viewSettings, static_cast<int>(cameraType));
}
