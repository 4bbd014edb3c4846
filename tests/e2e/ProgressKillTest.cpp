// The real game, playing itself, is killed with SIGKILL at random moments, again and again, each run
// going on from what the last one left; after every kill the save files must add up: the money is the
// payouts of the levels won less the prices of the tabs bought, so no purchase or payout was lost or
// counted twice by a kill between its writes.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "platform/assets/Assets.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SaveLedger.h"
#include "tests/support/TempFolder.h"

namespace {
// The sanitized game is many times slower: fewer kills there, each given as long as its runs need.
#if defined(__SANITIZE_ADDRESS__)
constexpr int KILLS = 60;
#else
constexpr int KILLS = 300;
#endif
// Kills fall anywhere in the time the game takes to start and play this many levels, so that most
// land in mid-level and some between the writes of one event, if there were two.
constexpr double LEVELS_PER_RUN = 3.0;
// Every tab is bought by then: a save that got this far starts again from nothing, so that the kills
// keep landing around purchases.
constexpr int LAST_LEVEL_WITH_A_PURCHASE = 18;

pid_t StartGame(const std::filesystem::path& folder, const char* levels = "100000") {
    return processtest::Spawn(PACKLINE_BINARY, {PACKLINE_BINARY, "--headless", "--autoplay", levels,
                                                "--data-dir", folder.string()});
}

// Wall time of a whole run that starts the game and plays the tutorial level.
std::chrono::milliseconds FirstLevelTime(const std::filesystem::path& folder) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t game = StartGame(folder, "1");
    if (game > 0) processtest::WaitFor(game);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

TEST(ProgressUnderKills, EveryKillLeavesThePaymentsAndPurchasesWhole) {
    Assets::SetRoot(PACKLINE_ASSETS_DIR);
    const std::filesystem::path folder = storagetest::MakeTempFolder();
    const auto levelTime = FirstLevelTime(folder);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("kill delays drawn with seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, static_cast<long>(levelTime.count() * LEVELS_PER_RUN));

    int lastLevel = 1;
    int saves = 1;
    int purchasesSeen = 0;
    for (int kill = 1; kill <= KILLS; ++kill) {
        const pid_t game = StartGame(folder);
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        ASSERT_TRUE(processtest::EndedByKill(processtest::KillAndWait(game)))
            << "the game ended by itself at kill " << kill;

        const std::string problem = ledger::Check(folder);
        ASSERT_EQ(problem, "") << "after kill " << kill;
        std::string readProblem;
        const auto saved = ledger::Read(folder, readProblem);
        ASSERT_GE(saved->level, lastLevel) << "a kill took a level back";
        lastLevel = saved->level;
        if (saved->level > LAST_LEVEL_WITH_A_PURCHASE) {
            purchasesSeen += static_cast<int>(saved->storeTabs.size());
            std::filesystem::remove_all(folder);
            std::filesystem::create_directory(folder);
            lastLevel = 1;
            ++saves;
        }
    }
    std::string problem;
    purchasesSeen += static_cast<int>(ledger::Read(folder, problem)->storeTabs.size());
    // Kills that always came before the first purchase would prove nothing.
    EXPECT_GT(purchasesSeen, 0) << "no save got as far as a purchase";
    std::cout << "[          ] " << KILLS << " kills over " << saves << " saves, " << purchasesSeen
              << " purchases made between them\n";
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
}  // namespace
