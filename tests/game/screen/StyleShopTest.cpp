// The box styles of the win panel: shown once every tab is bought, bought without overspending,
// stored in both save files, worn by the next level's box, and a damaged record gives the plain box.
#include <gtest/gtest.h>

#include "game/persistence/PrefManager.h"
#include "platform/core/Log.h"
#include "tests/support/ChoosingScene.h"

namespace {
// The plain box and two styles.
const std::vector<float> PRICES{0.0f, 50.0f, 120.0f};

// Runs the style shop in the compact choosing scene, with three prices whose positions are the
// style numbers: 0 is the plain box, 1 costs 50 and 2 costs 120. A test calls Start to save a
// balance and load the scene, then Win to bring up the shop's row, and taps swatches. Results are
// read from the recorded money changes, the two save files and the box card's material, after
// Relaunch where they must outlive the session.
class StyleShopTest : public GameTest {
protected:
    void Start(float balance, int freeTabs = 3) {
        WriteLevel(1);
        PrefManager::SetMoney(balance);
        ChoosingSceneSettings settings;
        settings.freeTabs = freeTabs;
        settings.stylePrices = PRICES;
        scene_.Load(settings);
        // Added after the load, so the list holds only what changes during play. The amounts are
        // signed: buying style 1 records -50.
        ActionManager::SetMoney += [this](float amount) { moneyChanges_.push_back(amount); };
    }
    // As a level's end does: the win panel opens, then the next level loads the scene again.
    void Win() {
        GameManager::Instance()->GameWin.Invoke();
        scene_.canvas->gameWinPanel->SetActive(true);
        Engine::Frame(FRAME);
    }
    // Reloading the preferences drops whatever was held only in memory, so the new scene sees just
    // what reached the files.
    void Relaunch() {
        PlayerPrefs::Reload();
        SceneManager::LoadScene("Choosing");
        Engine::Frame(FRAME);
    }
    StyleShop& Shop() { return *scene_.shop; }
    // Clicks the swatch's button directly, without a pointer. The style indexes the list
    // unchecked, so it has to be 0 to 2.
    void Tap(int32_t style) { Shop().swatches[static_cast<size_t>(style)].button->Click(); }
    std::string Caption(int32_t style) { return Shop().swatches[static_cast<size_t>(style)].caption->Text(); }
    nlohmann::json ReadData() const {
        return nlohmann::json::parse(storagetest::ReadText(DataFolder::Path() / "GameData.json"));
    }
    // Tests compare this pointer with StyleMaterial, so the card must use the very same material
    // object, not an equal copy.
    Material* CardMaterial() const { return scene_.boxCard->GetMaterial(); }
    Material* StyleMaterial(int32_t style) const {
        return scene_.styleMaterials[static_cast<size_t>(style)].get();
    }

    ChoosingScene scene_;
    std::vector<float> moneyChanges_;
};
}  // namespace

TEST_F(StyleShopTest, TheRowShowsOnTheWinPanelOnlyOnceEveryTabIsBought) {
    const struct {
        int freeTabs;
        bool shown;
    } cases[] = {{3, true}, {2, false}};
    // Both cases run in one fixture, so each first clears the preferences and the game data file.
    // With two free tabs the third is still unbought, and the row stays hidden even after the win.
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        std::filesystem::remove(DataFolder::Path() / "GameData.json");
        Start(0.0f, c.freeTabs);
        EXPECT_FALSE(Shop().row->ActiveSelf()) << c.freeTabs;  // not before the win
        Win();
        EXPECT_EQ(Shop().row->ActiveSelf(), c.shown) << c.freeTabs;
    }
}

// Tries the price's edge: a balance of exactly 50 buys style 1 and leaves 0, while 49.9 is
// refused, costs nothing and shows the missing 0.1 in a note that is gone 1.1 seconds later.
TEST_F(StyleShopTest, ABoxStyleNeedsItsWholePriceAndThePlainBoxIsOwned) {
    const struct {
        float balance;
        bool bought;
    } cases[] = {{50.0f, true}, {49.9f, false}};
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        std::filesystem::remove(DataFolder::Path() / "GameData.json");
        // The purchase of the first case would otherwise still be listed when the second expects
        // no change.
        moneyChanges_.clear();
        Start(c.balance);
        Win();
        EXPECT_EQ(Caption(0), StyleShop::WEARING);
        EXPECT_EQ(Caption(1), "$50.0");
        Tap(1);
        EXPECT_EQ(Shop().Owns(1), c.bought) << c.balance;
        if (c.bought) {
            EXPECT_EQ(moneyChanges_, std::vector<float>{-50.0f});
            EXPECT_FLOAT_EQ(PrefManager::GetMoney(), 0.0f);
            EXPECT_EQ(Caption(1), StyleShop::WEARING);
            EXPECT_EQ(Caption(0), StyleShop::OWNED);
            EXPECT_TRUE(Shop().swatches[1].chosenMark->ActiveSelf());
            EXPECT_FALSE(Shop().swatches[0].chosenMark->ActiveSelf());
        } else {
            EXPECT_TRUE(moneyChanges_.empty());
            EXPECT_FLOAT_EQ(PrefManager::GetMoney(), 49.9f);
            EXPECT_EQ(Shop().WornStyle(), 0);
            ASSERT_TRUE(Shop().moreMoneyNote->ActiveSelf());
            EXPECT_EQ(Shop().moreMoneyText->Text(), "$0.1 more");
            RunSeconds(1.1f);
            EXPECT_FALSE(Shop().moreMoneyNote->ActiveSelf());
        }
    }
}

TEST_F(StyleShopTest, QuickTapsNeverSpendMoreThanTheBalance) {
    Start(130.0f);
    Win();
    Tap(2);  // 120 of the 130
    Tap(1);  // 50 more than is left
    Tap(2);  // owned now: worn again for free
    EXPECT_EQ(moneyChanges_, std::vector<float>{-120.0f});
    // A charge arriving late would show in the balance read after this second.
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(PrefManager::GetMoney(), 10.0f);
    EXPECT_FALSE(Shop().Owns(1));
    EXPECT_EQ(Shop().WornStyle(), 2);
}

TEST_F(StyleShopTest, TheStyleIsStoredAndWornAfterARelaunchAndSwitchingBackIsFree) {
    Start(200.0f);
    EXPECT_EQ(CardMaterial(), StyleMaterial(0));
    Win();
    Tap(2);
    // Both records: the store with the money, the file with the style worn.
    EXPECT_TRUE(PrefManager::IsBoxStyleOwned(2));
    // Only the paid style is listed; the plain box counts as owned without an entry.
    EXPECT_EQ(ReadData()["ownedBoxStyles"], nlohmann::json::array({2}));
    EXPECT_EQ(ReadData()["boxStyle"], 2);

    Relaunch();
    EXPECT_EQ(scene_.boxLook->WornStyle(), 2);
    EXPECT_EQ(CardMaterial(), StyleMaterial(2));
    EXPECT_TRUE(scene_.boxLook->styles[2].pattern[0]->ActiveSelf());
    EXPECT_FALSE(scene_.boxLook->styles[1].pattern[0]->ActiveSelf());
    // 200 less the 120 paid for style 2, read back from the stored preferences.
    EXPECT_FLOAT_EQ(PrefManager::GetMoney(), 80.0f);

    Win();
    // Forgets the purchase, so the check after the tap sees only what switching back to the plain
    // box costs.
    moneyChanges_.clear();
    Tap(0);
    EXPECT_TRUE(moneyChanges_.empty());
    EXPECT_EQ(ReadData()["boxStyle"], 0);
    Relaunch();
    EXPECT_EQ(CardMaterial(), StyleMaterial(0));
    EXPECT_TRUE(Shop().Owns(2));
    EXPECT_EQ(Caption(2), StyleShop::OWNED);
}

TEST_F(StyleShopTest, ADamagedOrUnpaidStyleRecordGivesThePlainBoxAndKeepsTheTabs) {
    const char* files[] = {
        R"({"purchasedProductsIndex": [0, 1, 2], "ownedBoxStyles": [1], "boxStyle": "two"})",
        R"({"purchasedProductsIndex": [0, 1, 2], "ownedBoxStyles": [1], "boxStyle": 9})",
        // Listed nowhere as bought: a style the player never paid for is not worn.
        R"({"purchasedProductsIndex": [0, 1, 2], "ownedBoxStyles": [1], "boxStyle": 2})",
    };
    // The preferences are emptied and the file is written before Start, because the scene reads
    // its record while loading. Only two tabs are free, so the third can be owned only through the
    // file, as can style 1. The log is cleared so that a warning from the previous text cannot
    // satisfy this one.
    for (const char* text : files) {
        Log::Clear();
        PlayerPrefs::DeleteAll();
        storagetest::WriteText(DataFolder::Path() / "GameData.json", text);
        Start(0.0f, 2);
        EXPECT_EQ(scene_.boxLook->WornStyle(), 0) << text;
        EXPECT_EQ(CardMaterial(), StyleMaterial(0)) << text;
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "box")) << text;
        EXPECT_TRUE(scene_.tabs[2]->purchasedProduct) << text;  // the tab bought is kept
        EXPECT_TRUE(Shop().Owns(1)) << text;
    }
}
