// The keys the game can ask about, named as the game code spells them, and their names as text for
// scripts and the automation console.
#pragma once

#include <optional>
#include <string_view>

enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    Escape, // also the phone's back button
    Space,
    Delete,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2, // left, right, middle mouse button
    Count
};

// "Escape", "LeftControl", "A", "Alpha1", ...; "None" for values outside the enumeration.
std::string_view KeyCodeName(KeyCode key);
// The key of that exact name; nullopt for unknown names (and for "None").
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
