// The cues the game raises: the moments a player makes (a wrong pick, Undo, a locked tab), and the
// cues of whole levels as the autoplay report lists them.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "app/bot/AutoplayBot.h"
#include "content/audio/Sounds.h"
#include "game/persistence/PrefManager.h"
#include "game/production/ProductChoiser.h"
#include "game/production/ProductsActiveButton.h"
#include "game/production/ProductsGroup.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/StyleShop.h"
#include "game/screen/TutorialController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "tests/support/GameTest.h"
#include "tests/support/LevelEconomy.h"

namespace {
class SoundReport : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Assets::SetRoot(PACKLINE_ASSETS_DIR);
        Sounds::Start({.openDevice = false, .record = true, .device = {}});
    }
    void TearDown() override {
        Sounds::Stop();
        GameTest::TearDown();
    }
    // Plays `levels` levels from level 2 (the tutorial done), the first `wrong` of them packed wrong,
    // and gives the report's levels.
    nlohmann::json PlayLevels(int levels, int wrong) {
        TutorialController::StoreStep(TutorialStep::Finished);
        PrefManager::SetLevel(2);
        LoadMain();
        AutoplayBot bot(levels, wrong);
        for (int frame = 0; frame < 120 * 60 && !bot.Done(); ++frame) {
            bot.BeforeFrame();
            Engine::Frame(FRAME);
        }
        EXPECT_TRUE(bot.Done());
        EXPECT_EQ(bot.Failure(), "");
        return nlohmann::json::parse(bot.Report())["levels"];
    }
    // The names of the cues raised since the last call.
    static std::vector<std::string> Raised() {
        std::vector<std::string> names;
        for (const RaisedCue& cue : Sounds::Recorder().Take()) names.emplace_back(cue.cue);
        return names;
    }
    static std::map<std::string, int> Counts(const nlohmann::json& sounds) {
        std::map<std::string, int> counts;
        for (const nlohmann::json& sound : sounds) ++counts[sound["cue"].get<std::string>()];
        return counts;
    }
};

int ProductsOf(int asset) {
    int products = 0;
    for (const LevelOrders& order : economy::Level(asset)->LevelOrders()) products += order.orderCount;
    return products;
}

using Names = std::vector<std::string>;

TEST_F(SoundReport, TheTutorialsWrongPickAndItsUndoSoundAsSuch) {
    LoadMain();
    RunSeconds(3.0f);  // the panel is up and the hand points at the first chooser
    ProductsGroup* headphones = SceneManager::ActiveScene().FindObjectsOfType<ProductsGroup>().front();
    Raised();
    // The tutorial asks for the blue headphone; the player taps the green one, then Undo.
    ASSERT_TRUE(headphones->productsChoiserList[1]->productChoiserButton->Click());
    RunFrames(3);
    EXPECT_EQ(Raised(), (Names{"pick", "wrongPick"}));
    RunSeconds(1.5f);
    EXPECT_EQ(Raised(), (Names{"land"})) << "the product picked comes down on the table";
    ASSERT_TRUE(CanvasManager::Instance()->undoButton->GetComponent<Button>()->Click());
    RunFrames(3);
    EXPECT_EQ(Raised(), (Names{"undo"}));
    // The right one now: a pick at the first pick's pitch again, and no wrong pick.
    ASSERT_TRUE(headphones->productsChoiserList[0]->productChoiserButton->Click());
    RunFrames(3);
    const std::vector<RaisedCue> cues = Sounds::Recorder().Take();
    ASSERT_FALSE(cues.empty());
    EXPECT_EQ(cues[0].cue, "pick");
    EXPECT_FLOAT_EQ(cues[0].pitch, 1.0f);
    for (const RaisedCue& cue : cues) EXPECT_NE(cue.cue, "wrongPick");
}

TEST_F(SoundReport, ALockedTabKnocksWithoutTheMoneyAndRingsWhenBought) {
    TutorialController::StoreStep(TutorialStep::Finished);
    PrefManager::SetLevel(2);
    LoadMain();
    RunSeconds(3.0f);
    ProductsActiveButton* locked = nullptr;
    for (ProductsActiveButton* tab : SceneManager::ActiveScene().FindObjectsOfType<ProductsActiveButton>()) {
        if (!tab->purchasedProduct && locked == nullptr) locked = tab;
    }
    ASSERT_NE(locked, nullptr);
    Raised();
    ASSERT_TRUE(locked->groupButton->Click());
    RunFrames(2);
    EXPECT_EQ(Raised(), (Names{"tabLocked"}));
    ASSERT_FALSE(locked->purchasedProduct);

    PrefManager::SetMoney(locked->openPrice);
    ASSERT_TRUE(locked->groupButton->Click());
    RunFrames(2);
    EXPECT_TRUE(locked->purchasedProduct);
    EXPECT_EQ(Raised(), (Names{"tabBought"}));
    // An open tab only opens its group.
    ASSERT_TRUE(locked->groupButton->Click());
    RunFrames(2);
    EXPECT_EQ(Raised(), Names{});
}

TEST_F(SoundReport, ABoxStyleKnocksWithoutTheMoneyAndRingsWhenBought) {
    TutorialController::StoreStep(TutorialStep::Finished);
    LoadMain();
    StyleShop* shop = SceneManager::ActiveScene().FindObjectOfType<StyleShop>(true);
    ASSERT_NE(shop, nullptr);
    ASSERT_GT(shop->swatches.size(), 1u);
    // As the win panel shows it once every tab is bought.
    CanvasManager::Instance()->gameWinPanel->SetActive(true);
    shop->row->SetActive(true);
    Button* style = shop->swatches[1].button.Get();
    Raised();
    ASSERT_TRUE(style->Click());
    RunFrames(2);
    EXPECT_EQ(Raised(), (Names{"tabLocked"}));

    PrefManager::SetMoney(shop->swatches[1].price);
    ASSERT_TRUE(style->Click());
    RunFrames(2);
    EXPECT_EQ(Raised(), (Names{"tabBought"}));
    // Wearing a style owned costs nothing and says nothing.
    ASSERT_TRUE(shop->swatches[0].button->Click());
    ASSERT_TRUE(style->Click());
    RunFrames(2);
    EXPECT_EQ(Raised(), Names{});
}

TEST_F(SoundReport, AFailedBoxThenAWonLevelRaiseTheirCuesInGameTimeOrder) {
    const nlohmann::json levels = PlayLevels(2, 1);
    ASSERT_EQ(levels.size(), 2u);
    const int products = ProductsOf(2);
    ASSERT_GT(products, 0);

    const nlohmann::json& failed = levels[0];
    ASSERT_EQ(failed["result"], "fail");
    std::map<std::string, int> counts = Counts(failed["sounds"]);
    EXPECT_EQ(counts["fail"], 1);
    EXPECT_EQ(counts["win"], 0);
    EXPECT_EQ(counts["coin"], 0);
    EXPECT_EQ(counts["boxClose"], 0) << "a wrong box stays open";

    const nlohmann::json& won = levels[1];
    ASSERT_EQ(won["result"], "win");
    counts = Counts(won["sounds"]);
    EXPECT_GE(counts["pick"], products);
    EXPECT_EQ(counts["drop"], products);
    EXPECT_GE(counts["pickUp"], products);
    EXPECT_EQ(counts["boxClose"], 1);
    EXPECT_GE(counts["tape"], 1);
    EXPECT_EQ(counts["stamp"], 1);
    EXPECT_EQ(counts["coin"], 20);
    EXPECT_EQ(counts["win"], 1);
    EXPECT_EQ(counts["fail"], 0);

    // In the order they were raised, within the level, and the story's order: the box closes after
    // the last drop, the tape before the stamp, the coins before the win.
    for (const nlohmann::json& level : levels) {
        float last = 0.0f;
        for (const nlohmann::json& sound : level["sounds"]) {
            const float t = sound["t"].get<float>();
            EXPECT_GE(t, last) << sound;
            EXPECT_LE(t, level["seconds"].get<float>() + 1e-3f) << sound;
            last = t;
        }
    }
    std::map<std::string, float> first;
    std::map<std::string, float> lastOf;
    for (const nlohmann::json& sound : won["sounds"]) {
        const std::string cue = sound["cue"];
        if (!first.count(cue)) first[cue] = sound["t"];
        lastOf[cue] = sound["t"];
    }
    EXPECT_GE(first["boxClose"], lastOf["drop"]);
    EXPECT_LE(lastOf["tape"], first["stamp"]);
    EXPECT_LE(lastOf["coin"], first["win"]);
}
}  // namespace
