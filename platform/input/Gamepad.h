// Game controllers as the game reads them: the sticks and triggers as axes and the face, shoulder,
// menu and direction buttons, named after their place on the common controller layout (A is the
// bottom face button, B the right one, X the left one, Y the top one).
#pragma once

#include <optional>
#include <string_view>

// Sticks read -1 ... 1 (x right, y up); triggers 0 (at rest) ... 1 (pulled in full).
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// "LeftX", "RightTrigger", ...; "A", "Start", "DpadUp", ... as the console and the README name them.
std::string_view PadAxisName(PadAxis axis);
std::optional<PadAxis> PadAxisFromName(std::string_view name);
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);
