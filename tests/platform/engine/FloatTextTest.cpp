// The printf and strtod forms of the float texts, held to std::to_chars and std::from_chars: the
// browser build writes and reads the game's numbers (progress, JSON, console) with them.
#include "platform/engine/FloatText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

namespace {
template <class T> auto Bits(T value) {
    return std::bit_cast<std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>(value);
}

// The portable text reads back, with the standard reader, as the very same value, and is at most two
// characters longer than the standard's shortest ("1e-04" against "0.0001" is fine).
template <class T> void ExpectReadsBack(T value) {
    char portable[64], standard[64];
    auto [end, ec] = float_text::portable::ToChars(portable, portable + sizeof portable, value);
    ASSERT_EQ(ec, std::errc()) << value;
    auto shortest = std::to_chars(standard, standard + sizeof standard, value).ptr - standard;
    std::string text(portable, end);
    T back = -value;
    auto read = std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(read.ec, std::errc()) << text;
    EXPECT_EQ(read.ptr, text.data() + text.size()) << text;
    EXPECT_EQ(Bits(back), Bits(value)) << text << " read back as " << back;
    EXPECT_LE(static_cast<long>(text.size()), shortest + 2)
        << text << " against " << std::string(standard, static_cast<size_t>(shortest));
}

TEST(FloatTextTest, PortableTextReadsBackBitForBit) {
    using F = std::numeric_limits<float>;
    const float floats[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 1.0f / 3.0f, 3.4028235e38f, -3.4028235e38f,
                            F::min(), F::denorm_min(), -1.5e-39f, 123456789.0f, 1234567e3f, 100.0f,
                            16777216.0f, 1e-7f, 1e-4f, 1e10f, F::infinity(), -F::infinity(),
                            // from a recorded drive: positions and speeds in full precision
                            2.3437985e-07f, -0.70710677f, 13.890001f, 4095.9998f};
    for (float f : floats)
        ExpectReadsBack(f);
    using D = std::numeric_limits<double>;
    const double doubles[] = {0.0, -0.0, 1.0, 0.1, 1.0 / 3.0, 0.1 + 0.2, 3.4028235e38, 1e22, 1e-7, 1e-4,
                              // the limits, and whole numbers past 2^53
                              D::min(), D::denorm_min(), D::max(), -D::infinity(), 123456789.0,
                              123456789012345678.0, 9007199254740993.0,
                              // from a recorded drive
                              2.3437985e-07};
    for (double d : doubles)
        ExpectReadsBack(d);
}

TEST(FloatTextTest, PortableTextTooLongForTheBufferIsRefused) {
    char small[4];
    auto [end, ec] = float_text::portable::ToChars(small, small + sizeof small, 0.33333334f);
    EXPECT_EQ(ec, std::errc::value_too_large);
    EXPECT_EQ(end, small + sizeof small);
}

// The same answer as from_chars: error, how far it read, and the value (left alone on an error).
template <class T> void ExpectReadsAsStandard(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    T portable = T(7), standard = T(7);
    auto p = float_text::portable::FromChars(first, last, portable);
    auto s = std::from_chars(first, last, standard);
    const char* type = sizeof(T) == 4 ? "float" : "double";
    EXPECT_EQ(p.ec, s.ec) << type << " '" << text << "'";
    EXPECT_EQ(p.ptr - first, s.ptr - first) << type << " '" << text << "'";
    if (std::isnan(standard))
        EXPECT_TRUE(std::isnan(portable)) << type << " '" << text << "'";
    else
        EXPECT_EQ(Bits(portable), Bits(standard)) << type << " '" << text << "' read as " << portable;
}

TEST(FloatTextTest, PortableReadingAgreesWithTheStandardOne) {
    const char* texts[] = {// whole texts
                           "1", "-2.5", "1e10", "0.1", "-0", ".5", "-.5", "1.", "3.4028235e38",
                           "2.3437985e-07", "inf", "-inf", "INF", "infinity", "nan", "-nan", "NaN", "nan(12)",
                           // a number followed by other text
                           "1.5abc", "5e", "1e+", "infinit", "1,5", "00x1", "0x10", "-0x1", "0X1p3", "0x",
                           // no number at all: nothing is read
                           "", "+1", " 1", "\n1", "abc", "-", "- 1", "-+1", "--1", ".", "e5",
                           // beyond the type, either way; a subnormal is still a value
                           "1e400", "-1e400", "1e39", "1e-400", "1e-46", "1e-40", "1e-320"};
    for (const char* text : texts) {
        ExpectReadsAsStandard<float>(text);
        ExpectReadsAsStandard<double>(text);
    }
}

TEST(FloatTextTest, PortableReadingStopsAtTheEndOfItsRange) {
    // "1.25" inside a longer text: the digits after `last` are not the number's
    const char text[] = "1.2599";
    float f = 0;
    auto [end, ec] = float_text::portable::FromChars(text, text + 4, f);
    EXPECT_EQ(ec, std::errc());
    EXPECT_EQ(end, text + 4);
    EXPECT_EQ(f, 1.25f);
}
} // namespace
