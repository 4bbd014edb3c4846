/*
 * Gives the whole amount a money counter shows at each point of its count, for gains and losses
 * alike.
 */
#include "game/screen/MoneyCount.h"

#include <algorithm>
#include <cmath>

float MoneyCount::ShownAmount(float from, float to, float value) {
    if (value == to) return to;
    // From 20.75 down to 18.5 the bounds are 19 and 20, so a running 20.6, which rounds to 21,
    // shows 20.
    const float lowest = std::ceil(std::min(from, to));
    const float highest = std::floor(std::max(from, to));
    if (lowest > highest) return to;
    return std::clamp(std::round(value), lowest, highest);
}
