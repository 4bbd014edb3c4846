/*
 * Turns the game data record into JSON and back, testing each member before it is taken. Reading
 * starts from a copy of the defaults and overwrites what the text supplies: first the tabs, whose
 * damage rejects the whole text with a reason in `problem`, then the styles, whose damage is only
 * logged. Numbers are checked against the 32-bit range before they are narrowed, so the casts lose
 * nothing.
 */
#include "game/persistence/GameData.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace {
// Large unsigned numbers would wrap when read as signed: test them as unsigned first.
bool IsInt32(const nlohmann::json& entry) {
    // A number written as 3.0 parses as floating point and is refused, although its value is
    // whole.
    if (!entry.is_number_integer()) return false;
    // For example, 18446744073709551615 read as int64_t would become -1 and pass the signed test
    // below.
    if (entry.is_number_unsigned())
        return entry.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    const int64_t value = entry.get<int64_t>();
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// A style number: a whole number from 0 up.
bool IsStyleNumber(const nlohmann::json& entry) {
    return IsInt32(entry) && entry.get<int64_t>() >= 0;
}

void ReadStyles(const nlohmann::json& json, GameData& data) {
    if (const auto owned = json.find("ownedBoxStyles"); owned != json.end()) {
        // Cleared before the kind is known, so a member that is not a list leaves the styles empty
        // instead of keeping the defaults. A list of 3, -1 and 5 gives 3 and 5.
        data.ownedBoxStyles.clear();
        if (!owned->is_array()) {
            Log::Warning(
                "GameData.json: \"ownedBoxStyles\" is not a list; the box styles bought are taken "
                "from the preferences");
        } else {
            bool dropped = false;
            for (const auto& entry : *owned) {
                if (IsStyleNumber(entry))
                    data.ownedBoxStyles.push_back(static_cast<int32_t>(entry.get<int64_t>()));
                else
                    dropped = true;
            }
            if (dropped)
                Log::Warning(
                    "GameData.json: \"ownedBoxStyles\" holds entries that are not style numbers; "
                    "they are left out");
        }
    }
    if (const auto style = json.find("boxStyle"); style != json.end()) {
        if (IsStyleNumber(*style)) {
            data.boxStyle = static_cast<int32_t>(style->get<int64_t>());
        } else {
            Log::Warning("GameData.json: \"boxStyle\" is not a style number; the box is plain");
            data.boxStyle = 0;
        }
    }
}
}  // namespace

nlohmann::ordered_json ToJson(const GameData& data) {
    nlohmann::ordered_json json;
    json["playerData"] = nlohmann::ordered_json::object();
    json["purchasedProductsIndex"] = data.purchasedProductsIndex;
    json["ownedBoxStyles"] = data.ownedBoxStyles;
    json["boxStyle"] = data.boxStyle;
    return json;
}

std::optional<GameData> FromJson(const nlohmann::json& json, const GameData& defaults, std::string& problem) {
    if (!json.is_object()) {
        problem = "is not a JSON object";
        return std::nullopt;
    }
    // A failed return below drops this copy, so the caller never receives a half-read record.
    GameData data = defaults;
    // Tested for its kind only: nothing inside the object is read, and the next write puts an
    // empty object in its place.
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
            if (!IsInt32(entry)) {
                problem = "has a \"purchasedProductsIndex\" that is not a list of integers";
                return std::nullopt;
            }
            data.purchasedProductsIndex.push_back(static_cast<int32_t>(entry.get<int64_t>()));
        }
    }
    ReadStyles(json, data);
    return data;
}
