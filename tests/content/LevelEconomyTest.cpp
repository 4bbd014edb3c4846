// The shipped levels stay winnable: a player who starts fresh and plays them in order has earned the
// price of every locked group a level needs before reaching that level.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "tests/support/LevelEconomy.h"

TEST(LevelEconomy, EveryGroupALevelNeedsIsAffordableBeforeIt) {
    Assets::SetRoot(PACKLINE_ASSETS_DIR);
    ASSERT_EQ(economy::LevelCount(), 60);
    float earned = 0.0f;
    float spent = 0.0f;
    std::set<ProductType> unlocked;
    for (const ProductKind& row : ProductKinds::ROWS) {
        if (row.freeTab) unlocked.insert(row.type);
    }
    for (int asset = 1; asset <= economy::LevelCount(); ++asset) {
        for (ProductType kind : economy::KindsOf(asset)) {
            if (unlocked.insert(kind).second) spent += ProductKinds::Of(kind).tabPrice;
        }
        EXPECT_GE(earned, spent) << "Level " << asset << " needs groups the player cannot have bought yet";
        earned += economy::Payout(asset);
    }
    EXPECT_EQ(unlocked.size(), ProductKinds::COUNT) << "some group is never needed";
}

// A player may buy any locked tab they can pay for. Bought out of turn, a tab would take the money that
// the tab the next levels need is waiting for: so before every level the money a player who buys
// each tab when it is first needed has must be short of every locked tab but the next ones needed.
TEST(LevelEconomy, NoTabCanBeBoughtBeforeTheNextOneNeeded) {
    Assets::SetRoot(PACKLINE_ASSETS_DIR);
    const int count = economy::LevelCount();
    std::map<ProductType, int> firstNeeded;
    for (int asset = count; asset >= 1; --asset) {
        for (ProductType kind : economy::KindsOf(asset)) firstNeeded[kind] = asset;
    }
    float balance = 0.0f;
    for (int asset = 1; asset <= count; ++asset) {
        int next = count + 1;  // the first level from here on that needs a locked tab
        for (const ProductKind& row : ProductKinds::ROWS) {
            if (!row.freeTab && firstNeeded[row.type] >= asset) next = std::min(next, firstNeeded[row.type]);
        }
        for (const ProductKind& row : ProductKinds::ROWS) {
            if (row.freeTab || firstNeeded[row.type] <= next) continue;
            EXPECT_LT(balance, row.tabPrice)
                << "before level " << asset << " the " << EnumExtension::ToDescription(row.type)
                << " tab can be bought ahead of the tabs level " << next << " needs";
        }
        for (const ProductKind& row : ProductKinds::ROWS) {
            if (!row.freeTab && firstNeeded[row.type] == asset) balance -= row.tabPrice;
        }
        balance += economy::Payout(asset);
    }
}

TEST(LevelEconomy, LevelsGrowAndTheFirstFitsTheTutorial) {
    Assets::SetRoot(PACKLINE_ASSETS_DIR);
    const auto first = economy::Level(1)->LevelOrders();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], (LevelOrders{LevelOrderColorType::Blue, ProductKinds::ROWS[0].type, 1}));
    EXPECT_EQ(first[1], (LevelOrders{LevelOrderColorType::Orange, ProductKinds::ROWS[1].type, 1}));
    for (int asset = 1; asset <= economy::LevelCount(); ++asset) {
        int products = 0;
        std::set<std::pair<int, int>> pairs;
        for (const LevelOrders& order : economy::Level(asset)->LevelOrders()) {
            products += order.orderCount;
            EXPECT_TRUE(
                pairs.insert({static_cast<int>(order.productType), static_cast<int>(order.colorType)}).second)
                << "Level " << asset << " names a kind and colour twice";
        }
        EXPECT_GE(products, 2) << asset;
        EXPECT_LE(products, 8) << asset;  // room in the box, side by side
    }
}
