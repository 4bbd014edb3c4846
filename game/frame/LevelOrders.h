#pragma once
#include <cstdint>

#include "game/util/EnumController.h"

// One order of a level: so many products of one kind in one colour.
struct LevelOrders {
    LevelOrderColorType colorType = LevelOrderColorType::Blue;
    ProductType productType = ProductType::HeadPhone;
    int32_t orderCount = 0;

    bool operator==(const LevelOrders&) const = default;
};
