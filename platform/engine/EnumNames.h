// One table of names per enumeration, beside the enumeration, and the two look-ups every reader and
// writer of names goes through: the console's fields, the level files, the command line and the level
// check all spell a value the same way.
#pragma once

#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>

struct EnumEntry {
    int value;
    const char* name;
};
// Specialise per enumeration:
//   template <> struct EnumNames<GearState> { static constexpr EnumEntry entries[] = {{1, "drive"}, ...}; };
template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

// The name of `value` in its table; nullopt for a value the table lacks (a number cast in).
template <NamedEnum E> std::optional<std::string_view> EnumName(E value) {
    for (const EnumEntry& e : EnumNames<E>::entries)
        if (e.value == static_cast<int>(value)) return e.name;
    return std::nullopt;
}

// The value spelled exactly `name` in its table; nullopt for any other spelling.
template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name) {
    for (const EnumEntry& e : EnumNames<E>::entries)
        if (name == e.name) return static_cast<E>(e.value);
    return std::nullopt;
}

// The table's first value: what a reader falls back to when a name is missing or unknown.
template <NamedEnum E> constexpr E FirstEnumValue() {
    return static_cast<E>(std::begin(EnumNames<E>::entries)->value);
}
