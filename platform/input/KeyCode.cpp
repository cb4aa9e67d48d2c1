// Key names, one table in enumeration order so a name and its key cannot drift apart.
#include "platform/input/KeyCode.h"

#include <array>

namespace {
// Translates between key codes and their text names through one table, where a name's position
// equals its key's numeric value. One direction indexes the table, the other searches it linearly.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",       "Backspace",   "Tab",
    "Return",     "Escape",      "Space",
    "Delete",     "Alpha0",      "Alpha1",
    "Alpha2",     "Alpha3",      "Alpha4",
    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",     "Alpha9",      "A",
    "B",          "C",           "D",
    "E",          "F",           "G",
    "H",          "I",           "J",
    "K",          "L",           "M",
    "N",          "O",           "P",
    "Q",          "R",           "S",
    "T",          "U",           "V",
    "W",          "X",           "Y",
    "Z",          "UpArrow",     "DownArrow",
    "RightArrow", "LeftArrow",   "LeftShift",
    "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",    "F1",
    "F2",         "F3",          "F4",
    "F5",         "F6",          "F7",
    "F8",         "F9",          "F10",
    "F11",        "F12",         "Mouse0",
    "Mouse1",     "Mouse2",
};
// With too few names the array's tail would be filled with empty views, so checking the last entry
// catches a missing name.
static_assert(kNames.back() == "Mouse2", "every key code needs its name, in enumeration order");
} // namespace

std::string_view KeyCodeName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    // A negative value turns into a huge index in the unsigned cast, so this one comparison covers
    // both ends; Count itself also gives "None".
    return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Starts past "None" at index 0; "Tab" matches at 2, while "tab" matches nothing.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}
