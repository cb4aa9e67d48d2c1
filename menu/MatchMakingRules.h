// The matchmaking screen's data and decisions as plain values: the sixteen countries, the name list
// split into names per country, and which names a draw may land on.
#pragma once

#include "platform/engine/EnumNames.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Also the index into the flags and into the name table.
enum class OpponentCountry {
    Afghanistan = 0,
    Australia = 1,
    Bangladesh = 2,
    Canada = 3,
    England = 4,
    India = 5,
    Ireland = 6,
    Netherlands = 7,
    NewZealand = 8,
    Pakistan = 9,
    Scotland = 10,
    SouthAfrica = 11,
    Srilanka = 12,
    UnitedArabEmirates = 13,
    WestIndies = 14,
    Zimbabwe = 15
};
template <> struct EnumNames<OpponentCountry> {
    static constexpr EnumEntry entries[] = {{0, "Afghanistan"}, {1, "Australia"},
                                            {2, "Bangladesh"},  {3, "Canada"},
                                            {4, "England"},     {5, "India"},
                                            {6, "Ireland"},     {7, "Netherlands"},
                                            {8, "NewZealand"},  {9, "Pakistan"},
                                            {10, "Scotland"},   {11, "SouthAfrica"},
                                            {12, "Srilanka"},   {13, "UnitedArabEmirates"},
                                            {14, "WestIndies"}, {15, "Zimbabwe"}};
};

inline constexpr int kOpponentCountryCount = 16;
// A draw only ever looks at the first this many names of a country.
inline constexpr int kDrawableNames = 200;

struct Opponent {
    std::string name;
    OpponentCountry country = OpponentCountry::Afghanistan;
};

struct OpponentRandomNames {
    OpponentCountry opponentcountry = OpponentCountry::Afghanistan;
    std::vector<std::string> randomNames;
};

using OpponentNameTable = std::array<OpponentRandomNames, kOpponentCountryCount>;

// `text` cut at every `separator`, empty parts kept and nothing trimmed: "a,,b," gives a, "", b, "".
std::vector<std::string> SplitAt(std::string_view text, char separator);

// The name list's lines (the text cut at line feeds) split into names at commas, line i for country
// i; a carriage return before a line feed stays on that line's last name, lines after the sixteenth
// are ignored and the countries of missing lines get no names.
OpponentNameTable NamesPerCountry(const std::vector<std::string>& rows);

// The names a draw of r in [0, 200) may pick from: the first 200, or all of a shorter line.
inline int DrawableNameCount(const OpponentRandomNames& names) {
    int n = static_cast<int>(names.randomNames.size());
    return n < kDrawableNames ? n : kDrawableNames;
}
