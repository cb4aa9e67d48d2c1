// Checked reading of the numbers written in console scripts and on the command line. A number that
// does not fit what it is read into is refused with a reason, never wrapped, cut or cast blindly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace values {

// The longest stretch of game time a run, a wait or a screenshot delay may ask for: one day. Far more
// than any test needs, and its frames still fit an int.
inline constexpr double kMaxSeconds = 86400.0;
// The same day in headless frames of 1/60 s.
inline constexpr long kMaxFrames = 5184000;

template <class T> struct Parsed {
    std::optional<T> value;
    std::string error;       // why there is no value: "'x' is not a number", "'1e30' is out of range: ..."
    bool outOfRange = false; // the text is a number, only too large or too small for T

    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
};

// A whole number that fits an int (progress values, fields, operation arguments, level numbers).
Parsed<int> ParseInt(std::string_view text);
// A whole number of frames (or other things counted): from `least` to `most`.
Parsed<long> ParseCount(std::string_view text, long least = 0, long most = kMaxFrames);
// A seed for the random generator: 0 ... 4294967295.
Parsed<uint32_t> ParseSeed(std::string_view text);
// A finite number that fits a float; values too small for a float read as 0.
Parsed<float> ParseFloat(std::string_view text);
// A number of seconds of game time: from 0 to kMaxSeconds.
Parsed<double> ParseSeconds(std::string_view text);

} // namespace values
