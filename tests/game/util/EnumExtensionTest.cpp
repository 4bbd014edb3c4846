/*
 * Checks the helpers that turn money amounts and enumeration values into text, and names back into
 * values. The money tests share one pattern, a table of amounts and exact texts, and cover range
 * bounds, rounding, non-finite input and foreign locales. The enumeration tests read the constant
 * lists in EnumInfo, which supply names, display texts, counts and greatest values. Shelf is a
 * local enumeration with its own list, so cases the game's enumerations lack, such as negative
 * values and empty display texts, can be tried. The last test pins every listed name and number of
 * the game's enumerations.
 */
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/util/EnumController.h"
#include "game/util/EnumExtension.h"

namespace {
// An enumeration added the way later code adds one: constants listed out of numeric order, with a
// display text on some of them only.
enum class Shelf : int32_t { Top = 5, Bottom = -1, Middle = 2, Hidden = 9 };
}  // namespace

// The specialisation stands outside the unnamed namespace because a template can be specialised
// only from a namespace that encloses it. Shelf is still visible here, as its unnamed namespace
// belongs to the same file.
template <>
struct EnumInfo<Shelf> {
    // The list is constexpr so that it can be read at compile time, which the static_assert on
    // GetLastValue needs. An empty third argument, as on Middle, differs from leaving it out: the
    // first shows an empty text, the second shows the name.
    static constexpr std::array constants{
        MakeEnumConstant(Shelf::Top, "Top", "Top shelf"),
        MakeEnumConstant(Shelf::Bottom, "Bottom"),
        MakeEnumConstant(Shelf::Middle, "Middle", ""),
        MakeEnumConstant(Shelf::Hidden, "Hidden"),
    };
};

namespace {

struct MoneyCase {
    float amount;
    std::string_view text;
};

TEST(EnumExtension, ToMoneyFormatsEachRange) {
    // Floats near 10^12 lie 65,536 apart, so this is the closest amount below the bound. Divided
    // by 10^9 it is about 999.99993, which rounds to 1000.0.
    const float below1e12 = std::nextafter(1e12f, 0.0f);  // 999,999,930,368
    const MoneyCase cases[] = {
        {0.0f, "$0.0"},
        {999.0f, "$999.0"},
        {12.34f, "$12.3"},
        {999.9f, "$999.9"},
        {1000.0f, "$1.0k"},  // each bound takes the higher range
        {1500.0f, "$1.5k"},
        {1000000.0f, "$1.0Mn"},
        {2500000.0f, "$2.5Mn"},
        {1000000000.0f, "$1.0Bl"},
        {3200000000.0f, "$3.2Bl"},
        {below1e12, "$1000.0Bl"},
        {-50.0f, "$-50.0"},
        {-1234.5f, "$-1234.5"},  // negatives never reach the suffixed ranges
    };
    for (const MoneyCase& c : cases) {
        EXPECT_EQ(EnumExtension::ToMoney(c.amount), c.text) << "amount " << c.amount;
    }
}

TEST(EnumExtension, ToMoneyChoosesTheRangeBeforeRounding) {
    const MoneyCase cases[] = {
        {999.96f, "$1000.0"},
        {999999.0f, "$1000.0k"},
        {std::nextafter(1000.0f, 0.0f), "$1000.0"},
        {std::nextafter(1000000.0f, 0.0f), "$1000.0k"},      // 999,999.94
        {std::nextafter(1000000000.0f, 0.0f), "$1000.0Mn"},  // 999,999,940
        {99.96f, "$100.0"},
        {9.96f, "$10.0"},
    };
    for (const MoneyCase& c : cases) {
        EXPECT_EQ(EnumExtension::ToMoney(c.amount), c.text) << "amount " << c.amount;
    }
}

// Rounding the stored binary value would turn 0.35f into 0.3 and 2350 into 2.3k, since both are
// held slightly below the half. The expected texts follow from cutting to seven significant digits
// first: 2.3499999 becomes 2.350000, and its half then rounds away from zero to 2.4.
TEST(EnumExtension, ToMoneyRoundsDecimalHalvesAwayFromZero) {
    const MoneyCase cases[] = {
        {0.05f, "$0.1"},    {0.04f, "$0.0"},    {0.25f, "$0.3"},  // exact half in binary too
        {0.35f, "$0.4"},                                          // stored as 0.3499999
        {1250.0f, "$1.3k"}, {2350.0f, "$2.4k"},                   // 2350 / 1000 is stored as 2.3499999
        {2340.0f, "$2.3k"}, {-2.25f, "$-2.3"},  {1e-30f, "$0.0"},
    };
    for (const MoneyCase& c : cases) {
        EXPECT_EQ(EnumExtension::ToMoney(c.amount), c.text) << "amount " << c.amount;
    }
}

// Infinity gives the same text as the greatest float, and NaN of either sign gives zero. Only
// seven significant digits are kept and the rest are zeros: 3.4028236e29 shows as 3402824 followed
// by zeros. Negative infinity is not divided by 10^9, so it starts from 3.40282347e38 and shows
// 3402823 instead.
TEST(EnumExtension, ToMoneyOfHugeAndNonFiniteAmounts) {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const MoneyCase cases[] = {
        // No suffix exists past billions: the amount keeps counting in them.
        {1e12f, "$1000.0Bl"},
        {5e15f, "$5000000.0Bl"},
        // FLT_MAX / 10^9 is 3.4028236e29 as a float.
        {std::numeric_limits<float>::max(), "$340282400000000000000000000000.0Bl"},
        {infinity, "$340282400000000000000000000000.0Bl"},
        {-infinity, "$-340282300000000000000000000000000000000.0"},
        {std::numeric_limits<float>::quiet_NaN(), "$0.0"},
        {-std::numeric_limits<float>::quiet_NaN(), "$0.0"},
        {-0.0f, "$0.0"},
        {-0.04f, "$0.0"},  // rounds to zero: no minus sign
    };
    for (const MoneyCase& c : cases) {
        EXPECT_EQ(EnumExtension::ToMoney(c.amount), c.text) << "amount " << c.amount;
    }
}

// A C++ locale whose decimal separator is a comma and which groups thousands.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character's numeric value, 3, is the group size, not the digit '3'. The last size
    // repeats, so a stream using this locale writes 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(EnumExtension, ToMoneyIgnoresTheGlobalLocale) {
    // The locale takes ownership of the new facet and deletes it with the last locale that uses
    // it, so there is no delete here. The former global locale is kept to be put back.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string cppLocaleText = EnumExtension::ToMoney(1234.5f);
    const std::string cppLocaleSmall = EnumExtension::ToMoney(999.0f);
    // Both texts are made before this line and compared after it, so a failing check can't leave
    // the comma locale set for later tests.
    std::locale::global(previous);
    EXPECT_EQ(cppLocaleText, "$1.2k");
    EXPECT_EQ(cppLocaleSmall, "$999.0");
}

// Runs only where the machine has a C locale with a decimal comma.
TEST(EnumExtension, ToMoneyIgnoresTheCLibraryLocale) {
    // Called with a null name, setlocale only reports the current setting. The result is copied
    // into a string because a later setlocale call may overwrite the buffer it points to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
        // A successful call already switches the locale, so nothing more needs setting after the
        // break. A failed call changes nothing, which is why the skip below has nothing to
        // restore.
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            comma = name;
            break;
        }
    }
    if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
    const std::string cLocaleText = EnumExtension::ToMoney(2500000.0f);
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(cLocaleText, "$2.5Mn") << "under " << comma;
}

// HeadPhone and NailPolish have display texts that differ from their names. EarnedMoney and Idle2
// come back as plain names, with no spaces put in.
TEST(EnumExtension, ToDescriptionGivesTheDisplayTextElseTheName) {
    const std::pair<ProductType, std::string_view> products[] = {
        {ProductType::HeadPhone, "Headphone"}, {ProductType::NailPolish, "Nail Polish"},
        {ProductType::Lipstick, "Lipstick"},   {ProductType::Necklace, "Necklace"},
        {ProductType::Phone, "Phone"},         {ProductType::Ring, "Ring"},
        {ProductType::Notebook, "Notebook"},   {ProductType::Laptop, "Laptop"},
        {ProductType::Cream, "Cream"},
    };
    for (const auto& [kind, text] : products) {
        EXPECT_EQ(EnumExtension::ToDescription(kind), text);
    }

    EXPECT_EQ(EnumExtension::ToDescription(LevelOrderColorType::Green), "Green");
    EXPECT_EQ(EnumExtension::ToDescription(LevelOrderColorType::Yellow), "Yellow");
    EXPECT_EQ(EnumExtension::ToDescription(ParticleType::EarnedMoney), "EarnedMoney");
    EXPECT_EQ(EnumExtension::ToDescription(UpgradeType::FireRate), "FireRate");
    EXPECT_EQ(EnumExtension::ToDescription(AnimationType::Idle2), "Idle2");
    EXPECT_EQ(EnumExtension::ToDescription(PoolType::Default), "Default");

    EXPECT_EQ(EnumExtension::ToDescription(Shelf::Top), "Top shelf");
    EXPECT_EQ(EnumExtension::ToDescription(Shelf::Bottom), "Bottom");
    EXPECT_EQ(EnumExtension::ToDescription(Shelf::Middle), "");  // an empty display text is still one
}

// The casts are well defined because these enumerations have int32_t as a fixed underlying type,
// so each value of that type is allowed, listed or not.
TEST(EnumExtension, ToDescriptionOfAnUndeclaredValueGivesItsNumber) {
    EXPECT_EQ(EnumExtension::ToDescription(static_cast<ProductType>(42)), "42");
    EXPECT_EQ(EnumExtension::ToDescription(static_cast<LevelOrderColorType>(-1)), "-1");
}

TEST(EnumExtension, GetLenghtAndGetLastValue) {
    EXPECT_EQ(EnumExtension::GetLenght<ProductType>(), 9);
    EXPECT_EQ(EnumExtension::GetLastValue<ProductType>(), ProductType::Cream);
    EXPECT_EQ(EnumExtension::GetLenght<LevelOrderColorType>(), 4);
    EXPECT_EQ(EnumExtension::GetLastValue<LevelOrderColorType>(), LevelOrderColorType::Yellow);
    EXPECT_EQ(EnumExtension::GetLenght<ParticleType>(), 4);
    EXPECT_EQ(EnumExtension::GetLastValue<ParticleType>(), ParticleType::EarnedMoney);
    EXPECT_EQ(EnumExtension::GetLenght<UpgradeType>(), 3);
    EXPECT_EQ(EnumExtension::GetLastValue<UpgradeType>(), UpgradeType::Income);
    EXPECT_EQ(EnumExtension::GetLenght<AnimationType>(), 7);
    EXPECT_EQ(EnumExtension::GetLastValue<AnimationType>(), AnimationType::Dance2);
    EXPECT_EQ(EnumExtension::GetLenght<PoolType>(), 1);
    EXPECT_EQ(EnumExtension::GetLastValue<PoolType>(), PoolType::Default);

    // The greatest value, not the last one listed.
    EXPECT_EQ(EnumExtension::GetLenght<Shelf>(), 4);
    EXPECT_EQ(EnumExtension::GetLastValue<Shelf>(), Shelf::Hidden);
    static_assert(EnumExtension::GetLastValue<Shelf>() == Shelf::Hidden);
}

// The match is on the whole name and respects case. Trailing spaces, display texts, numbers and
// empty input all give nullopt, so a caller has to handle the empty result before using the value.
TEST(EnumExtension, ParseFindsConstantsByTheirExactName) {
    EXPECT_EQ(EnumExtension::Parse<LevelOrderColorType>("Orange"), LevelOrderColorType::Orange);
    EXPECT_EQ(EnumExtension::Parse<LevelOrderColorType>("Blue"), LevelOrderColorType::Blue);
    EXPECT_EQ(EnumExtension::Parse<ProductType>("NailPolish"), ProductType::NailPolish);
    EXPECT_EQ(EnumExtension::Parse<ProductType>("HeadPhone"), ProductType::HeadPhone);
    EXPECT_EQ(EnumExtension::Parse<Shelf>("Bottom"), Shelf::Bottom);

    EXPECT_EQ(EnumExtension::Parse<ProductType>("Nail Polish"), std::nullopt);  // a display text
    EXPECT_EQ(EnumExtension::Parse<ProductType>("Headphone"), std::nullopt);
    EXPECT_EQ(EnumExtension::Parse<LevelOrderColorType>("orange"), std::nullopt);
    EXPECT_EQ(EnumExtension::Parse<LevelOrderColorType>("Orange "), std::nullopt);
    EXPECT_EQ(EnumExtension::Parse<LevelOrderColorType>("Purple"), std::nullopt);
    EXPECT_EQ(EnumExtension::Parse<LevelOrderColorType>(""), std::nullopt);
    EXPECT_EQ(EnumExtension::Parse<LevelOrderColorType>("2"), std::nullopt);
}

// Level files and saved data carry these names and numbers; a typo in a constant list would make a
// level name a colour or kind that does not parse, or show under the wrong name.
template <Enumeration T>
void ExpectConstants(const std::vector<std::pair<std::string_view, int32_t>>& expected) {
    const auto& constants = EnumInfo<T>::constants;
    // The sizes must agree before the loop, which indexes both lists by the same position. A
    // failed ASSERT returns from this helper only, so the calling test goes on to its next list.
    ASSERT_EQ(constants.size(), expected.size());
    // Entries are compared by position, so changing the order of a constant list fails here even
    // when its names and values stay the same.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(constants[i].name, expected[i].first);
        EXPECT_EQ(static_cast<int32_t>(constants[i].value), expected[i].second) << expected[i].first;
    }
}

TEST(EnumExtension, ConstantListsMatchTheDeclaredNamesAndValues) {
    // ExpectConstants casts each value to int32_t. Fixing the underlying type at compile time
    // means that this cast can't cut off part of a wider value and still match.
    static_assert(std::is_same_v<std::underlying_type_t<ProductType>, int32_t>);
    static_assert(std::is_same_v<std::underlying_type_t<LevelOrderColorType>, int32_t>);
    static_assert(std::is_same_v<std::underlying_type_t<ParticleType>, int32_t>);
    static_assert(std::is_same_v<std::underlying_type_t<PoolType>, int32_t>);
    static_assert(std::is_same_v<std::underlying_type_t<UpgradeType>, int32_t>);
    static_assert(std::is_same_v<std::underlying_type_t<AnimationType>, int32_t>);

    ExpectConstants<ProductType>({{"HeadPhone", 0},
                                  {"NailPolish", 1},
                                  {"Lipstick", 2},
                                  {"Necklace", 3},
                                  {"Phone", 4},
                                  {"Ring", 5},
                                  {"Notebook", 6},
                                  {"Laptop", 7},
                                  {"Cream", 8}});
    ExpectConstants<LevelOrderColorType>({{"Blue", 0}, {"Green", 1}, {"Orange", 2}, {"Yellow", 3}});
    ExpectConstants<ParticleType>(
        {{"ObjectChoised", 0}, {"PacketClosed", 1}, {"ProductsOnTable", 2}, {"EarnedMoney", 3}});
    ExpectConstants<PoolType>({{"Default", 0}});
    ExpectConstants<UpgradeType>({{"FireRange", 0}, {"FireRate", 1}, {"Income", 2}});
    ExpectConstants<AnimationType>({{"Idle", 0},
                                    {"Running", 1},
                                    {"Idle2", 2},
                                    {"RunAndFire", 3},
                                    {"Die", 4},
                                    {"Dance1", 5},
                                    {"Dance2", 6}});
}

}  // namespace
