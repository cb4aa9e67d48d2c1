// The gameplay camera: follows the player's car from one of five views, eases between them and lets
// a finger dragged over the middle of the screen orbit it around the car.
#pragma once

#include "core/VehicleTypes.h"
#include "vehicle/CameraSettings.h"
#include "vehicle/CarCameraRig.h"

#include "platform/ui/Rect.h"

#include <array>

class CarCameraController_Orbit : public CarCameraRig {
    PARKYARD_BEHAVIOUR(CarCameraController_Orbit)
public:
    using BaseType = CarCameraRig;

    bool useCameraOrbitOnTouch = true;
    CameraType cameraType = CameraType::back; // the selected view

    // One record per view, indexed by CameraType; the named records are its entries.
    std::array<CameraSettings, 5> viewSettings;
    CameraSettings& backViewSettings = viewSettings[static_cast<size_t>(CameraType::back)];
    CameraSettings& leftViewSettings = viewSettings[static_cast<size_t>(CameraType::left)];
    CameraSettings& frontViewSettings = viewSettings[static_cast<size_t>(CameraType::front)];
    CameraSettings& rightViewSettings = viewSettings[static_cast<size_t>(CameraType::right)];
    CameraSettings& topViewSettings = viewSettings[static_cast<size_t>(CameraType::top)];

    float orbitYRotValue = 0.0f; // degrees added to the view's heading by dragging
    float orbitXRotValue = 0.0f; // metres added to the view's height by dragging, within -3..3
    Rect touchRect;              // touch pixels (bottom-left origin) in which the first finger orbits

    // The next view, `top` wrapping to `back`; both orbit offsets return to 0.
    void SwitchToNextCamera();
    // The previous view, `back` wrapping to `top`; both orbit offsets return to 0.
    void SwitchToPreviousCamera();
    // One easing step toward the selected view's record (`back` for any unknown value).
    void SetCamera();
    // Adds one frame's finger movement `delta` (pixels) to the orbit offsets: 0.2 degree per pixel to
    // the right, 1 cm lower per pixel up, the height kept within -3..3.
    void OrbitBy(Vector2 delta);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<CarCameraController_Orbit>& t);
};
