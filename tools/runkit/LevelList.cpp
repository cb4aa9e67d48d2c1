/*
 * Turns text such as "3,7-9" into the levels 3, 7, 8, 9, with one bad part rejecting the whole
 * list.
 */
#include "tools/runkit/LevelList.h"

#include <charconv>
#include <sstream>

std::optional<int> ParseWhole(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Parsing stops at the first character that is no digit, so "12a" ends early and is refused;
    // an overflow sets ec.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<std::vector<int>> ParseLevelList(const std::string& list) {
    std::vector<int> levels;
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        size_t dash = item.find('-');
        auto first = ParseWhole(item.substr(0, dash));
        // Without a dash the item is a range of one; "5-" fails on its empty second half.
        auto last = dash == std::string::npos ? first : ParseWhole(item.substr(dash + 1));
        if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
        for (int l = *first; l <= *last; ++l)
            levels.push_back(l);
    }
    if (levels.empty()) return std::nullopt;
    return levels;
}
