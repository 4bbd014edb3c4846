// Group tabs: selection, purchases against the stored balance, and the game data file.
#include <gtest/gtest.h>

#include "game/persistence/PrefManager.h"
#include "platform/core/Log.h"
#include "tests/support/ChoosingScene.h"

namespace {
// Drives the production tabs in a loaded scene and compares what they show with the stored balance
// and the game data file. A test prepares any saved file first, then calls Start, which writes the
// level and balance, loads the scene and waits for the panel. Clicks after that are judged by the
// tabs' state, the file on disk and the amounts collected in moneyChanges_.
class GroupTabs : public GameTest {
protected:
    // The level and balance have to be stored before Load so the scene starts from them. The
    // listener records each amount passed to ActionManager::SetMoney, which is a change and not a
    // new total: buying at 100 records -100.
    void Start(float balance, ChoosingSceneSettings settings = {}) {
        WriteLevel(
            1, nlohmann::json::array({{{"colorType", "Blue"}, {"productType", "Ring"}, {"orderCount", 3}}}));
        PrefManager::SetMoney(balance);
        scene_.Load(settings);
        ActionManager::SetMoney += [this](float amount) { moneyChanges_.push_back(amount); };
        scene_.WaitForThePanel();
    }
    std::filesystem::path DataFile() const { return DataFolder::Path() / "GameData.json"; }
    nlohmann::json ReadData() const { return nlohmann::json::parse(storagetest::ReadText(DataFile())); }
    bool Shown(size_t group) { return scene_.groups[group]->productsParent->gameObject().ActiveSelf(); }
    // The width tells which tab is selected: the picture settles at 250 when selected and 200 when
    // not.
    float PictureWidth(size_t tab) {
        return scene_.tabs[tab]->groupImage->gameObject().GetComponent<RectTransform>()->SizeDelta().x;
    }

    ChoosingScene scene_;
    std::vector<float> moneyChanges_;
};
}  // namespace

TEST_F(GroupTabs, FirstRunRecordsTheFreeTabsInANewDataFile) {
    Start(0.0f);
    EXPECT_EQ(Log::Count(LogLevel::Warning, "Data Couldnt Found"), 1);
    const nlohmann::json data = ReadData();
    EXPECT_EQ(data["purchasedProductsIndex"], nlohmann::json::array({0, 1}));
    EXPECT_TRUE(data["playerData"].is_object());
    EXPECT_TRUE(data["playerData"].empty());
    // A locked tab shows its price where an unlocked one shows its name.
    EXPECT_EQ(scene_.tabs[2]->groupNameText->Text(), "$100.0");
    EXPECT_TRUE(scene_.tabs[2]->lockSprite->ActiveSelf());
    EXPECT_EQ(scene_.tabs[1]->groupNameText->Text(), "Ring");
    EXPECT_FALSE(scene_.tabs[1]->lockSprite->ActiveSelf());
}

TEST_F(GroupTabs, DataFileUnlocksTheTabsItLists) {
    storagetest::WriteText(DataFolder::Path() / "GameData.json",
                           R"({"playerData": {}, "purchasedProductsIndex": [2]})");
    Start(0.0f);
    EXPECT_TRUE(scene_.tabs[2]->purchasedProduct);
    EXPECT_EQ(scene_.tabs[2]->groupNameText->Text(), "Phone");
    // The listed tab stays first and the free tabs are added after it, so [2] becomes [2, 0, 1].
    EXPECT_EQ(ReadData()["purchasedProductsIndex"], nlohmann::json::array({2, 0, 1}));
}

TEST_F(GroupTabs, PurchaseNeedsTheWholePrice) {
    const struct {
        float balance;
        // The two balances sit on either side of the price of 100: the exact amount is enough, and
        // 99.9 is not.
        bool bought;
    } cases[] = {{100.0f, true}, {99.9f, false}};
    for (const auto& c : cases) {
        moneyChanges_.clear();
        // A purchase is kept in both the game data file and the preference store.
        std::filesystem::remove(DataFile());
        PlayerPrefs::DeleteAll();
        Start(c.balance);
        scene_.tabs[2]->groupButton->Click();
        EXPECT_EQ(scene_.tabs[2]->purchasedProduct, c.bought) << c.balance;
        EXPECT_EQ(Shown(2), c.bought) << c.balance;
        if (c.bought) {
            EXPECT_EQ(moneyChanges_, std::vector<float>{-100.0f});
            EXPECT_FLOAT_EQ(PrefManager::GetMoney(), 0.0f);
            EXPECT_EQ(ReadData()["purchasedProductsIndex"], nlohmann::json::array({0, 1, 2}));
            EXPECT_EQ(scene_.tabs[2]->groupNameText->Text(), "Phone");
            RunSeconds(0.3f);
            EXPECT_NEAR(PictureWidth(2), 250.0f, 1e-3f);
            // The lock springs off first (WhatIsNewTest), then stays hidden.
            RunSeconds(0.3f);
            EXPECT_FALSE(scene_.tabs[2]->lockSprite->ActiveSelf());
        } else {
            EXPECT_TRUE(moneyChanges_.empty());
            EXPECT_FLOAT_EQ(PrefManager::GetMoney(), 99.9f);
            EXPECT_FALSE(Shown(2));
        }
    }
}

TEST_F(GroupTabs, TwoQuickPurchasesWithMoneyForOneBuyOne) {
    ChoosingSceneSettings settings;
    // With one free tab, tab 1 is locked as well, which gives two tabs to buy. The first purchase
    // leaves 150 - 100 = 50, too little for the second.
    settings.freeTabs = 1;
    Start(150.0f, settings);
    scene_.tabs[1]->groupButton->Click();
    // A single frame passes, so the money text is still counting down when the second press comes.
    // That press must be judged by the stored 50, not by the number on screen.
    Engine::Frame(FRAME);
    scene_.tabs[2]->groupButton->Click();  // within the 0.7 s count of the first
    EXPECT_TRUE(scene_.tabs[1]->purchasedProduct);
    EXPECT_FALSE(scene_.tabs[2]->purchasedProduct);
    // Outlasts the count, so the text has settled on the stored balance.
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(PrefManager::GetMoney(), 50.0f);
    EXPECT_EQ(scene_.canvas->moneyText->Text(), "$50.0");
}

TEST_F(GroupTabs, SelectionMovesBetweenTabsAndUnlockedTabsCostNothing) {
    Start(500.0f);
    RunSeconds(0.3f);
    EXPECT_NEAR(PictureWidth(0), 250.0f, 1e-3f);  // the first tab starts selected
    scene_.tabs[1]->groupButton->Click();
    EXPECT_TRUE(moneyChanges_.empty());
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(0));
    RunSeconds(0.12f);
    EXPECT_NEAR(PictureWidth(0), 200.0f, 1e-3f);  // shrinks back in 0.1 s
    RunSeconds(0.2f);
    EXPECT_NEAR(PictureWidth(1), 250.0f, 1e-3f);
    EXPECT_FLOAT_EQ(PrefManager::GetMoney(), 500.0f);
}

TEST_F(GroupTabs, DamagedDataFileIsKeptAsideAndTheGamePlaysOn) {
    // One text is not JSON at all; the others parse but hold a string for the list, a string
    // inside it, or a fraction where an index belongs.
    const char* damaged[] = {"{ not json", R"({"purchasedProductsIndex": "two"})",
                             R"({"purchasedProductsIndex": [0, "x"]})",
                             R"({"purchasedProductsIndex": [1.5]})"};
    for (const char* text : damaged) {
        // Empties the folder each round, since a copy set aside for the previous text would
        // otherwise turn up in the search below.
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder::Path()))
            std::filesystem::remove(entry.path());
        Log::Clear();
        storagetest::WriteText(DataFile(), text);
        Start(0.0f);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "GameData.json")) << text;
        // The tabs fall back to the free ones, and a readable file stands again under the usual
        // name.
        EXPECT_EQ(ReadData()["purchasedProductsIndex"], nlohmann::json::array({0, 1})) << text;
        bool keptAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder::Path())) {
            // Matches only the start of the name, so whatever follows the prefix does not matter.
            // The content must equal the damaged text exactly.
            if (entry.path().filename().string().find("GameData.json.damaged") == 0) {
                keptAside = storagetest::ReadText(entry.path()) == text;
            }
        }
        EXPECT_TRUE(keptAside) << text;
    }
}

TEST_F(GroupTabs, MissingMembersTakeTheirDefaults) {
    // Valid JSON without the purchase list counts as incomplete, not damaged: the free tabs are
    // filled in and no warning names the file.
    storagetest::WriteText(DataFile(), R"({"playerData": {}})");
    Start(0.0f);
    EXPECT_EQ(ReadData()["purchasedProductsIndex"], nlohmann::json::array({0, 1}));
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "GameData.json"));
}
