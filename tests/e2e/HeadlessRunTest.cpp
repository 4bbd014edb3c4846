// The real `packline` binary, run headless the way CI and players run it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/LevelEconomy.h"
#include "tests/support/SaveLedger.h"
#include "tests/support/TempFolder.h"

namespace {
using processtest::RunPackline;
using processtest::RunResult;

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override { folder_ = storagetest::MakeTempFolder(); }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    std::string DataDir() const { return "--data-dir '" + folder_.string() + "'"; }
    std::filesystem::path folder_;
};
}  // namespace

TEST_F(HeadlessRun, PlaysSixHundredFramesTwiceOnTheSameFolder) {
    for (int run = 0; run < 2; ++run) {
        const RunResult result = RunPackline("--headless --frames 600 " + DataDir());
        EXPECT_EQ(result.exitCode, 0) << "run " << run << ":\n" << result.output;
        // The first run finds no game data yet, and says so; nothing else is worth a warning.
        std::string output = result.output;
        if (run == 0) {
            const size_t first = output.find("warning: Data Couldnt Found");
            EXPECT_NE(first, std::string::npos) << output;
            if (first != std::string::npos)
                output.erase(first, std::string("warning: Data Couldnt Found").size());
        }
        EXPECT_EQ(output.find("warning"), std::string::npos) << output;
    }
}

TEST_F(HeadlessRun, BadCommandLinesPrintTheUsageAndExitTwo) {
    const char* cases[] = {"--headless --bogus",
                           "--headless --frames 0",
                           "--headless --frames -5",
                           "--headless --frames many",
                           "--headless --seed",
                           "stray-argument",
                           "--headless --monkey nan",
                           "--headless --monkey inf",
                           "--headless --monkey 1e30",
                           "--headless --monkey 0",
                           "--headless --monkey -3",
                           "--headless --monkey 86401",
                           "--screenshot x.png --at nan",
                           "--screenshot x.png --at 1e30",
                           "--screenshot x.png --at -1",
                           "--headless --autoplay 1 --report ''",
                           "--headless --wrong 1",
                           "--headless --autoplay 1 --wrong -1",
                           "--screenshot ''",
                           "--screenshot x.png --settings menu",
                           "--headless --settings panel",
                           "--icon x.png --size 8",
                           "--icon x.png --size many",
                           "--size 64",
                           "--maskable",
                           "--icon x.png --headless",
                           "--icon ''",
                           "--render-scale nan",
                           "--render-scale 0",
                           "--render-scale 1.5",
                           "--render-scale half",
                           "--headless --render-scale 0.5"};
    for (const char* arguments : cases) {
        const RunResult result = RunPackline(std::string(arguments) + " " + DataDir());
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_NE(result.output.find("Usage"), std::string::npos) << arguments << ":\n" << result.output;
    }
    // An empty data folder would silently be the real save.
    const RunResult emptyFolder = RunPackline("--headless --frames 5 --data-dir ''");
    EXPECT_EQ(emptyFolder.exitCode, 2) << emptyFolder.output;
    EXPECT_EQ(RunPackline("--help").exitCode, 0);
}

TEST_F(HeadlessRun, AReportThatCannotBeWrittenWholeIsAnError) {
    const std::string reports[] = {"/dev/full", (folder_ / "no such folder" / "report.json").string()};
    for (const std::string& report : reports) {
        const RunResult result =
            RunPackline("--headless --autoplay 1 --report '" + report + "' " + DataDir());
        EXPECT_EQ(result.exitCode, 1) << report << ": " << result.output;
        EXPECT_NE(result.output.find("could not write the report to " + report), std::string::npos)
            << result.output;
    }
}

TEST_F(HeadlessRun, ASecondGameOnTheSameFolderSaysSoAndChangesNothing) {
    // The first game holds the folder while it plays 40 levels.
    processtest::ShellRun first(processtest::QuotedPackline() + " --headless --autoplay 40 " + DataDir());
    ASSERT_TRUE(first.Started());
    for (int wait = 0; wait < 2000 && !std::filesystem::exists(folder_ / "preferences.json"); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const RunResult second = RunPackline("--headless --autoplay 3 " + DataDir());
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_EQ(second.output,
              "packline: the game is already running with the data folder " + folder_.string() + "\n");

    const RunResult firstEnd = first.Finish();
    ASSERT_EQ(firstEnd.exitCode, 0) << firstEnd.output;
    Assets::SetRoot(PACKLINE_ASSETS_DIR);
    EXPECT_EQ(ledger::Check(folder_), "");
    std::string problem;
    EXPECT_EQ(ledger::Read(folder_, problem)->level, 41) << "the first game's levels were kept";
    // Once the first game has ended the folder is free again.
    EXPECT_EQ(RunPackline("--headless --frames 5 " + DataDir()).exitCode, 0);
}

TEST_F(HeadlessRun, SavesThatCannotBeWrittenOrReadNeverStopTheGame) {
    // A file size limit below a save's size: every save fails (EFBIG), none ends the game (SIGXFSZ).
    const RunResult limited =
        processtest::RunShell("sh -c \"ulimit -f 0; exec " + processtest::QuotedPackline() +
                              " --headless --autoplay 2 " + DataDir() + "\"");
    EXPECT_EQ(limited.exitCode, 0) << limited.output;
    EXPECT_NE(limited.output.find("Couldn't write"), std::string::npos) << limited.output;

    // A FIFO in place of a save is reported and kept aside; the start does not wait on it.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directory(folder_);
    ASSERT_EQ(::mkfifo((folder_ / "preferences.json").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder_ / "GameData.json").c_str(), 0600), 0);
    const RunResult fifo = RunPackline("--headless --frames 60 " + DataDir());
    EXPECT_EQ(fifo.exitCode, 0) << fifo.output;
    EXPECT_NE(fifo.output.find("not a regular file"), std::string::npos) << fifo.output;
    EXPECT_TRUE(std::filesystem::is_fifo(folder_ / "preferences.json.damaged-1"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder_ / "GameData.json.damaged-1"));
}

TEST_F(HeadlessRun, TemporaryFilesOfKilledWritesAreRemovedAtStart) {
    storagetest::WriteText(folder_ / "preferences.json.tmp-4242-1", "{\"int\": {");
    storagetest::WriteText(folder_ / "GameData.json.previous.tmp-4242-2", "{");
    const RunResult result = RunPackline("--headless --frames 5 " + DataDir());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    for (const std::string& name : storagetest::Entries(folder_))
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST_F(HeadlessRun, UnknownSceneIsRefused) {
    const RunResult result = RunPackline("--headless --frames 5 --scene Nowhere " + DataDir());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("Nowhere"), std::string::npos);
}

TEST_F(HeadlessRun, DamagedSavesAreKeptAsideAndTheGamePlaysOn) {
    const std::string damagedPrefs = "{\"int\": {\"LevelIndex\": ";
    const std::string damagedData = "{\"purchasedProductsIndex\": [0, ";
    storagetest::WriteText(folder_ / "preferences.json", damagedPrefs);
    storagetest::WriteText(folder_ / "GameData.json", damagedData);
    const RunResult result = RunPackline("--headless --frames 120 " + DataDir());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("preferences.json"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("GameData.json"), std::string::npos) << result.output;
    EXPECT_EQ(storagetest::ReadText(folder_ / "preferences.json.damaged-1"), damagedPrefs);
    EXPECT_EQ(storagetest::ReadText(folder_ / "GameData.json.damaged-1"), damagedData);
    // The game wrote fresh files beside the kept ones.
    EXPECT_NO_THROW(nlohmann::json::parse(storagetest::ReadText(folder_ / "GameData.json")));
}

// Every shipped level, from a fresh start, and two more past the last one, which wrap to the first
// assets. The bot buys a tab when a level first needs it, so before each level the money must cover
// the tabs that level needs and no level before it did, and afterwards it must be that money less
// those tabs plus the level's payout: a tab bought too early, too late or twice would show.
TEST_F(HeadlessRun, AutoplayWinsEveryLevelFromAFreshStartAndWrapsPastTheLast) {
    Assets::SetRoot(PACKLINE_ASSETS_DIR);
    const int assets = economy::LevelCount();
    ASSERT_GT(assets, 0);
    const int levels = assets + 2;
    const std::filesystem::path report = folder_ / "report.json";
    const RunResult result = RunPackline("--headless --autoplay " + std::to_string(levels) + " " + DataDir() +
                                         " --report '" + report.string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json played = nlohmann::json::parse(storagetest::ReadText(report));
    EXPECT_EQ(played["wins"], levels);
    EXPECT_EQ(played["fails"], 0);
    EXPECT_EQ(played["tutorialIndex"], 7);
    ASSERT_EQ(played["levels"].size(), static_cast<size_t>(levels));

    std::set<ProductType> unlocked;
    for (const ProductKind& row : ProductKinds::ROWS) {
        if (row.freeTab) unlocked.insert(row.type);
    }
    float balance = 0.0f;
    for (int i = 0; i < levels; ++i) {
        const nlohmann::json& level = played["levels"][i];
        const int asset = i % assets + 1;
        SCOPED_TRACE("level " + std::to_string(i + 1) + ", asset " + std::to_string(asset));
        EXPECT_EQ(level["level"], i + 1);
        EXPECT_EQ(level["asset"], asset);
        EXPECT_EQ(level["result"], "win");
        float tabs = 0.0f;
        for (ProductType kind : economy::KindsOf(asset)) {
            if (unlocked.insert(kind).second) tabs += ProductKinds::Of(kind).tabPrice;
        }
        EXPECT_GE(balance, tabs) << "the money before the level does not cover the tabs it needs";
        balance += economy::Payout(asset) - tabs;
        EXPECT_FLOAT_EQ(level["balance"].get<float>(), balance);
        balance = level["balance"].get<float>();  // one miss is reported once, not at every level after
    }
    EXPECT_EQ(unlocked.size(), ProductKinds::COUNT) << "some tab is never needed";
}

TEST_F(HeadlessRun, WrongLevelsFailTheirFirstBoxThenWin) {
    // Level 1's guide points at every right pick, so the first wrong box is level 2's.
    const std::filesystem::path report = folder_ / "report.json";
    const RunResult result =
        RunPackline("--headless --autoplay 3 --wrong 1 " + DataDir() + " --report '" + report.string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json played = nlohmann::json::parse(storagetest::ReadText(report));
    std::vector<std::string> results;
    for (const nlohmann::json& level : played["levels"]) results.push_back(level["result"]);
    EXPECT_EQ(results, (std::vector<std::string>{"win", "fail", "win"}));
    EXPECT_EQ(played["levels"][2]["level"], 2) << "a failed level is played again";
}
