#include "game/persistence/GameData.h"

#include <limits>
#include <nlohmann/json.hpp>

nlohmann::ordered_json ToJson(const GameData& data) {
    nlohmann::ordered_json json;
    json["playerData"] = nlohmann::ordered_json::object();
    json["purchasedProductsIndex"] = data.purchasedProductsIndex;
    return json;
}

std::optional<GameData> FromJson(const nlohmann::json& json, const GameData& defaults, std::string& problem) {
    if (!json.is_object()) {
        problem = "is not a JSON object";
        return std::nullopt;
    }
    GameData data = defaults;
    if (const auto player = json.find("playerData"); player != json.end() && !player->is_object()) {
        problem = "has a \"playerData\" that is not an object";
        return std::nullopt;
    }
    if (const auto list = json.find("purchasedProductsIndex"); list != json.end()) {
        if (!list->is_array()) {
            problem = "has a \"purchasedProductsIndex\" that is not a list";
            return std::nullopt;
        }
        data.purchasedProductsIndex.clear();
        for (const auto& entry : *list) {
            // Large unsigned numbers would wrap when read as signed: test them as unsigned first.
            const bool tooLarge =
                entry.is_number_unsigned() &&
                entry.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
            if (!entry.is_number_integer() || tooLarge ||
                entry.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                entry.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
                problem = "has a \"purchasedProductsIndex\" that is not a list of integers";
                return std::nullopt;
            }
            data.purchasedProductsIndex.push_back(static_cast<int32_t>(entry.get<int64_t>()));
        }
    }
    return data;
}
