// Level lists as the tools take them: "1-20" or "3,7,9".
#pragma once

#include <optional>
#include <string>
#include <vector>

// The levels in order, or nullopt when a part is not a level from 1 up or a range runs backwards.
std::optional<std::vector<int>> ParseLevelList(const std::string& list);
// A whole number and nothing else, or nullopt.
std::optional<int> ParseWhole(const std::string& s);
