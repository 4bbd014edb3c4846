#pragma once
// A level data asset: the template of the level's scene content and the level's orders.
// Stored as "assets/Levels/Level N.json":
//     {"levelPrefab": "Level Content",
//      "levelOrders": [{"colorType": "Orange", "productType": "NailPolish", "orderCount": 3}]}
// "levelPrefab" may be null (a level without content); colours and kinds are constant names.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/frame/LevelOrders.h"
#include "platform/assets/ObjectTemplate.h"

class LevelScriptable {
public:
    ObjectTemplate levelPrefab;
    std::vector<::LevelOrders> levelOrders;

    const std::vector<::LevelOrders>& LevelOrders() const { return levelOrders; }

    // Loader for the asset database; `problem` says what is wrong when the result is empty.
    static std::optional<LevelScriptable> FromJson(const nlohmann::json& json, std::string& problem);
};
