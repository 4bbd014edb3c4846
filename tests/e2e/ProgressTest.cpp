// What the game promises about progress, on the real scene "Main" played by the bot: a game closed on
// the win panel goes on at the next level, paid once; a failed write at any save point, or a save file
// damaged afterwards, loses and doubles no purchase and no payout.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "app/bot/AutoplayBot.h"
#include "game/persistence/PrefManager.h"
#include "game/screen/CanvasManager.h"
#include "game/screen/TutorialController.h"
#include "platform/core/GameObject.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Label.h"
#include "tests/platform/storage/UnwritableFolder.h"
#include "tests/support/GameTest.h"
#include "tests/support/LevelEconomy.h"
#include "tests/support/SaveLedger.h"

namespace {
constexpr int NECKLACE_TAB = 3;  // the first locked tab, bought on level 4

class Progress : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Assets::SetRoot(PACKLINE_ASSETS_DIR);
    }
    void TearDown() override {
        AtomicFile::SetChangedHook(nullptr);
        GameTest::TearDown();
    }
    // Plays with the bot until it is done or `until` holds; at most `seconds` of game time.
    template <class Until>
    void Play(AutoplayBot& bot, float seconds, Until until) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !bot.Done() && !until(); ++frame) {
            bot.BeforeFrame();
            Engine::Frame(FRAME);
        }
        ASSERT_EQ(bot.Failure(), "");
    }
    void Play(AutoplayBot& bot, float seconds) {
        Play(bot, seconds, [] { return false; });
        ASSERT_TRUE(bot.Done()) << "the bot had not finished";
    }
    // Everything in memory is gone; only the data folder is left.
    void Relaunch() {
        Engine::Reset();
        ActionManager::ClearActionManagerData();
        PlayerPrefs::Reload();
        LoadMain();
    }
    static void ClearDataFolder() {
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder::Path())) {
            std::filesystem::remove_all(entry.path());
        }
        PlayerPrefs::Reload();
    }
    static std::string SavedState() { return ledger::Check(DataFolder::Path()); }
};

TEST_F(Progress, AGameClosedOnTheWinPanelGoesOnAtTheNextLevelPaidOnce) {
    TutorialController::StoreStep(TutorialStep::Finished);
    PrefManager::SetLevel(2);
    LoadMain();
    AutoplayBot bot(1);
    Play(bot, 60.0f, [] { return CanvasManager::Instance()->gameWinPanel->ActiveSelf(); });
    ASSERT_TRUE(CanvasManager::Instance()->gameWinPanel->ActiveSelf());

    Relaunch();
    EXPECT_EQ(PrefManager::GetLevel(), 3);
    EXPECT_EQ(CanvasManager::Instance()->levelText->Text(), "Level 3");
    EXPECT_FLOAT_EQ(PrefManager::GetMoney(), economy::Payout(2));
    AutoplayBot next(1);
    Play(next, 60.0f);
    EXPECT_EQ(PrefManager::GetLevel(), 4);
    EXPECT_FLOAT_EQ(PrefManager::GetMoney(), economy::Payout(2) + economy::Payout(3));
}

TEST_F(Progress, TheLastLevelIndexIsPlayedAgainInsteadOfOverflowing) {
    constexpr int32_t LAST = std::numeric_limits<int32_t>::max();
    TutorialController::StoreStep(TutorialStep::Finished);
    PrefManager::SetLevel(LAST);
    PrefManager::SetMoney(1000.0f);
    LoadMain();
    AutoplayBot bot(2);
    Play(bot, 120.0f);
    EXPECT_EQ(PrefManager::GetLevel(), LAST);
    ASSERT_EQ(bot.Played().size(), 2u);
    EXPECT_EQ(bot.Played()[1].level, LAST);
    EXPECT_EQ(bot.Played()[0].result, "win");
}

// Each save point of the first five levels (the tutorial, four payouts, the first purchase) in turn
// meets a folder that refuses writes for the rest of that frame, as a disk that is full for a moment.
TEST_F(Progress, OneFailedWriteAtAnySavePointLosesAndDoublesNothing) {
    constexpr int LEVELS = 5;
    static int writes = 0;
    static int failAfter = -1;
    static std::unique_ptr<storagetest::UnwritableFolder> refusing;
    AtomicFile::SetChangedHook([] {
        if (++writes == failAfter) {
            refusing = std::make_unique<storagetest::UnwritableFolder>(DataFolder::Path(),
                                                                       storagetest::Failure::Full);
        }
    });
    const auto playAll = [this] {
        ClearDataFolder();
        writes = 0;
        Relaunch();
        AutoplayBot bot(LEVELS);
        bool failed = false;
        for (int frame = 0; frame < 60 * 60 * LEVELS && !bot.Done(); ++frame) {
            bot.BeforeFrame();
            Engine::Frame(FRAME);
            if (refusing) {
                refusing.reset();
                failed = true;
                // As if the game died right after the failed write.
                ASSERT_EQ(SavedState(), "") << "after the failed write";
            }
        }
        ASSERT_TRUE(bot.Done());
        ASSERT_EQ(bot.Failure(), "");
        EXPECT_TRUE(failAfter < 0 || failed) << "no write came after write " << failAfter;
    };

    playAll();
    const int savePoints = writes;
    ASSERT_GT(savePoints, LEVELS);
    for (failAfter = 1; failAfter < savePoints; ++failAfter) {
        SCOPED_TRACE("the writes after write " + std::to_string(failAfter) + " of " +
                     std::to_string(savePoints) + " fail for a frame");
        playAll();
        Relaunch();
        EXPECT_EQ(PrefManager::GetLevel(), LEVELS + 1);
        EXPECT_TRUE(PrefManager::IsTabUnlocked(NECKLACE_TAB));
        EXPECT_EQ(SavedState(), "");
    }
    failAfter = -1;
}

TEST_F(Progress, ADamagedSaveAfterAPurchaseKeepsTheTabAndTheMoneyAddsUp) {
    const auto gameData = [] { return DataFolder::Path() / "GameData.json"; };
    const auto prefs = [] { return DataFolder::Path() / "preferences.json"; };
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"game data file damaged, no previous generation",
         [&] {
             storagetest::WriteText(gameData(), "{\"purchasedProductsIndex\": [0, 1");
             std::filesystem::remove(AtomicFile::PreviousOf(gameData()));
         }},
        {"game data file and its previous generation damaged",
         [&] {
             storagetest::WriteText(gameData(), "[]");
             storagetest::WriteText(AtomicFile::PreviousOf(gameData()), "{");
         }},
        {"game data file gone", [&] { std::filesystem::remove(gameData()); }},
        {"game data file damaged, its previous generation kept",
         [&] { storagetest::WriteText(gameData(), "x"); }},
        // The previous generation is the state before the last event: the level may be played again,
        // but with the money it had then.
        {"preference store damaged", [&] { storagetest::WriteText(prefs(), "{\"int\": {\"Level"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearDataFolder();
        Relaunch();
        AutoplayBot buyer(4);
        Play(buyer, 240.0f);  // level 4 buys the necklace tab
        ASSERT_TRUE(PrefManager::IsTabUnlocked(NECKLACE_TAB));

        Engine::Reset();
        c.damage();
        Relaunch();
        EXPECT_EQ(SavedState(), "");
        const float before = PrefManager::GetMoney();
        const int level = PrefManager::GetLevel();
        AutoplayBot next(1);
        Play(next, 60.0f);  // levels 4 and 5 need the necklace: it is not bought again
        EXPECT_FLOAT_EQ(PrefManager::GetMoney(), before + economy::Payout(level));
        EXPECT_EQ(SavedState(), "");
    }
}
}  // namespace
