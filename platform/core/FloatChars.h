#pragma once
// Floating-point numbers to text and back, the same in every locale. Where the C++ library has the
// floating-point <charconv> functions (GCC's does) they are used. Emscripten's C++ library does not
// have them yet; its C library knows only the "C" locale, so printf and strtod serve there.
#include <optional>
#include <string>
#include <string_view>

namespace FloatChars {
// `value` in scientific notation with `decimals` digits after the point: "d.dddde+XX".
std::string Scientific(double value, int decimals);
// The shortest decimal text that reads back as exactly `value` (0.1f gives "0.1").
std::string Shortest(float value);
// The number that all of `text` spells; nothing when it is not one, or is out of range.
std::optional<double> ParseDouble(std::string_view text);
}  // namespace FloatChars
