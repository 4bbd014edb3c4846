#pragma once
// Enumeration introspection, display names of enumeration constants, and the short money text shown
// on the HUD's money counter and on the price of a locked product group. Stateless.
//
// The enumeration functions take any enumeration with an EnumInfo<T> list (game/util/EnumController.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/util/EnumController.h"

namespace enum_extension_detail {
// A constant list the functions below can rely on: at least one constant, no name empty or repeated.
template <Enumeration T>
consteval bool IsWellFormed() {
    const auto& constants = EnumInfo<T>::constants;
    if (constants.size() == 0) return false;
    for (std::size_t i = 0; i < constants.size(); ++i) {
        if (constants[i].name.empty()) return false;
        for (std::size_t j = i + 1; j < constants.size(); ++j) {
            if (constants[i].name == constants[j].name) return false;
        }
    }
    return true;
}
}  // namespace enum_extension_detail

class EnumExtension {
public:
    // The declared constant with the greatest numeric value (whatever its place in the declaration).
    template <Enumeration T>
    static constexpr T GetLastValue() {
        CheckList<T>();
        const auto& constants = EnumInfo<T>::constants;
        T last = constants[0].value;
        for (const auto& constant : constants) {
            if (Underlying(constant.value) > Underlying(last)) last = constant.value;
        }
        return last;
    }

    // The number of constants declared in the enumeration.
    template <Enumeration T>
    static constexpr int32_t GetLenght() {
        CheckList<T>();
        return static_cast<int32_t>(EnumInfo<T>::constants.size());
    }

    // The constant's display text when it has one, else its name: ProductType::NailPolish gives
    // "Nail Polish", LevelOrderColorType::Green gives "Green". Values equal to several constants take
    // the first one listed. A value that matches no declared constant is a caller error; it gives its
    // number as decimal text ("42") rather than failing.
    template <Enumeration T>
    static std::string ToDescription(T value) {
        CheckList<T>();
        for (const auto& constant : EnumInfo<T>::constants) {
            if (constant.value == value) return std::string(constant.description.value_or(constant.name));
        }
        return std::to_string(Underlying(value));
    }

    // The constant whose name is exactly `name` (case-sensitive, display texts do not count); empty
    // when the enumeration declares no such name. Level files name colours and kinds this way.
    template <Enumeration T>
    static constexpr std::optional<T> Parse(std::string_view name) {
        CheckList<T>();
        for (const auto& constant : EnumInfo<T>::constants) {
            if (constant.name == name) return constant.value;
        }
        return std::nullopt;
    }

    // The short money text: "$", the amount in the pattern "0.0" (at least one integer digit,
    // exactly one decimal, no thousands separators), then the range's suffix:
    //   m < 1000          -> m            ("$999.0", "$-50.0")
    //   1000 <= m < 10^6  -> m / 1000     "k"   ("$1.5k")
    //   10^6 <= m < 10^9  -> m / 10^6     "Mn"  ("$2.5Mn")
    //   10^9 <= m         -> m / 10^9     "Bl"  ("$3.2Bl"; amounts of 10^12 and more stay in
    //                                            billions: 10^12 gives "$1000.0Bl")
    // The range is chosen before rounding, so 999.96 gives "$1000.0" and 999,999 gives "$1000.0k".
    // The bounds are 32-bit floats compared with the amount (10^12 is 999,999,995,904).
    // The number is the amount to 7 significant digits (what a 32-bit float holds), rounded to one
    // decimal with halves away from zero: 1,250 gives "$1.3k", 2,350 gives "$2.4k".
    // Always a '.' whatever the locale. An amount that rounds to zero shows no minus sign ("$0.0").
    // Not a number gives "$0.0"; an infinite amount reads as the largest finite float of its sign.
    static std::string ToMoney(float money);

private:
    template <Enumeration T>
    static constexpr void CheckList() {
        static_assert(enum_extension_detail::IsWellFormed<T>(),
                      "EnumInfo<T>::constants must list at least one constant, each with its own name");
    }

    template <Enumeration T>
    static constexpr std::underlying_type_t<T> Underlying(T value) {
        return static_cast<std::underlying_type_t<T>>(value);
    }
};
