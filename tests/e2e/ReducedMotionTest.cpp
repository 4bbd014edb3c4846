// Reduced motion calms the animations and nothing else: the autoplay bot plays 25 levels from a fresh
// start with the setting off and with it on, each game in a folder of its own, and the two reports
// agree in everything but the timings (when each level's sounds fell and how long it took).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {
constexpr int LEVELS = 25;

// The report without its timing fields.
nlohmann::json WithoutTimings(nlohmann::json report) {
    for (nlohmann::json& level : report["levels"]) {
        level.erase("seconds");
        for (nlohmann::json& sound : level["sounds"]) sound.erase("t");
    }
    return report;
}

TEST(ReducedMotion, TheBotPlaysTheSameGameWithAndWithoutIt) {
    nlohmann::json reports[2];
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        const std::filesystem::path folder = storagetest::MakeTempFolder();
        if (reduced) storagetest::WriteText(folder / "preferences.json", R"({"int": {"ReducedMotion": 1}})");
        const processtest::RunResult result = processtest::RunPackline(
            "--headless --no-analytics --autoplay " + std::to_string(LEVELS) + " --data-dir '" +
            folder.string() + "' --report '" + (folder / "report.json").string() + "'");
        EXPECT_EQ(result.exitCode, 0) << result.output;
        nlohmann::json& report = reports[reduced ? 1 : 0];
        report = nlohmann::json::parse(storagetest::ReadText(folder / "report.json"), nullptr, false);
        EXPECT_EQ(report["wins"], LEVELS) << report.dump(2);
        EXPECT_EQ(report["fails"], 0);
        // The setting stayed as the run found it.
        EXPECT_EQ(nlohmann::json::parse(storagetest::ReadText(folder / "preferences.json"))["int"].value(
                      "ReducedMotion", 0),
                  reduced ? 1 : 0);
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    ASSERT_EQ(reports[0]["levels"].size(), reports[1]["levels"].size());
    for (size_t level = 0; level < reports[0]["levels"].size(); ++level) {
        EXPECT_EQ(WithoutTimings(reports[0])["levels"][level], WithoutTimings(reports[1])["levels"][level])
            << "level " << level + 1 << " played differently";
    }
    EXPECT_EQ(WithoutTimings(reports[0]), WithoutTimings(reports[1]));
}
}  // namespace
