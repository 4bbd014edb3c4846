// What the window build really plays: OpenAL Soft's wave writer stands in for the sound card while
// the bot plays level 1, and the file is compared with the cues the report lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/SanitizerGl.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaveFile.h"
#include "tests/support/WaveOutput.h"

namespace {
using processtest::RunPackline;
using processtest::RunResult;

class RenderWindowSound : public ::testing::Test {
protected:
    void SetUp() override {
        rendertest::UseInterpretingGlUnderSanitizers();  // the child inherits it
        folder_ = storagetest::MakeTempFolder();
        std::ofstream(folder_ / "alsoft.conf") << wavetest::WaveConfig(folder_ / "output.wav");
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    // Plays level 1 in a window with the wave writer as the output; gives the level's cue times.
    std::vector<float> PlayLevelOne() {
        const std::filesystem::path report = folder_ / "report.json";
        const RunResult result = RunPackline("--autoplay 1 --data-dir '" + (folder_ / "data").string() +
                                                 "' --report '" + report.string() + "'",
                                             "ALSOFT_CONF='" + (folder_ / "alsoft.conf").string() + "'");
        EXPECT_EQ(result.exitCode, 0) << result.output;
        const nlohmann::json played = nlohmann::json::parse(storagetest::ReadText(report));
        std::vector<float> times;
        for (const nlohmann::json& sound : played["levels"][0]["sounds"]) times.push_back(sound["t"]);
        return times;
    }
    std::optional<wavetest::Wave> Output() const { return wavetest::ReadWave(folder_ / "output.wav"); }

    std::filesystem::path folder_;
};

TEST_F(RenderWindowSound, LevelOneIsHeardWhereItsCuesAreRaisedAndNeverClips) {
    const std::vector<float> cues = PlayLevelOne();
    ASSERT_GE(cues.size(), 20u);
    const std::optional<wavetest::Wave> wave = Output();
    ASSERT_TRUE(wave.has_value());
    EXPECT_GT(wave->Seconds(), cues.back());
    EXPECT_GT(wave->Peak(), 0.05f) << "silent";
    EXPECT_LT(wave->Peak(), 1.0f) << "clipped";

#if defined(__SANITIZE_ADDRESS__)
    // A sanitized window draws a frame in far more than the frame cap (0.1 s), so its game time falls
    // behind the sound card's clock and the times cannot be lined up; the release build checks them.
    GTEST_SKIP() << "the onsets' times are checked in the release build";
#endif
    // The file starts when the output opens, a little before the level: the first onset is the
    // first cue. Every later onset falls near a cue raised at that moment of the level.
    const std::vector<float> onsets = wavetest::Onsets(*wave, 0.03f, 0.002f, 0.08f);
    ASSERT_GE(onsets.size(), 5u);
    const float offset = onsets[0] - cues[0];
    EXPECT_GE(offset, 0.0f);
    for (const float onset : onsets) {
        float nearest = 1e9f;
        for (const float cue : cues) nearest = std::min(nearest, std::abs(onset - (cue + offset)));
        EXPECT_LT(nearest, 0.15f) << "a sound at " << onset << " s with no cue near it";
    }
}

TEST_F(RenderWindowSound, MutedTheSameLevelLeavesTheFileSilent) {
    std::filesystem::create_directories(folder_ / "data");
    storagetest::WriteText(folder_ / "data" / "preferences.json", R"({"int": {"Sound": 0}, "float": {}})");
    const std::vector<float> cues = PlayLevelOne();
    ASSERT_GE(cues.size(), 20u) << "muted, the cues are still raised";
    const std::optional<wavetest::Wave> wave = Output();
    ASSERT_TRUE(wave.has_value());
    EXPECT_GT(wave->Seconds(), cues.back());
    EXPECT_EQ(wave->Peak(), 0.0f);
}
}  // namespace
