// Enumerations shared by the gameplay, the car and the menu: the gear, the control type and the
// camera view.
#pragma once

#include "platform/engine/TypeInfo.h"

// Used as a signed factor on the throttle.
enum class GearState { drive = 1, reverse = -1 };
enum class MobileController { touchScreen = 0, steeringWheel = 1 };
enum class CameraType { back = 0, left = 1, front = 2, right = 3, top = 4 };

template <>
struct EnumNames<GearState> {
    static constexpr EnumEntry entries[] = {{1, "drive"}, {-1, "reverse"}};
};
template <>
struct EnumNames<MobileController> {
    static constexpr EnumEntry entries[] = {{0, "touchScreen"}, {1, "steeringWheel"}};
};
template <>
struct EnumNames<CameraType> {
    static constexpr EnumEntry entries[] = {{0, "back"}, {1, "left"}, {2, "front"}, {3, "right"}, {4, "top"}};
};
