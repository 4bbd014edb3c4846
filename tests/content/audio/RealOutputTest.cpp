// The game's cues through a real OpenAL device: OpenAL Soft's wave writer (tests/support/WaveOutput.h)
// mixes what Sounds plays, in real time, into a WAV file, and the file is measured as a listener would
// hear it: not silent, never beyond full scale, each sound starting when it was raised.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "content/audio/CuePitch.h"
#include "content/audio/Sounds.h"
#include "content/audio/TapeRip.h"
#include "platform/core/Log.h"
#include "tests/support/WaveFile.h"
#include "tests/support/WaveOutput.h"

namespace {
using Clock = std::chrono::steady_clock;

class RealOutput : public ::testing::Test {
protected:
    void SetUp() override {
        wave_ = wavetest::WaveFile();
        Log::SetEcho(false);
        Log::Clear();
        Sounds::SetMuted(false);
    }
    void TearDown() override {
        Sounds::Stop();
        Sounds::SetMuted(false);
        Sounds::Recorder().SetRecording(false);
    }

    void Start() {
        Sounds::Start({.openDevice = true, .record = true, .device = {}});
        ASSERT_NE(Sounds::Device(), nullptr) << "the wave writer did not open";
        start_ = Clock::now();
    }
    // Real seconds since Start.
    float Now() const { return std::chrono::duration<float>(Clock::now() - start_).count(); }
    void WaitUntil(float seconds) const {
        std::this_thread::sleep_until(
            start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds)));
    }

    // Stops the sound (closing the file) and reads what was played.
    wavetest::Wave StopAndRead() {
        Sounds::Stop();
        auto wave = wavetest::ReadWave(wave_);
        if (!wave) {
            ADD_FAILURE() << "no WAV file at " << wave_;
            return {};
        }
        return *wave;
    }

    // Cues of one onset each, apart enough that each one's sound has died away before the next.
    std::vector<float> PlaySeparateCues() {
        const Cue cues[] = {Cue::Pick, Cue::Drop, Cue::Stamp, Cue::Coin, Cue::Undo, Cue::Land, Cue::Win};
        std::vector<float> played;
        float at = 0.3f;
        for (Cue cue : cues) {
            WaitUntil(at);
            played.push_back(Now());
            Sounds::Raise(cue);
            at += 0.45f;
        }
        WaitUntil(at + 1.0f);
        return played;
    }

    std::filesystem::path wave_;
    Clock::time_point start_;
};

TEST_F(RealOutput, EachCueIsHeardWhenRaisedAndNothingClips) {
    Start();
    const std::vector<float> played = PlaySeparateCues();
    const wavetest::Wave wave = StopAndRead();
    ASSERT_GT(wave.Seconds(), played.back());
    EXPECT_EQ(wave.channels, 2);
    EXPECT_GT(wave.Peak(), 0.1f) << "silent";
    EXPECT_LT(wave.Peak(), 1.0f) << "clipped";

    const auto onsets = wavetest::Onsets(wave, 0.03f, 0.002f, 0.08f);
    ASSERT_EQ(onsets.size(), played.size()) << "one loud start per cue, and no others";
    // The file starts when the device began mixing, a little before Start returned: line up the
    // first sound, then every other one must start within a few mixing periods of when it was raised.
    const float offset = onsets[0] - played[0];
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_NEAR(onsets[i], played[i] + offset, 0.05f) << "cue " << i;
    }
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "sound"));
}

TEST_F(RealOutput, MutedTheSameCuesLeaveTheFileSilentAndAreStillRecorded) {
    Sounds::SetMuted(true);
    Start();
    const std::vector<float> played = PlaySeparateCues();
    const wavetest::Wave wave = StopAndRead();
    ASSERT_GT(wave.Seconds(), played.back());
    EXPECT_EQ(wave.Peak(), 0.0f);
    EXPECT_EQ(Sounds::Recorder().Cues().size(), played.size());
}

// The end of a level crowds sounds together: the tape pulled fast, the stamp, and the twenty coin
// ticks 0.05 s apart, climbing, under the fanfare. Together they stay below full scale.
TEST_F(RealOutput, TheBusiestMomentOfALevelStaysBelowFullScale) {
    Start();
    TapeRip rip;
    float at = 0.2f;
    for (int frame = 0; frame <= 24; ++frame, at += 1.0f / 60.0f) {
        WaitUntil(at);
        rip.Follow(frame / 24.0f);
    }
    Sounds::Raise(Cue::Stamp);
    WaitUntil(at += 0.3f);
    Sounds::Raise(Cue::Win);
    for (int bill = 0; bill < 20; ++bill) {
        WaitUntil(at + 0.05f * bill);
        Sounds::Raise(Cue::Coin, CoinPitch(bill));
    }
    WaitUntil(at + 1.6f);
    const wavetest::Wave wave = StopAndRead();
    EXPECT_GT(wave.Peak(), 0.3f);
    EXPECT_LT(wave.Peak(), 1.0f);
    EXPECT_EQ(rip.Grains(), TapeRip::GRAINS);
}

}  // namespace
