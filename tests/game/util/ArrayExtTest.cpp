/*
 * Pins down the ArrayExt helpers: linear remapping with clamping, random draws, searching by
 * predicate and taking the front element. Tests that draw seed the shared generator first, so
 * their results repeat from run to run. A search without a match gives the empty value in every
 * build, whereas drawing or removing from an empty collection dies on an assertion unless NDEBUG
 * is defined.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "game/util/ArrayExt.h"
#include "platform/core/Random.h"

namespace {

// The fields follow the argument order of Remap, with the result last, so a row reads like a call.
struct RemapCase {
    float value, inputMin, inputMax, outputMin, outputMax;
    float expected;
};

TEST(ArrayExt, RemapMapsLinearlyAndClampsToTheOutputRange) {
    // The value's fraction of the input range is applied to the output range. For 7.5 in 10..0 it
    // is (7.5 - 10) / (0 - 10) = 0.25, giving 25 in 0..100; for 2.5 in 0..10 it is also 0.25,
    // giving 0.75 in 1..0. An empty input range has no fraction and yields outputMin, even for a
    // value above it.
    const RemapCase cases[] = {
        {5.0f, 0.0f, 10.0f, 100.0f, 200.0f, 150.0f},   // middle
        {-3.0f, 0.0f, 10.0f, 100.0f, 200.0f, 100.0f},  // below the input range
        {15.0f, 0.0f, 10.0f, 100.0f, 200.0f, 200.0f},  // above the input range
        {0.0f, 0.0f, 10.0f, 100.0f, 200.0f, 100.0f},   // input ends
        {10.0f, 0.0f, 10.0f, 100.0f, 200.0f, 200.0f},
        {7.0f, 4.0f, 4.0f, 100.0f, 200.0f, 100.0f},  // empty input range
        {4.0f, 4.0f, 4.0f, 100.0f, 200.0f, 100.0f},
        {2.5f, 0.0f, 10.0f, 1.0f, 0.0f, 0.75f},  // reversed output range
        {12.0f, 0.0f, 10.0f, 1.0f, 0.0f, 0.0f},
        {7.5f, 10.0f, 0.0f, 0.0f, 100.0f, 25.0f},    // reversed input range
        {-1.0f, -2.0f, 2.0f, -10.0f, 10.0f, -5.0f},  // negative ranges
    };
    for (const RemapCase& c : cases) {
        EXPECT_FLOAT_EQ(ArrayExt::Remap(c.value, c.inputMin, c.inputMax, c.outputMin, c.outputMax),
                        c.expected)
            << "Remap(" << c.value << ", " << c.inputMin << ", " << c.inputMax << ", " << c.outputMin << ", "
            << c.outputMax << ")";
    }
}

// Index 0 is the only valid draw here, so repeated draws would expose an index that can run past
// the end.
TEST(ArrayExt, RandomAtOverOneElementAlwaysReturnsIt) {
    Random::InitState(3u);
    const std::vector<std::string> list{"only"};
    const std::array<int, 1> array{42};
    for (int draw = 0; draw < 200; ++draw) {
        EXPECT_EQ(ArrayExt::RandomAt(list), "only");
        EXPECT_EQ(ArrayExt::RandomAt(array), 42);
    }
}

// Counts how often each of the values 0..N-1 (stored at their own index) is drawn.
template <typename Collection>
std::vector<int> DrawCounts(const Collection& collection, std::size_t size, int draws) {
    // Because each value equals its index, counting values counts indices. The size is passed in
    // since a plain array has no size().
    std::vector<int> counts(size, 0);
    for (int draw = 0; draw < draws; ++draw) {
        const int value = ArrayExt::RandomAt(collection);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, static_cast<int>(size));
        // EXPECT does not leave the function, so this guard keeps a bad value from writing outside
        // counts.
        if (value >= 0 && value < static_cast<int>(size)) ++counts[static_cast<std::size_t>(value)];
    }
    return counts;
}

// Needs a non-empty counts, as its size is the divisor.
void ExpectEvenSpread(const std::vector<int>& counts, int draws, const char* collectionKind) {
    // 5000 draws over 5 indices: 1000 expected each, standard deviation about 28; the band below
    // fails only for a biased draw (a missed index, an index drawn twice as often).
    const int expected = draws / static_cast<int>(counts.size());
    for (std::size_t index = 0; index < counts.size(); ++index) {
        // Multiplies before dividing, since 8 / 10 alone is 0 in integers. With 1000 expected,
        // counts from 801 to 1199 pass.
        EXPECT_GT(counts[index], expected * 8 / 10) << collectionKind << " index " << index;
        EXPECT_LT(counts[index], expected * 12 / 10) << collectionKind << " index " << index;
    }
}

TEST(ArrayExt, RandomAtDrawsEveryIndexOfEachCollectionKindEvenly) {
    constexpr int DRAWS = 5000;
    Random::InitState(20240611u);

    const std::vector<int> list{0, 1, 2, 3, 4};
    const std::array<int, 5> array{0, 1, 2, 3, 4};
    const int plain[5] = {0, 1, 2, 3, 4};
    std::vector<int> backing{0, 1, 2, 3, 4};
    // Only views the elements, so backing must outlive it and keep its storage.
    const std::span<int> span(backing);

    // The four runs continue one random sequence from a single seed; reordering them or changing
    // DRAWS changes the numbers each one gets.
    ExpectEvenSpread(DrawCounts(list, 5, DRAWS), DRAWS, "vector");
    ExpectEvenSpread(DrawCounts(array, 5, DRAWS), DRAWS, "array");
    ExpectEvenSpread(DrawCounts(plain, 5, DRAWS), DRAWS, "plain array");
    ExpectEvenSpread(DrawCounts(span, 5, DRAWS), DRAWS, "span");
}

TEST(ArrayExt, RandomAtRepeatsItsPicksForTheSameSeed) {
    const std::vector<int> list{10, 11, 12, 13, 14, 15, 16, 17};
    auto picks = [&list] {
        // Reseeding inside the lambda starts both calls from the same state; otherwise the second
        // would carry on where the first stopped.
        Random::InitState(99u);
        std::vector<int> result;
        for (int draw = 0; draw < 50; ++draw) result.push_back(ArrayExt::RandomAt(list));
        return result;
    };
    EXPECT_EQ(picks(), picks());
}

TEST(ArrayExt, FindReturnsTheFirstMatchInIndexOrder) {
    const std::vector<int> numbers{3, 8, 5, 12, 7};
    EXPECT_EQ(ArrayExt::Find(numbers, [](int n) { return n > 4; }), 8);
    // 8 is even but fails n > 8, so the search has to go on past it to 12.
    EXPECT_EQ(ArrayExt::Find(numbers, [](int n) { return n % 2 == 0 && n > 8; }), 12);
    EXPECT_EQ(ArrayExt::Find(numbers, [](int n) { return n == 3; }), 3);

    const std::array<std::string, 3> names{"Blue", "Green", "Greenish"};
    // Both "Green" and "Greenish" match; the lower index wins.
    EXPECT_EQ(ArrayExt::Find(names, [](const std::string& s) { return s.starts_with("Gree"); }), "Green");
}

TEST(ArrayExt, FindWithoutMatchGivesTheEmptyValue) {
    const std::vector<int> numbers{3, 8, 5};
    // The empty value is that of the element type: 0, an empty string or a null pointer. A caller
    // therefore cannot tell a stored 0 from no match.
    EXPECT_EQ(ArrayExt::Find(numbers, [](int n) { return n > 100; }), 0);

    const std::array<std::string, 2> names{"Blue", "Green"};
    EXPECT_EQ(ArrayExt::Find(names, [](const std::string& s) { return s == "Red"; }), "");

    int a = 1, b = 2;
    const std::vector<int*> pointers{&a, &b};
    EXPECT_EQ(ArrayExt::Find(pointers, [](int* p) { return *p == 3; }), nullptr);
    EXPECT_EQ(ArrayExt::Find(pointers, [](int* p) { return *p == 2; }), &b);

    const std::vector<int> empty;
    // The predicate accepts anything, so the 0 can only come from there being no elements.
    EXPECT_EQ(ArrayExt::Find(empty, [](int) { return true; }), 0);
}

TEST(ArrayExt, RemoveFirstTakesOnlyTheFrontElement) {
    std::vector<int> list{3, 1, 3, 2};
    EXPECT_EQ(ArrayExt::RemoveFirst(list), 3);
    // The second 3 stays: removal goes by position, not by value.
    EXPECT_EQ(list, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(ArrayExt::RemoveFirst(list), 1);
    EXPECT_EQ(ArrayExt::RemoveFirst(list), 3);
    EXPECT_EQ(ArrayExt::RemoveFirst(list), 2);
    EXPECT_TRUE(list.empty());
}

TEST(ArrayExt, RemoveFirstWorksForElementsThatEqualNothing) {
    // NaN is unequal to itself: removing "the first element equal to the front" by search would
    // remove nothing here.
    std::vector<float> list{std::numeric_limits<float>::quiet_NaN(), 1.0f};
    EXPECT_TRUE(std::isnan(ArrayExt::RemoveFirst(list)));
    EXPECT_EQ(list, (std::vector<float>{1.0f}));

    // Has no operator==, so the call below compiles only as long as RemoveFirst compares no
    // elements.
    struct NoEquality {
        int id = 0;
    };
    std::vector<NoEquality> items{{7}, {8}};
    EXPECT_EQ(ArrayExt::RemoveFirst(items).id, 7);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, 8);
}

// GoogleTest runs suites whose name ends in DeathTest before the others. EXPECT_DEATH executes its
// statement in a child process and matches the text against its error output, so the assertion
// messages are part of what is tested.
TEST(ArrayExtDeathTest, EmptyCollectionsAreCallerErrors) {
    std::vector<std::string> emptyList;
    const std::array<int, 0> emptyArray{};
#ifdef NDEBUG
    // Release builds carry on with the empty value.
    EXPECT_EQ(ArrayExt::RandomAt(emptyList), "");
    EXPECT_EQ(ArrayExt::RandomAt(emptyArray), 0);
    EXPECT_EQ(ArrayExt::RemoveFirst(emptyList), "");
    EXPECT_TRUE(emptyList.empty());
#else
    EXPECT_DEATH(ArrayExt::RandomAt(emptyList), "RandomAt needs at least one element");
    EXPECT_DEATH(ArrayExt::RandomAt(emptyArray), "RandomAt needs at least one element");
    EXPECT_DEATH(ArrayExt::RemoveFirst(emptyList), "RemoveFirst needs at least one element");
#endif
}

}  // namespace
