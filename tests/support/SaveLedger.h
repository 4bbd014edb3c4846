#pragma once
// The player's progress as the two save files hold it on disk, read as plain JSON (no game code that
// could repair it on the way), and the money those files say the player must have: the payouts of
// every level won less the prices of the tabs and box styles bought. A save whose money differs lost
// or doubled an event.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "content/BoxStyleRows.h"
#include "content/ProductKinds.h"
#include "tests/support/LevelEconomy.h"

namespace ledger {
struct SavedProgress {
    int level = 1;
    float money = 0.0f;
    // Tabs unlocked by the preference store's records, and by the game data file's list.
    std::set<int> storeTabs;
    std::set<int> dataFileTabs;
    // Box styles bought, by the same two records.
    std::set<int> storeStyles;
    std::set<int> dataFileStyles;
};

inline std::optional<nlohmann::json> ReadJson(const std::filesystem::path& path, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nlohmann::json::object();  // absent: a fresh start
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        problem = path.filename().string() + " is not a JSON object: " + text;
        return std::nullopt;
    }
    return json;
}

inline std::optional<SavedProgress> Read(const std::filesystem::path& folder, std::string& problem) {
    const auto prefs = ReadJson(folder / "preferences.json", problem);
    const auto data = ReadJson(folder / "GameData.json", problem);
    if (!prefs || !data) return std::nullopt;
    SavedProgress saved;
    const nlohmann::json ints = prefs->value("int", nlohmann::json::object());
    const nlohmann::json floats = prefs->value("float", nlohmann::json::object());
    saved.level = ints.value("LevelIndex", 1);
    saved.money = floats.value("PrefMoney", 0.0f);
    for (const auto& [key, value] : ints.items()) {
        if (key.starts_with("UnlockedTab") && value == 1) saved.storeTabs.insert(std::stoi(key.substr(11)));
        if (key.starts_with("OwnedBoxStyle") && value == 1)
            saved.storeStyles.insert(std::stoi(key.substr(13)));
    }
    for (const auto& style : data->value("ownedBoxStyles", nlohmann::json::array())) {
        saved.dataFileStyles.insert(style.get<int>());
    }
    for (const auto& position : data->value("purchasedProductsIndex", nlohmann::json::array())) {
        saved.dataFileTabs.insert(position.get<int>());
    }
    return saved;
}

// The money that the levels won and the tabs and box styles bought add up to.
inline double Balance(const SavedProgress& saved) {
    double balance = 0.0;
    const int assets = economy::LevelCount();
    for (int level = 1; level < saved.level; ++level) balance += economy::Payout((level - 1) % assets + 1);
    std::set<int> tabs = saved.storeTabs;
    tabs.insert(saved.dataFileTabs.begin(), saved.dataFileTabs.end());
    for (int tab : tabs) balance -= ProductKinds::ROWS[tab].tabPrice;
    std::set<int> styles = saved.storeStyles;
    styles.insert(saved.dataFileStyles.begin(), saved.dataFileStyles.end());
    for (int style : styles) {
        if (style >= 0 && style < static_cast<int>(BoxStyleRows::COUNT))
            balance -= BoxStyleRows::ROWS[style].price;
    }
    return balance;
}

// What is wrong with the saved progress, or an empty string.
inline std::string Check(const std::filesystem::path& folder) {
    std::string problem;
    const std::optional<SavedProgress> saved = Read(folder, problem);
    if (!saved) return problem;
    const std::string where = "at level " + std::to_string(saved->level) + ": ";
    for (int tab : saved->dataFileTabs) {
        // The game data file may lag behind the store, never run ahead of the money spent.
        const bool freeTab =
            tab >= 0 && tab < static_cast<int>(ProductKinds::COUNT) && ProductKinds::ROWS[tab].freeTab;
        if (!freeTab && !saved->storeTabs.contains(tab)) {
            return where + "the game data file lists tab " + std::to_string(tab) +
                   " that no purchase paid for";
        }
    }
    for (int style : saved->dataFileStyles) {
        if (!saved->storeStyles.contains(style)) {
            return where + "the game data file lists box style " + std::to_string(style) +
                   " that no purchase paid for";
        }
    }
    const double expected = Balance(*saved);
    if (std::abs(saved->money - expected) > 0.01) {
        return where + "the money is " + std::to_string(saved->money) +
               ", the levels won less the tabs and styles bought " + std::to_string(expected);
    }
    return {};
}
}  // namespace ledger
