// Numbers from scripts and the command line, read whole and checked against what they go into.
#include "devtools/console/ValueParsing.h"

#include "platform/engine/FloatText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace values {
namespace {

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

template <class T> Parsed<T> Refuse(std::string_view text, const std::string& why, bool outOfRange) {
    Parsed<T> r;
    r.error = Quoted(text) + (outOfRange ? " is out of range: " : " is not ") + why;
    r.outOfRange = outOfRange;
    return r;
}

// A whole number written in full, checked against [least, most].
template <class T> Parsed<T> Whole(std::string_view text, long long least, long long most) {
    const std::string range = "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
    long long n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec == std::errc::result_out_of_range && end == text.data() + text.size())
        return Refuse<T>(text, range, true);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return Refuse<T>(text, "a whole number", false);
    if (n < least || n > most) return Refuse<T>(text, range, true);
    Parsed<T> r;
    r.value = static_cast<T>(n);
    return r;
}

// A decimal number written in full; infinities count as out of range, a NaN as no number at all.
struct Decimal {
    double value = 0;
    bool number = false; // the whole text is a number
    bool finite = false; // and a double holds it
};

Decimal ReadDecimal(std::string_view text) {
    Decimal d;
    auto [end, ec] = float_text::FromChars(text.data(), text.data() + text.size(), d.value);
    bool whole = !text.empty() && end == text.data() + text.size();
    if (!whole || (ec != std::errc() && ec != std::errc::result_out_of_range) || std::isnan(d.value))
        return d;
    d.number = true;
    // beyond a double either way (1e400, 1e-400) leaves no value to check, so it counts as out of range
    d.finite = ec == std::errc() && std::isfinite(d.value);
    return d;
}

} // namespace

Parsed<int> ParseInt(std::string_view text) {
    return Whole<int>(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

Parsed<long> ParseCount(std::string_view text, long least, long most) {
    return Whole<long>(text, least, most);
}

Parsed<uint32_t> ParseSeed(std::string_view text) {
    return Whole<uint32_t>(text, 0, std::numeric_limits<uint32_t>::max());
}

Parsed<float> ParseFloat(std::string_view text) {
    const char* range = "a number from -3.4028235e38 to 3.4028235e38";
    // read as a float first, so a text that rounds to the largest float is taken, not refused
    float f = 0;
    auto [end, ec] = float_text::FromChars(text.data(), text.data() + text.size(), f);
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
        if (std::isnan(f)) return Refuse<float>(text, "a number", false);
        if (std::isinf(f)) return Refuse<float>(text, range, true);
        Parsed<float> r;
        r.value = f;
        return r;
    }
    Decimal d = ReadDecimal(text);
    if (!d.number) return Refuse<float>(text, "a number", false);
    // below a float's smallest step the double casts to 0, which is what was meant; beyond its range
    // the cast would be undefined
    if (!d.finite || std::fabs(d.value) > std::numeric_limits<float>::max())
        return Refuse<float>(text, range, true);
    Parsed<float> r;
    r.value = static_cast<float>(d.value);
    return r;
}

Parsed<double> ParseSeconds(std::string_view text) {
    Decimal d = ReadDecimal(text);
    if (!d.number) return Refuse<double>(text, "a number of seconds", false);
    if (!d.finite || d.value < 0 || d.value > kMaxSeconds)
        return Refuse<double>(text, "seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)),
                              true);
    Parsed<double> r;
    r.value = d.value + 0.0; // -0 reads as 0
    return r;
}

} // namespace values
