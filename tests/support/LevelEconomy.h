#pragma once
// What the shipped levels pay and which locked groups they need, from the level files and the
// catalog's prices: the arithmetic a player's balance follows.
#include <set>
#include <string>

#include "content/Catalogs.h"
#include "content/MainSceneParts.h"
#include "game/frame/LevelScriptable.h"
#include "platform/assets/Assets.h"

namespace economy {
inline int LevelCount() { return static_cast<int>(Assets::LoadAll<LevelScriptable>("Levels").size()); }

inline std::shared_ptr<const LevelScriptable> Level(int asset) {
    return Assets::Load<LevelScriptable>("Levels/Level " + std::to_string(asset));
}

inline float Payout(int asset) {
    float sum = 0.0f;
    for (const LevelOrders& order : Level(asset)->LevelOrders()) {
        sum += static_cast<float>(order.orderCount) * Catalogs::PriceOf(order.productType);
    }
    return sum;
}

// Price of the tab of that kind (0 for a free one).
inline float TabPrice(ProductType kind) {
    int index = 0;
    for (ProductType tabKind : MainScene::GROUP_ORDER) {
        if (tabKind == kind) return MainScene::TAB_PRICES[index];
        ++index;
    }
    return 0.0f;
}

inline std::set<ProductType> KindsOf(int asset) {
    std::set<ProductType> kinds;
    for (const LevelOrders& order : Level(asset)->LevelOrders()) kinds.insert(order.productType);
    return kinds;
}
}  // namespace economy
