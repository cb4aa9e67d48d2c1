// Numbers from scripts and the command line: what is taken, what is refused as no number, and what is
// refused as out of range instead of wrapping or overflowing.
#include "devtools/console/ValueParsing.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {
using values::Parsed;

// expected: the value read; nullopt with `outOfRange` saying which of the two refusals it is
template <class T> struct Case {
    const char* text;
    std::optional<T> expected;
    bool outOfRange = false;
};

template <class T, class Parse> void Check(const Case<T>& c, Parse parse) {
    Parsed<T> r = parse(c.text);
    SCOPED_TRACE(c.text);
    if (c.expected) {
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(*r, *c.expected);
        EXPECT_EQ(r.error, "");
    } else {
        EXPECT_FALSE(r);
        EXPECT_EQ(r.outOfRange, c.outOfRange) << r.error;
        EXPECT_NE(r.error.find(std::string("'") + c.text + "'"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.outOfRange ? "out of range" : "is not"), std::string::npos) << r.error;
    }
}
} // namespace

TEST(ValueParsingTest, WholeNumbersFitAnInt) {
    const Case<int> cases[] = {
        {"0", 0},
        {"-17", -17},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt, true},
        {"99999999999", std::nullopt, true}, // once stored as 1215752191
        {"-99999999999", std::nullopt, true},
        {"99999999999999999999999", std::nullopt, true}, // past a 64-bit number too
        {"lots", std::nullopt, false},
        {"", std::nullopt, false},
        {"1.5", std::nullopt, false},
        {"1e3", std::nullopt, false},
        {"12abc", std::nullopt, false},
        {"+5", std::nullopt, false},
    };
    for (const auto& c : cases)
        Check(c, values::ParseInt);
}

TEST(ValueParsingTest, CountsAndSeedsKeepTheirBounds) {
    const Case<long> counts[] = {
        {"0", 0L},
        {"5184000", values::kMaxFrames},
        {"5184001", std::nullopt, true},
        {"-1", std::nullopt, true},
        {"99999999999999999999", std::nullopt, true},
        {"ten", std::nullopt, false},
    };
    for (const auto& c : counts)
        Check(c, [](const char* t) { return values::ParseCount(t); });
    const Case<long> dragSteps[] = {{"1", 1L}, {"0", std::nullopt, true}};
    for (const auto& c : dragSteps)
        Check(c, [](const char* t) { return values::ParseCount(t, 1); });

    const Case<uint32_t> seeds[] = {
        {"0", 0u},
        {"4294967295", 4294967295u},
        {"4294967296", std::nullopt, true},
        {"99999999999", std::nullopt, true},
        {"-1", std::nullopt, true},
        {"seven", std::nullopt, false},
    };
    for (const auto& c : seeds)
        Check(c, values::ParseSeed);
}

TEST(ValueParsingTest, FloatsAreFiniteAndFit) {
    const Case<float> cases[] = {
        {"2.25", 2.25f},
        {"-6", -6.0f},
        {"1e-50", 0.0f},                                              // below a float's step: 0
        {"3.4028235e38", std::numeric_limits<float>::max()},          // rounds to the largest float
        {"3.4028235677973366e38", std::numeric_limits<float>::max()}, // so does this
        {"3.5e38", std::nullopt, true},
        {"1e39", std::nullopt, true},
        {"-1e39", std::nullopt, true},
        {"1e400", std::nullopt, true},
        {"inf", std::nullopt, true},
        {"-infinity", std::nullopt, true},
        {"nan", std::nullopt, false},
        {"x", std::nullopt, false},
        {"1,5", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const auto& c : cases)
        Check(c, values::ParseFloat);
}

TEST(ValueParsingTest, SecondsLieWithinADay) {
    const Case<double> cases[] = {
        {"0", 0.0},
        {"0.25", 0.25},
        {"86400", values::kMaxSeconds},
        {"86400.5", std::nullopt, true},
        {"1e17", std::nullopt, true}, // --after 1e17 once cast to a garbage frame count
        {"1e30", std::nullopt, true}, // wait 1e30 once returned at once
        {"inf", std::nullopt, true},
        {"-1", std::nullopt, true},
        {"-0", 0.0},
        {"nan", std::nullopt, false},
        {"soon", std::nullopt, false},
    };
    for (const auto& c : cases)
        Check(c, values::ParseSeconds);
    // a day of seconds is a day of frames, and the count fits an int for the window loop
    EXPECT_EQ(static_cast<long>(values::kMaxSeconds * 60), values::kMaxFrames);
    EXPECT_LE(values::kMaxFrames, std::numeric_limits<int>::max());
}
