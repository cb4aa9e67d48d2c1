// Values written in console commands: a number that does not fit is a script error (code 2) with the
// reason, and nothing is stored, set, called or waited for.
#include "ConsoleFixture.h"

#include "platform/storage/ProgressStore.h"

#include <string>

#include <gtest/gtest.h>

namespace {
using ConsoleValuesTest = ConsoleTest;

// Every line must end with code 2, and the checks after the loop then look for side effects. The
// scene is loaded anew for each test, but the data folder is shared by the whole suite, so the key
// BIG must not be stored by another test.
TEST_F(ConsoleValuesTest, NumbersThatDoNotFitAreScriptErrors) {
    struct Case {
        const char* line;
        const char* messagePart;
    };
    // The values sit just or far outside their type: -2147483649 is one below the smallest 32-bit
    // int, and 1e39 exceeds the largest float, about 3.4e38. 4294967297 is 2^32 + 1, which would
    // become 1 if cut to 32 bits, a valid mood.
    const Case cases[] = {
        {"set pref int BIG 99999999999", "'99999999999' is out of range"},
        {"set pref int BIG -2147483649", "out of range"},
        {"set pref float BIG 1e39", "'1e39' is out of range"},
        {"set ConsoleProbe.count 99999999999", "'99999999999' is out of range"},
        {"set ConsoleProbe.speed inf", "'inf' is out of range"},
        {"set ConsoleProbe.mood 4294967297", "out of range"}, // an enumeration by number
        {"set ConsoleProbe.spot 1 1e39 0", "a vector takes three numbers: '1e39' is out of range"},
        {"call ConsoleProbe.Add 99999999999", "'99999999999' is out of range"},
        {"call ConsoleProbe.SayLater 1e39", "out of range"},
        {"seed 99999999999", "seed takes a whole number: '99999999999' is out of range"},
        {"seed -1", "out of range"},
        {"wait 1e30", "wait takes a number of seconds: '1e30' is out of range: seconds from 0 to 86400"},
        {"wait inf", "out of range"},
        {"wait -1", "out of range"},
        {"until ConsoleProbe.count 1 within 1e30", "'1e30' is out of range"},
        {"frames 99999999999", "'99999999999' is out of range"},
        {"drag slider 10 0 99999999999", "out of range"},
        {"drag slider 1e39 0", "out of range"},
        {"teleport probe 0 0 1e39 0", "out of range"},
        {"expect pref int BIG 99999999999", "out of range"},
        {"expect ConsoleProbe.count 99999999999", "out of range"},
        {"expect timescale 1e39", "out of range"},
        {"autopark within 1e30", "out of range"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), 2) << c.line;
        EXPECT_NE(Printed().find(c.messagePart), std::string::npos) << c.line << " printed: " << Printed();
    }
    // The fallback -7 comes back when nothing is stored; HasKey then rules out a stored -7.
    EXPECT_EQ(ProgressStore::GetInt("BIG", -7), -7) << "a refused value must not reach the store";
    EXPECT_FALSE(ProgressStore::HasKey("BIG"));
    EXPECT_EQ(Run("expect ConsoleProbe.count 0"), 0) << Printed();
    // Mood 1 is busy, so a truncated 4294967297 would show here.
    EXPECT_EQ(Run("expect ConsoleProbe.mood calm"), 0) << Printed();
}

// The lines build on each other, so their order matters: each expect reads back the set or call
// before it. The last line may wait up to 86400 s, the longest span allowed, but its condition
// already holds by then.
TEST_F(ConsoleValuesTest, TheLimitsThemselvesAreTaken) {
    const char* lines[] = {
        "set pref int EDGE 2147483647",
        "expect pref int EDGE 2147483647",
        "set pref int EDGE -2147483648",
        "expect pref int EDGE -2147483648",
        "set ConsoleProbe.count 2147483647",
        "expect ConsoleProbe.count 2147483647",
        "seed 4294967295",
        "call ConsoleProbe.SetMood 1",
        "expect ConsoleProbe.mood busy",
        "wait 0",
        "until ConsoleProbe.mood busy within 86400",
    };
    for (const char* line : lines)
        EXPECT_EQ(Run(line), 0) << line << " printed: " << Printed();
}
} // namespace
