#pragma once
// The structured record kept in the game data file: which product-group tabs are unlocked, and the
// box and tape styles bought on the win panel with the one the box wears.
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
    // Numbers of the box styles bought, in the order they were bought. The plain box (0) is owned
    // without being listed.
    std::vector<int32_t> ownedBoxStyles;
    // The style the box wears; the plain box when absent.
    int32_t boxStyle = 0;

    bool operator==(const GameData&) const = default;
};

// JSON form: {"playerData": {}, "purchasedProductsIndex": [0, 2], "ownedBoxStyles": [3],
// "boxStyle": 3}.
nlohmann::ordered_json ToJson(const GameData& data);
// A missing member takes its value from `defaults`; a member of the wrong kind makes the whole text
// unusable (empty result, `problem` says why). The style members are the exception: they only dress
// the box, so a damaged one costs no tab. A "boxStyle" that is not a style number gives the plain
// box, entries of "ownedBoxStyles" that are not style numbers are dropped (the preference store
// keeps every style bought), each with a warning.
std::optional<GameData> FromJson(const nlohmann::json& json, const GameData& defaults, std::string& problem);
