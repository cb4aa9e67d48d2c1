// The shortest text that reads back as the same float or double, and the exact reading of such a
// text: std::to_chars and std::from_chars. The browser build's standard library has them only for
// integers, so there the same results come from printf and strtod.
#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace float_text {

// The same results from printf and strtod, for a standard library without them. Compiled on the
// desktop too, so its tests hold it to std::to_chars and std::from_chars.
namespace portable {
template <class T> std::to_chars_result ToChars(char* first, char* last, T value) {
    char text[40];
    int length = 0;
    const int most = sizeof(T) == sizeof(float) ? 9 : 17; // digits that always read back exactly
    for (int digits = 1; digits <= most; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (!std::isfinite(value)) break;
        T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text, nullptr))
                                            : static_cast<T>(std::strtod(text, nullptr));
        if (back == value) break;
    }
    // %g writes a whole number from its precision up in exponent form ("1.2345679e+08"), where the
    // standard one writes its digits if that is no longer; %.0f gives the exact value, which reads back
    const char* exponent = std::strstr(text, "e+");
    if (length > 0 && exponent && std::atoi(exponent + 2) + 2 <= length) {
        char whole[40];
        int wholeLength = std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        if (wholeLength > 0 && wholeLength <= length) {
            std::memcpy(text, whole, static_cast<size_t>(wholeLength));
            length = wholeLength;
        }
    }
    if (length <= 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, std::errc()};
}

template <class T> std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    // from_chars takes no sign but '-', no blank and no hexadecimal; strtod would take all three
    std::string text(first, last);
    const char* digits = text.c_str() + (text.starts_with('-') ? 1 : 0);
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
        std::isspace(static_cast<unsigned char>(digits[0])) || digits[0] == '+' || digits[0] == '-')
        return {first, std::errc::invalid_argument};
    // "0x10" is the number 0 followed by other text, as from_chars reads it
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = digits == text.c_str() ? T(0) : -T(0);
        return {first + (digits - text.c_str()) + 1, std::errc()};
    }
    char* end = nullptr;
    errno = 0;
    T read = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                        : static_cast<T>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (read == 0 || std::isinf(read))) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}
} // namespace portable

#ifdef __EMSCRIPTEN__
using portable::FromChars;
using portable::ToChars;
#else
template <class T> std::to_chars_result ToChars(char* first, char* last, T value) {
    return std::to_chars(first, last, value);
}
template <class T> std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}
#endif

} // namespace float_text
