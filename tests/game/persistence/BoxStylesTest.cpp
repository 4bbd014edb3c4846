// The box style members of the game data file, and which styles are owned and worn.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/persistence/BoxStyles.h"
#include "game/persistence/GameData.h"
#include "game/persistence/PrefManager.h"
#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

namespace {
// Uses a default GameData as the fallback and leaves the reason in problem when the result is
// empty. The text must be valid JSON, since parse throws otherwise; only its members may be wrong.
std::optional<GameData> Parse(const char* text, std::string& problem) {
    return FromJson(nlohmann::json::parse(text), GameData{}, problem);
}
}  // namespace

// The two style members are judged separately, so damage to one leaves the other as read. In the
// list only the bad entries are dropped: [2, "x", -3, 5] becomes {2, 5}. 4294967298 is 2^32 + 2
// and would turn into the owned style 2 if cut to 32 bits, so it has to be refused before
// narrowing. A style of 2 with nothing owned is kept here, because ownership is checked later by
// BoxStyles::Worn.
TEST(BoxStyleMembers, ReadFromTheFileAndDamagedOnesGiveThePlainBox) {
    const struct {
        const char* text;
        std::vector<int32_t> owned;
        int32_t style;
        bool warned;
    } cases[] = {
        // A file from before the styles: the plain box, nothing owned, no warning.
        {R"({"playerData": {}, "purchasedProductsIndex": [0, 1]})", {}, 0, false},
        {R"({"purchasedProductsIndex": [0], "ownedBoxStyles": [2, 4], "boxStyle": 4})", {2, 4}, 4, false},
        {R"({"purchasedProductsIndex": [0], "ownedBoxStyles": [2], "boxStyle": "4"})", {2}, 0, true},
        {R"({"purchasedProductsIndex": [0], "ownedBoxStyles": [2], "boxStyle": -1})", {2}, 0, true},
        {R"({"purchasedProductsIndex": [0], "ownedBoxStyles": [2], "boxStyle": 2.5})", {2}, 0, true},
        {R"({"purchasedProductsIndex": [0], "ownedBoxStyles": [2], "boxStyle": 4294967298})", {2}, 0, true},
        {R"({"purchasedProductsIndex": [0], "ownedBoxStyles": "2", "boxStyle": 2})", {}, 2, true},
        {R"({"purchasedProductsIndex": [0], "ownedBoxStyles": [2, "x", -3, 5], "boxStyle": 5})",
         {2, 5},
         5,
         true},
    };
    for (const auto& c : cases) {
        // Keeps a warning of one row from satisfying the next.
        Log::Clear();
        std::string problem;
        const std::optional<GameData> data = Parse(c.text, problem);
        ASSERT_TRUE(data.has_value()) << c.text << ": " << problem;
        // A damaged style member costs no tab.
        EXPECT_FALSE(data->purchasedProductsIndex.empty()) << c.text;
        EXPECT_EQ(data->ownedBoxStyles, c.owned) << c.text;
        EXPECT_EQ(data->boxStyle, c.style) << c.text;
        EXPECT_EQ(Log::Contains(LogLevel::Warning, "GameData.json"), c.warned) << c.text;
    }
}

TEST(BoxStyleMembers, WrittenAfterTheTabsAndReadBackTheSame) {
    GameData data;
    data.purchasedProductsIndex = {0, 1, 2};
    data.ownedBoxStyles = {3, 1};
    data.boxStyle = 1;
    // ordered_json keeps the members in the order they were added. A plain nlohmann::json sorts
    // its keys and would put boxStyle first, whatever ToJson did.
    const nlohmann::ordered_json json = ToJson(data);
    std::vector<std::string> members;
    for (const auto& [key, value] : json.items()) members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"playerData", "purchasedProductsIndex", "ownedBoxStyles",
                                                 "boxStyle"}));
    std::string problem;
    // The owned list is deliberately unsorted, {3, 1}, so equality also shows that its order
    // survives. An empty result would compare unequal and fail here too.
    EXPECT_EQ(FromJson(nlohmann::json::parse(json.dump()), GameData{}, problem), data);
}

// Ownership is the union of the game data and the preference store: 2 comes from the first, 5 from
// the second. A recorded style that is not owned (3), or lies outside 0 to COUNT - 1 (6 and -1),
// is worn as 0.
TEST(BoxStyles, OwnedInEitherRecordWornOnlyWhenKnownAndOwned) {
    // Has to exist before the style is marked as owned, so that the store writes into the
    // temporary folder.
    storagetest::TempDataFolder folder;
    PrefManager::SetBoxStyleOwned(5);  // bought, the file not yet written
    GameData data;
    data.ownedBoxStyles = {2};
    constexpr int32_t COUNT = 6;
    const struct {
        int32_t recorded;
        int32_t worn;
    } cases[] = {{0, 0}, {2, 2}, {5, 5}, {3, 0}, {6, 0}, {-1, 0}};
    for (const auto& c : cases) {
        data.boxStyle = c.recorded;
        EXPECT_EQ(BoxStyles::Worn(data, COUNT), c.worn) << c.recorded;
    }
    EXPECT_TRUE(BoxStyles::Owns(data, BoxStyles::PLAIN));
    EXPECT_TRUE(BoxStyles::Owns(data, 2));
    EXPECT_TRUE(BoxStyles::Owns(data, 5));
    EXPECT_FALSE(BoxStyles::Owns(data, 3));
}
