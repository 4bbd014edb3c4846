// A headless run is repeatable: the same seed plays the same levels the same way, to the frame. Two
// games run side by side on folders of their own, and their reports must be the same file.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {
// Enough levels for purchases, the wrap past the last of the sixty level assets and the random drops
// of money.
constexpr int LEVELS = 62;

// The first line where two texts differ, both sides shown (empty when only line ends differ).
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a);
    std::istringstream right(b);
    std::string lineA;
    std::string lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(left, lineA));
        const bool moreB = static_cast<bool>(std::getline(right, lineB));
        if (!moreA && !moreB) return "";
        if (!moreA || !moreB || lineA != lineB) {
            return "line " + std::to_string(line) + ": \"" + (moreA ? lineA : "<end>") + "\" against \"" +
                   (moreB ? lineB : "<end>") + "\"";
        }
    }
}

TEST(Determinism, TheSameSeedGivesTheSameReport) {
    for (const int seed : {3, 20260}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::filesystem::path folders[2];
        for (auto& folder : folders) folder = storagetest::MakeTempFolder();
        const auto command = [&](const std::filesystem::path& folder) {
            return processtest::QuotedPackline() + " --headless --autoplay " + std::to_string(LEVELS) +
                   " --seed " + std::to_string(seed) + " --data-dir '" + folder.string() + "' --report '" +
                   (folder / "report.json").string() + "'";
        };
        processtest::ShellRun first(command(folders[0]));
        processtest::ShellRun second(command(folders[1]));
        const processtest::RunResult ends[2] = {first.Finish(), second.Finish()};
        std::string reports[2];
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(ends[run].exitCode, 0) << ends[run].output;
            reports[run] = storagetest::ReadText(folders[run] / "report.json");
        }
        EXPECT_NE(reports[0].find("\"levels\""), std::string::npos) << reports[0];
        EXPECT_EQ(reports[0], reports[1])
            << "first difference at " << FirstDifference(reports[0], reports[1]);
        for (const auto& folder : folders) {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        }
    }
}
}  // namespace
