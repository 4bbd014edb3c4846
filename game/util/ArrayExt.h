#pragma once
// Random picks and small list operations over the game's collections, and a clamped range remapping.
// Stateless; RandomAt draws from the engine's shared generator (platform/core/Random.h), so callers stay
// on the main thread, and a seeded run picks the same elements again.
// Kept for the game's fixed interface: the packing game calls none of it.
#include <cassert>
#include <concepts>
#include <functional>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

class ArrayExt {
public:
    // An element drawn uniformly from the collection: std::vector, std::array, std::span or a plain
    // array. Each index is equally likely.
    // Empty collection: a caller error. Debug builds stop on an assertion; release builds return a
    // value-initialised element (0, nullptr, an empty object).
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R> && std::default_initializable<std::ranges::range_value_t<R>>
    static std::ranges::range_value_t<R> RandomAt(const R& collection) {
        const auto count = std::ranges::size(collection);
        assert(count > 0 && "ArrayExt::RandomAt needs at least one element");
        if (count == 0) return std::ranges::range_value_t<R>{};
        const int index = Random::Range(0, static_cast<int>(count));
        return std::ranges::begin(collection)[index];
    }

    // The first element, in index order, for which `match` is true; a value-initialised element when
    // none matches (so a match that equals that value cannot be told from no match).
    template <std::ranges::input_range R, typename Match>
    requires std::predicate < Match&, const std::ranges::range_value_t<R>
    & > &&std::default_initializable<std::ranges::range_value_t<R>> static std::ranges::range_value_t<R> Find(
            const R& array, Match match) {
        for (const auto& element : array) {
            if (std::invoke(match, element)) return element;
        }
        return std::ranges::range_value_t<R>{};
    }

    // Takes the element at index 0 out of the list and returns it; the rest move up by one.
    // The element type needs no equality: it is the front element that goes, even when it equals
    // nothing (a NaN float).
    // Empty list: a caller error. Debug builds stop on an assertion; release builds leave the list as
    // it is and return a value-initialised element.
    template <std::default_initializable T, typename Allocator>
    static T RemoveFirst(std::vector<T, Allocator>& list) {
        assert(!list.empty() && "ArrayExt::RemoveFirst needs at least one element");
        if (list.empty()) return T{};
        T first = std::move(list.front());
        list.erase(list.begin());
        return first;
    }

    // Maps `value` from [inputMin, inputMax] onto [outputMin, outputMax], linearly. Values outside the
    // input range map to the ends of the output range, never beyond; a reversed output range works
    // (Remap(2.5, 0, 10, 1, 0) = 0.75). An empty input range (inputMin == inputMax) gives outputMin.
    static float Remap(float value, float inputMin, float inputMax, float outputMin, float outputMax);
};
