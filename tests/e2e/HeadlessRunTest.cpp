// The real `packline` binary, run headless the way CI and players run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/platform/storage/TempFolder.h"
#include "tests/support/LevelEconomy.h"

namespace {
struct RunResult {
    int exitCode;
    std::string output;
};

RunResult RunPackline(const std::string& arguments) {
    const std::string command = std::string("'") + PACKLINE_BINARY + "' " + arguments + " 2>&1";
    RunResult result{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    while (size_t read = std::fread(buffer, 1, sizeof(buffer), pipe)) result.output.append(buffer, read);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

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
            if (first != std::string::npos) output.erase(first, std::string("warning: Data Couldnt Found").size());
        }
        EXPECT_EQ(output.find("warning"), std::string::npos) << output;
    }
}

TEST_F(HeadlessRun, BadCommandLinesPrintTheUsageAndExitTwo) {
    const char* cases[] = {"--headless --bogus", "--headless --frames 0", "--headless --frames many",
                           "--headless --seed", "stray-argument"};
    for (const char* arguments : cases) {
        const RunResult result = RunPackline(std::string(arguments) + " " + DataDir());
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_NE(result.output.find("Usage"), std::string::npos) << arguments << ":\n" << result.output;
    }
    EXPECT_EQ(RunPackline("--help").exitCode, 0);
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

TEST_F(HeadlessRun, AutoplayWinsTwentyFiveLevelsFromAFreshStart) {
    const std::filesystem::path report = folder_ / "report.json";
    const RunResult result = RunPackline("--headless --autoplay 25 " + DataDir() + " --report '" + report.string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json played = nlohmann::json::parse(storagetest::ReadText(report));
    EXPECT_EQ(played["wins"], 25);
    EXPECT_EQ(played["fails"], 0);
    EXPECT_EQ(played["tutorialIndex"], 7);

    Assets::SetRoot(PACKLINE_ASSETS_DIR);
    float payouts = 0.0f;
    for (size_t i = 0; i < played["levels"].size(); ++i) {
        const nlohmann::json& level = played["levels"][i];
        EXPECT_EQ(level["level"], static_cast<int>(i) + 1);
        const int asset = static_cast<int>(i % 20) + 1;  // past the last asset the levels wrap to 1
        EXPECT_EQ(level["asset"], asset);
        EXPECT_EQ(level["result"], "win");
        payouts += economy::Payout(asset);
    }
    float purchases = 0.0f;
    for (float price : MainScene::TAB_PRICES) purchases += price;
    EXPECT_FLOAT_EQ(played["levels"].back()["balance"].get<float>(), payouts - purchases);
}
