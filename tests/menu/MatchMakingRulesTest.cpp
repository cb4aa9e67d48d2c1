// The name list's split, case by case, and which names a draw may reach.
#include "menu/MatchMakingRules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// Each copy gets its terminator, the last one too, so text added after the result starts a line of
// its own: Lines(15, "Ali") + "Zed" puts "Zed" at line index 15.
std::string Lines(int count, const std::string& line, const std::string& end = "\n") {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + end;
    return text;
}

// Just the two ends of the table are compared, which is enough to show lines shifted by one
// country in either direction.
struct SplitCase {
    const char* what;
    std::string text;
    Names first; // the names of Afghanistan (line 0)
    Names last;  // the names of Zimbabwe (line 15)
};

TEST(NameList, SplitsLinesIntoNamesPerCountry) {
    const SplitCase cases[] = {
        {"plain lines", Lines(16, "Ali,Sara"), {"Ali", "Sara"}, {"Ali", "Sara"}},
        {"a carriage return stays on the last name",
         Lines(16, "Ali,Sara", "\r\n"),
         {"Ali", "Sara\r"},
         {"Ali", "Sara\r"}},
        {"nothing is trimmed", Lines(16, " Ali , Sara"), {" Ali ", " Sara"}, {" Ali ", " Sara"}},
        {"empty parts are kept", Lines(16, "Ali,,Sara,"), {"Ali", "", "Sara", ""}, {"Ali", "", "Sara", ""}},
        {"lines after the sixteenth are ignored", Lines(16, "Ali") + "Extra,Names\nMore", {"Ali"}, {"Ali"}},
        {"a last line without its line feed", Lines(15, "Ali") + "Zed", {"Ali"}, {"Zed"}},
        {"missing lines leave their countries without names", Lines(3, "Ali"), {"Ali"}, {}},
        {"an empty list", "", {""}, {}},
    };
    for (const SplitCase& c : cases) {
        // The text is cut twice: into lines here, then NamesPerCountry cuts each line at its
        // commas. An empty text still counts as one empty line holding one empty name, so entry 0
        // gets {""}, while entry 15 has no line and gets {}.
        OpponentNameTable table = NamesPerCountry(SplitAt(c.text, '\n'));
        EXPECT_EQ(table[0].randomNames, c.first) << c.what;
        EXPECT_EQ(table[15].randomNames, c.last) << c.what;
        // Each entry must carry its own index as its country, even where the text has no line for
        // it.
        for (int i = 0; i < kOpponentCountryCount; ++i)
            EXPECT_EQ(static_cast<int>(table[i].opponentcountry), i) << c.what;
    }
}

TEST(NameList, CountriesFollowTheFlagOrder) {
    EXPECT_EQ(EnumName(OpponentCountry::Afghanistan), "Afghanistan");
    EXPECT_EQ(EnumName(OpponentCountry::England), "England");
    // The value is also the line index in the name list, so moving an enumerator would hand its
    // names to another country.
    EXPECT_EQ(static_cast<int>(OpponentCountry::England), 4);
    EXPECT_EQ(EnumName(OpponentCountry::Zimbabwe), "Zimbabwe");
    EXPECT_EQ(static_cast<int>(OpponentCountry::Zimbabwe), 15);
}

TEST(NameList, DrawsReachTheFirst200NamesOrAShortLinesEnd) {
    const struct {
        size_t names;
        int drawable;
    } cases[] = {{0, 0}, {1, 1}, {199, 199}, {200, 200}, {450, 200}};
    for (const auto& c : cases) {
        OpponentRandomNames entry;
        // Equal names are enough because the limit counts entries, not distinct names: 199 gives
        // 199 and 450 gives 200.
        entry.randomNames.assign(c.names, "n");
        EXPECT_EQ(DrawableNameCount(entry), c.drawable) << c.names << " names";
    }
}

} // namespace
