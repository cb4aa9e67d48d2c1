// Controller axis and button names, one table each in enumeration order.
#include "platform/input/Gamepad.h"

#include <array>

namespace {
// Each table is indexed by the enumeration's value, so turning a control into its name is an array
// read and the way back is a linear search. The order of names must therefore follow the
// enumeration exactly.
constexpr std::array<std::string_view, static_cast<size_t>(PadAxis::Count)> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};
constexpr std::array<std::string_view, static_cast<size_t>(PadButton::Count)> kButtonNames = {
    "A",      "B",        "X",        "Y",         "Back", "Start", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight",
};
// A missing name would leave the last slot empty and fail here; one too many already fails on the
// array's size.
static_assert(kButtonNames.back() == "DpadRight", "every button needs its name, in enumeration order");

template <class E, size_t N>
std::optional<E> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
    // Matches case and all; "None" is in neither table, so it finds nothing.
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}
} // namespace

std::string_view PadAxisName(PadAxis axis) {
    auto i = static_cast<size_t>(axis);
    // Count and values beyond it, including negatives turned huge by the cast, read as "None".
    return i < kAxisNames.size() ? kAxisNames[i] : "None";
}

std::optional<PadAxis> PadAxisFromName(std::string_view name) {
    return FromName<PadAxis>(kAxisNames, name);
}

std::string_view PadButtonName(PadButton button) {
    auto i = static_cast<size_t>(button);
    return i < kButtonNames.size() ? kButtonNames[i] : "None";
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    return FromName<PadButton>(kButtonNames, name);
}
