#pragma once
// A level data asset: the template of the level's scene content and the level's orders.
// Stored as "assets/Levels/Level N.json":
//     {"levelPrefab": "Level Content",
//      "levelOrders": [{"colorType": "Orange", "productType": "NailPolish", "orderCount": 3}]}
// "levelPrefab" may be null (a level without content); colours and kinds are constant names.
// A level must be one that can be finished: at least one order, each of at least one product, and
// no more products in all than fit in the gift box. A file that breaks this is rejected like a file
// that is not JSON, so the loader counts it as missing and names it in its warning.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/frame/LevelOrders.h"
#include "platform/assets/ObjectTemplate.h"

class LevelScriptable {
public:
    // The most products a level may order in all (the shipped levels order at most 7): eight lie in
    // the gift box side by side and a few more on top of them; a level of more could never be packed.
    static constexpr int32_t MAX_PRODUCT_COUNT = 12;

    ObjectTemplate levelPrefab;
    std::vector<::LevelOrders> levelOrders;

    const std::vector<::LevelOrders>& LevelOrders() const { return levelOrders; }

    // Loader for the asset database; `problem` says what is wrong when the result is empty.
    static std::optional<LevelScriptable> FromJson(const nlohmann::json& json, std::string& problem);
};
