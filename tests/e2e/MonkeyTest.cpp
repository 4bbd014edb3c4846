// The monkey on the real scene "Main": random taps, drags and swipes with every check after every
// frame. The sanitize build runs the same cases, so a touch of a destroyed object fails there too.
#include <gtest/gtest.h>

#include <string>

#include "app/bot/Monkey.h"
#include "game/frame/ActionManager.h"
#include "game/persistence/PrefManager.h"
#include "game/screen/TutorialController.h"
#include "platform/assets/Assets.h"
#include "tests/support/GameTest.h"

namespace {
class MonkeyRun : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Assets::SetRoot(PACKLINE_ASSETS_DIR);
    }
    // Runs the monkey over a fresh load of "Main"; `during` runs after every frame.
    template <class During>
    void Run(Monkey& monkey, float seconds, During during) {
        SceneManager::LoadScene("Main");
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            monkey.BeforeFrame();
            Engine::Frame(FRAME);
            monkey.AfterFrame();
            during(frame);
        }
    }
    void Run(Monkey& monkey, float seconds) {
        Run(monkey, seconds, [](int) {});
    }
};

struct MonkeyCase {
    const char* name;
    uint32_t seed;
    int level;    // 0: a first launch, with the tutorial
    float money;  // balance at launch
};
}  // namespace

// Four minutes of game time in all: levels are won, groups bought, end buttons pressed, levels handed
// to the careless bot. Each run is shorter than the progress check's stretch; the tests below run it.
TEST_F(MonkeyRun, NoCheckBreaksInAMinuteOfRandomPlay) {
    const MonkeyCase cases[] = {
        {"first launch", 2, 0, 0.0f},
        {"first launch, another seed", 3, 0, 0.0f},
        {"level 2 with money to spend", 1, 2, 100.0f},
        {"level 6 with money to spend", 2, 6, 100.0f},
    };
    int payouts = 0;    // so that the balance check sees money come in
    int purchases = 0;  // and go out
    for (const MonkeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.level > 0) {
            TutorialController::StoreStep(TutorialStep::Finished);
            PrefManager::SetLevel(c.level);
        }
        if (c.money > 0.0f) PrefManager::SetMoney(c.money);
        Monkey monkey(c.seed);
        Run(monkey, 60.0f);
        const MonkeyCounts& counts = monkey.Counts();
        EXPECT_EQ(monkey.BrokenCount(), 0)
            << monkey.Summary() << (monkey.Broken().empty() ? "" : monkey.Broken().front());
        EXPECT_GT(counts.taps, 0);
        EXPECT_GT(counts.drags, 0);
        EXPECT_GT(counts.swipes, 0);
        EXPECT_GT(counts.levelsWon + counts.levelsFailed, 0) << monkey.Summary();
        EXPECT_GT(counts.loads, 1) << monkey.Summary();  // an end button left the level
        payouts += counts.payouts;
        purchases += counts.purchases;
        EXPECT_EQ(monkey.Finish(), 0);
    }
    EXPECT_GT(payouts, 0);
    EXPECT_GT(purchases, 0);
}

// The progress check over five minutes of play: levels are won, by the monkey, by the careless bot,
// and by the careful bot once it is called in after two minutes without a win; nothing breaks.
TEST_F(MonkeyRun, ProgressCheckHoldsWhileLevelsAreWon) {
    TutorialController::StoreStep(TutorialStep::Finished);
    PrefManager::SetLevel(2);
    Monkey monkey(1);
    Run(monkey, 300.0f);
    EXPECT_EQ(monkey.BrokenCount(), 0)
        << monkey.Summary() << (monkey.Broken().empty() ? "" : monkey.Broken().front());
    EXPECT_GT(monkey.Counts().levelsWon, 1) << monkey.Summary();
    EXPECT_GT(monkey.Counts().botLevels, 0) << monkey.Summary();
    EXPECT_GT(monkey.Counts().helps, 0) << "the careful bot was never called in: " << monkey.Summary();
    // Random taps find the end buttons too, and so does the bot; the monkey's own press must also.
    EXPECT_GT(monkey.Counts().endPresses, 0) << monkey.Summary();
}

// A level that can never be won: it orders a product of the dearest group, which a player without
// money cannot buy (a pick of anything else only fails the box). The report names the level, its
// orders and where every product lies, and the run fails.
TEST_F(MonkeyRun, ALevelThatCannotBeWonBreaksTheProgressCheck) {
    Assets::SetRoot(AssetFolder());
    WriteLevel(1,
               nlohmann::json::array({{{"colorType", "Blue"}, {"productType", "Cream"}, {"orderCount", 1}}}));
    TutorialController::StoreStep(TutorialStep::Finished);
    Monkey monkey(1);
    Run(monkey, Monkey::STILL_SECONDS + Monkey::HELP_SECONDS + 5.0f);
    EXPECT_EQ(monkey.Counts().levelsWon, 0);
    EXPECT_GT(monkey.Counts().levelsFailed, 0) << "failed boxes are no progress, so the test must see some";
    EXPECT_EQ(monkey.Counts().helps, 1);
    ASSERT_EQ(monkey.Broken().size(), 1u) << monkey.Summary();
    const std::string& report = monkey.Broken().front();
    for (const char* part : {"no level won in 12", "the Cream group would not open", "level 1,",
                             "orders: 1x Blue Cream", "products:"}) {
        EXPECT_NE(report.find(part), std::string::npos) << part << " is missing from: " << report;
    }
    EXPECT_NE(monkey.Finish(), 0);
}

// Every tab bought and money in hand: the win panels offer box styles, the monkey buys and wears some,
// and the ledger check counts them among the purchases.
TEST_F(MonkeyRun, BoxStylePurchasesKeepTheLedger) {
    // Whether a run reaches a win panel and taps a style it can pay for is the monkey's luck: a seed
    // that buys today first, then others until one has bought (should the game's moves change), every
    // run's ledger checked.
    int stylePurchases = 0;
    for (const uint32_t seed : {6u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        if (stylePurchases > 0) break;
        SCOPED_TRACE("seed " + std::to_string(seed));
        TearDown();
        SetUp();
        TutorialController::StoreStep(TutorialStep::Finished);
        PrefManager::SetLevel(4);
        for (int32_t tab = 0; tab < 9; ++tab) PrefManager::SetTabUnlocked(tab);
        PrefManager::SetMoney(1000.0f);
        Monkey monkey(seed);
        Run(monkey, 240.0f);
        EXPECT_EQ(monkey.BrokenCount(), 0)
            << monkey.Summary() << (monkey.Broken().empty() ? "" : monkey.Broken().front());
        EXPECT_EQ(monkey.Counts().tabPurchases, 0) << monkey.Summary();
        EXPECT_EQ(monkey.Counts().purchases, monkey.Counts().stylePurchases) << monkey.Summary();
        stylePurchases = monkey.Counts().stylePurchases;
    }
    EXPECT_GT(stylePurchases, 0) << "no run bought a box style";
}

// Money taken that bought nothing breaks the purchase check, even though the balance adds up.
TEST_F(MonkeyRun, APurchaseThatBuysNothingBreaksThePurchaseCheck) {
    TutorialController::StoreStep(TutorialStep::Finished);
    PrefManager::SetMoney(100.0f);
    Monkey monkey(1);
    Run(monkey, 0.5f, [](int frame) {
        if (frame == 10) ActionManager::SetMoney.Invoke(-40.0f);
    });
    ASSERT_EQ(monkey.Broken().size(), 1u) << monkey.Summary();
    EXPECT_NE(monkey.Broken().front().find("bought 0 tabs and 0 box styles worth 0"), std::string::npos)
        << monkey.Broken().front();
}

TEST_F(MonkeyRun, SameSeedSameMoves) {
    MonkeyCounts first;
    for (int run = 0; run < 2; ++run) {
        TearDown();
        SetUp();
        Monkey monkey(7);
        Run(monkey, 20.0f);
        if (run == 0) {
            first = monkey.Counts();
        } else {
            EXPECT_EQ(monkey.Counts().taps, first.taps);
            EXPECT_EQ(monkey.Counts().drags, first.drags);
            EXPECT_EQ(monkey.Counts().aimedTaps, first.aimedTaps);
            EXPECT_EQ(monkey.Counts().loads, first.loads);
        }
    }
}

// The checks themselves: money stored behind the hub's back, and a handler added in mid-level.
TEST_F(MonkeyRun, BalanceChangedBehindTheHubBreaksTheCheck) {
    Monkey monkey(1);
    Run(monkey, 3.0f, [](int frame) {
        if (frame == 120) PrefManager::SetMoney(PrefManager::GetMoney() + 5.0f);
    });
    ASSERT_FALSE(monkey.Broken().empty());
    EXPECT_NE(monkey.Broken().front().find("stored balance"), std::string::npos) << monkey.Broken().front();
    EXPECT_NE(monkey.Finish(), 0);
}

TEST_F(MonkeyRun, AHandlerAddedInMidLevelBreaksTheHubCheck) {
    Monkey monkey(1);
    Run(monkey, 3.0f, [](int frame) {
        if (frame == 120) ActionManager::OrderComplated += [] {};
    });
    ASSERT_FALSE(monkey.Broken().empty());
    EXPECT_NE(monkey.Broken().front().find("OrderComplated grew"), std::string::npos)
        << monkey.Broken().front();
}
