// A follow camera with nine views (four of them leaning) and no orbit. Kept beside the gameplay
// camera for scenes that want the extra views; the gameplay scene does not use it.
#pragma once

#include "vehicle/CameraSettings.h"
#include "vehicle/CarCameraRig.h"

#include "platform/engine/TypeInfo.h"

#include <array>

enum class CameraType2 {
    back = 0,
    backLean = 1,
    left = 2,
    leftLean = 3,
    front = 4,
    frontLean = 5,
    right = 6,
    rightLean = 7,
    top = 8
};

template <> struct EnumNames<CameraType2> {
    static constexpr EnumEntry entries[] = {{0, "back"},     {1, "backLean"},  {2, "left"},
                                            {3, "leftLean"}, {4, "front"},     {5, "frontLean"},
                                            {6, "right"},    {7, "rightLean"}, {8, "top"}};
};

class CarCameraController : public CarCameraRig {
    PARKYARD_BEHAVIOUR(CarCameraController)
public:
    using BaseType = CarCameraRig;

    CameraType2 cameraType = CameraType2::back; // the selected view

    // One record per view, indexed by CameraType2; the named records are its entries.
    std::array<CameraSettings, 9> viewSettings;
    CameraSettings& backViewSettings = viewSettings[static_cast<size_t>(CameraType2::back)];
    CameraSettings& backLeanViewSettings = viewSettings[static_cast<size_t>(CameraType2::backLean)];
    CameraSettings& leftViewSettings = viewSettings[static_cast<size_t>(CameraType2::left)];
    CameraSettings& leftLeanViewSettings = viewSettings[static_cast<size_t>(CameraType2::leftLean)];
    CameraSettings& frontViewSettings = viewSettings[static_cast<size_t>(CameraType2::front)];
    CameraSettings& frontLeanViewSettings = viewSettings[static_cast<size_t>(CameraType2::frontLean)];
    CameraSettings& rightViewSettings = viewSettings[static_cast<size_t>(CameraType2::right)];
    CameraSettings& rightLeanViewSettings = viewSettings[static_cast<size_t>(CameraType2::rightLean)];
    CameraSettings& topViewSettings = viewSettings[static_cast<size_t>(CameraType2::top)];

    // The next view, `top` wrapping to `back`.
    void SwitchToNextCamera();
    // The previous view, `back` wrapping to `top`.
    void SwitchToPreviousCamera();
    // One easing step toward the selected view's record (`back` for any unknown value).
    void SetCamera();

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<CarCameraController>& t);
};
