/*
 * Builds a level from its JSON and rejects one that could not be finished. FromJson checks the
 * template field first, then walks the orders, reading the two enum names through ReadEnum and
 * keeping a running total against the box's limit. The first failure fills `problem` and returns
 * empty, so a partly read level never gets out.
 */
#include "game/frame/LevelScriptable.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "game/util/EnumExtension.h"

namespace {
// Writes `out` only on success; on failure `problem` is already filled, so the caller just
// returns. The texts have no subject, leaving room for a name in front.
template <class T>
bool ReadEnum(const nlohmann::json& order, const char* field, T& out, std::string& problem) {
    const auto it = order.find(field);
    if (it == order.end() || !it->is_string()) {
        problem = std::string("has an order without a text field \"") + field + "\"";
        return false;
    }
    const std::optional<T> value = EnumExtension::Parse<T>(it->get<std::string>());
    if (!value) {
        problem = std::string("has an order whose \"") + field + "\" is the unknown name \"" +
                  it->get<std::string>() + "\"";
        return false;
    }
    out = *value;
    return true;
}
}  // namespace

std::optional<LevelScriptable> LevelScriptable::FromJson(const nlohmann::json& json, std::string& problem) {
    if (!json.is_object()) {
        problem = "is not a JSON object";
        return std::nullopt;
    }
    LevelScriptable level;
    const auto prefab = json.find("levelPrefab");
    if (prefab == json.end() || !(prefab->is_string() || prefab->is_null())) {
        problem = "lacks the field \"levelPrefab\" (a template name or null)";
        return std::nullopt;
    }
    // A null field passes the check above and leaves levelPrefab as default-constructed.
    if (prefab->is_string()) level.levelPrefab = ObjectTemplate(prefab->get<std::string>());

    const auto orders = json.find("levelOrders");
    if (orders == json.end() || !orders->is_array()) {
        problem = "lacks the list \"levelOrders\"";
        return std::nullopt;
    }
    if (orders->empty()) {
        problem = "has no orders, so the level could never be finished";
        return std::nullopt;
    }
    int64_t total = 0;  // wide, so that a huge count is reported instead of overflowing
    for (const nlohmann::json& entry : *orders) {
        if (!entry.is_object()) {
            problem = "has an entry in \"levelOrders\" that is not an object";
            return std::nullopt;
        }
        struct LevelOrders order;
        if (!ReadEnum(entry, "colorType", order.colorType, problem)) return std::nullopt;
        if (!ReadEnum(entry, "productType", order.productType, problem)) return std::nullopt;
        const auto count = entry.find("orderCount");
        // Signed and unsigned integers both pass, while 3.0 is stored as floating point and is
        // rejected like a missing count.
        if (count == entry.end() || !count->is_number_integer()) {
            problem = "has an order without a whole \"orderCount\"";
            return std::nullopt;
        }
        // Read unsigned when it is: a number above the signed range would turn negative as int64_t.
        const int64_t ordered =
            count->is_number_unsigned()
                ? static_cast<int64_t>(std::min<uint64_t>(count->get<uint64_t>(), MAX_PRODUCT_COUNT + 1))
                : count->get<int64_t>();
        // Zero and negative counts stop here, so an order can't lower the total and hide an excess
        // elsewhere.
        if (ordered < 1) {
            problem = "has an order whose \"orderCount\" is " + count->dump() +
                      ", below 1, so the level could never be finished";
            return std::nullopt;
        }
        // Counts are capped at 13, one past the limit, which is enough to fail the check below.
        // Orders of 5 and 7 reach 12 and pass; 5 and 8 reach 13 and are rejected.
        total += std::min<int64_t>(ordered, MAX_PRODUCT_COUNT + 1);  // can never overflow
        if (total > MAX_PRODUCT_COUNT) {
            problem = "orders more products than the box holds (more than " +
                      std::to_string(MAX_PRODUCT_COUNT) + " in all), so the level could never be finished";
            return std::nullopt;
        }
        // The cast loses nothing: the total has passed the limit, so this count lies in 1..12.
        order.orderCount = static_cast<int32_t>(ordered);
        level.levelOrders.push_back(order);
    }
    return level;
}
