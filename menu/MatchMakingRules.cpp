/*
 * Cuts the name list into rows and names, the row number being the country's number.
 */
#include "menu/MatchMakingRules.h"

std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t cut = text.find(separator, start);
        if (cut == std::string_view::npos) {
            // The rest counts even when empty: "a," gives "a" and "", and an empty text gives one
            // empty part.
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, cut - start));
        start = cut + 1;
    }
}

OpponentNameTable NamesPerCountry(const std::vector<std::string>& rows) {
    OpponentNameTable table;
    for (int i = 0; i < kOpponentCountryCount; ++i) {
        table[i].opponentcountry = static_cast<OpponentCountry>(i);
        // Countries without a row keep no names; surplus rows are ignored.
        if (i < static_cast<int>(rows.size())) table[i].randomNames = SplitAt(rows[i], ',');
    }
    return table;
}
