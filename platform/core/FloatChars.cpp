/*
 * Converts floating-point numbers to text and back by one of two routes, picked at compile time:
 * the <charconv> functions where the library's feature macro announces them, else snprintf, strtof
 * and strtod. Failure comes back as an empty string or an empty optional.
 */
#include "platform/core/FloatChars.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define PACKLINE_FLOAT_CHARCONV 1
#else
#include <cerrno>
#endif

std::string FloatChars::Scientific(double value, int decimals) {
    char text[64];
#if PACKLINE_FLOAT_CHARCONV
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, decimals);
    if (error != std::errc()) return {};
    return std::string(text, end);
#else
    const int length = std::snprintf(text, sizeof text, "%.*e", decimals, value);
    // snprintf returns the length it wanted, so 64 or more means the text was cut: 1.5 with 60
    // decimals needs 66 characters and gives an empty string.
    return length > 0 && length < static_cast<int>(sizeof text)
               ? std::string(text, static_cast<size_t>(length))
               : std::string();
#endif
}

std::string FloatChars::Shortest(float value) {
    char text[64];
#if PACKLINE_FLOAT_CHARCONV
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return {};
    return std::string(text, end);
#else
    // Nine significant digits always read back as the same float; fewer often do.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // NaN never equals itself, so it goes through all nine passes and keeps the last text
        // written.
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
#endif
}

std::optional<double> FloatChars::ParseDouble(std::string_view text) {
    double value = 0.0;
#if PACKLINE_FLOAT_CHARCONV
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#else
    const std::string copy(text);
    if (copy.empty() || copy.front() == ' ' || copy.front() == '+') return std::nullopt;  // as from_chars
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so a stale ERANGE would reject a
    // good number.
    errno = 0;
    value = std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
#endif
}
