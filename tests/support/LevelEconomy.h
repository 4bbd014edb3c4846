#pragma once
// What the shipped levels pay and which locked groups they need, from the level files and the
// catalog's prices: the arithmetic a player's balance follows.
#include <set>
#include <stdexcept>
#include <string>

#include "content/ProductKinds.h"
#include "game/frame/LevelScriptable.h"
#include "platform/assets/Assets.h"

namespace economy {
inline int LevelCount() {
    return static_cast<int>(Assets::LoadAll<LevelScriptable>("Levels").size());
}

// Throws when the level file is missing or refused, so that a test fails naming it instead of crashing.
inline std::shared_ptr<const LevelScriptable> Level(int asset) {
    auto level = Assets::Load<LevelScriptable>("Levels/Level " + std::to_string(asset));
    if (!level)
        throw std::runtime_error("the level asset \"Level " + std::to_string(asset) +
                                 "\" could not be loaded");
    return level;
}

inline float Payout(int asset) {
    float sum = 0.0f;
    for (const LevelOrders& order : Level(asset)->LevelOrders()) {
        sum += static_cast<float>(order.orderCount) * ProductKinds::Of(order.productType).price;
    }
    return sum;
}

inline std::set<ProductType> KindsOf(int asset) {
    std::set<ProductType> kinds;
    for (const LevelOrders& order : Level(asset)->LevelOrders()) kinds.insert(order.productType);
    return kinds;
}
}  // namespace economy
