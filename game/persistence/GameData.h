#pragma once
// The structured record kept in the game data file: which product-group tabs are unlocked.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

// Reserved for the player's own data; written as an empty object.
struct PlayerData {
    bool operator==(const PlayerData&) const = default;
};

struct GameData {
    PlayerData playerData;
    // Positions among their siblings of the unlocked tab buttons, in the order they were recorded.
    std::vector<int32_t> purchasedProductsIndex;

    bool operator==(const GameData&) const = default;
};

// JSON form: {"playerData": {}, "purchasedProductsIndex": [0, 2]}.
nlohmann::ordered_json ToJson(const GameData& data);
// A missing member takes its value from `defaults`; a member of the wrong kind makes the whole text
// unusable (empty result, `problem` says why).
std::optional<GameData> FromJson(const nlohmann::json& json, const GameData& defaults, std::string& problem);
