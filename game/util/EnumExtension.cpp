#include "game/util/EnumExtension.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "platform/core/FloatChars.h"

namespace {
constexpr float THOUSAND = 1000.0f;
constexpr float MILLION = 1000000.0f;
constexpr float BILLION = 1000000000.0f;

// A float carries about 7 significant decimal digits; rounding to them first makes an amount that
// reads as a half in decimal (2.35, stored as 2.3499999) round the way a player expects.
constexpr int SIGNIFICANT_DIGITS = 7;

// "0.0": at least one integer digit and exactly one decimal, halves rounded away from zero.
// Works on decimal digits produced without the locale (FloatChars).
std::string FormatOneDecimal(float number) {
    const bool negative = std::signbit(number);
    const double magnitude = std::fabs(static_cast<double>(number));

    // "d.dddddde+XX"
    const std::string scientific = FloatChars::Scientific(magnitude, SIGNIFICANT_DIGITS - 1);
    if (scientific.empty()) return "0.0";  // cannot happen for a finite value
    const std::string_view text(scientific);
    const std::size_t exponentMark = text.find('e');
    std::string digits;
    for (char c : text.substr(0, exponentMark)) {
        if (c != '.') digits.push_back(c);
    }
    int exponent = 0;
    const std::string_view exponentText = text.substr(exponentMark + 1);
    const char* exponentBegin = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(exponentBegin, exponentText.data() + exponentText.size(), exponent);

    // The value is 0.<digits> x 10^(exponent + 1). Lay it out as the digits up to the first decimal
    // (tenths) followed by the rest, which only decides the rounding.
    const int tenthsCount = exponent + 2;  // integer digits plus the one decimal
    std::string tenths;
    char nextDigit = '0';
    if (tenthsCount <= 0) {
        tenths = "0";
        if (tenthsCount == 0) nextDigit = digits[0];
    } else {
        for (int i = 0; i < tenthsCount; ++i) {
            tenths.push_back(i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0');
        }
        if (tenthsCount < static_cast<int>(digits.size()))
            nextDigit = digits[static_cast<std::size_t>(tenthsCount)];
    }

    if (nextDigit >= '5') {
        int i = static_cast<int>(tenths.size()) - 1;
        while (i >= 0 && tenths[static_cast<std::size_t>(i)] == '9') {
            tenths[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++tenths[static_cast<std::size_t>(i)];
        } else {
            tenths.insert(tenths.begin(), '1');
        }
    }

    // At least one integer digit in front of the decimal.
    while (tenths.size() < 2) tenths.insert(tenths.begin(), '0');
    std::size_t firstNonZero = 0;
    while (firstNonZero + 2 < tenths.size() && tenths[firstNonZero] == '0') ++firstNonZero;
    tenths.erase(0, firstNonZero);

    const bool isZero = tenths.find_first_not_of('0') == std::string::npos;
    std::string result = (negative && !isZero) ? "-" : "";
    result.append(tenths, 0, tenths.size() - 1);
    result.push_back('.');
    result.push_back(tenths.back());
    return result;
}
}  // namespace

std::string EnumExtension::ToMoney(float money) {
    if (std::isnan(money)) return "$0.0";
    if (std::isinf(money)) {
        money = money > 0.0f ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    }

    if (money < THOUSAND) return "$" + FormatOneDecimal(money);
    if (money < MILLION) return "$" + FormatOneDecimal(money / THOUSAND) + "k";
    if (money < BILLION) return "$" + FormatOneDecimal(money / MILLION) + "Mn";
    // Amounts of 10^12 and more have no suffix of their own; they keep counting in billions.
    return "$" + FormatOneDecimal(money / BILLION) + "Bl";
}
