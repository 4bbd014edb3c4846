// The audio output through a real OpenAL device: OpenAL Soft's wave writer (tests/support/WaveOutput.h),
// which mixes in real time into a WAV file that the tests then measure.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Log.h"
#include "tests/support/WaveFile.h"
#include "tests/support/WaveOutput.h"

namespace {
using Clock = std::chrono::steady_clock;

SoundClip Sine(float hz, float seconds, float peak) {
    SoundClip clip;
    clip.samples.resize(static_cast<size_t>(seconds * clip.sampleRate));
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        clip.samples[i] = peak * std::sin(2.0f * std::numbers::pi_v<float> * hz * i / clip.sampleRate);
    }
    return clip;
}

void Wait(float seconds) {
    std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
}

float SecondsSince(Clock::time_point start) {
    return std::chrono::duration<float>(Clock::now() - start).count();
}

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        wave_ = wavetest::WaveFile();
        Log::SetEcho(false);
        Log::Clear();
    }

    std::unique_ptr<AudioDevice> Open(int sources) {
        auto device = AudioDevice::Open({.deviceName = "", .sources = sources});
        if (device == nullptr)
            ADD_FAILURE() << "the wave writer did not open; is OpenAL in use elsewhere in this process?";
        return device;
    }

    // The file the device wrote, once it is closed.
    wavetest::Wave Recorded() {
        auto wave = wavetest::ReadWave(wave_);
        if (!wave) {
            ADD_FAILURE() << "no WAV file at " << wave_;
            return {};
        }
        return *wave;
    }

    std::filesystem::path wave_;
};

TEST_F(AudioDeviceTest, OverlappingSoundsAllKeepPlaying) {
    auto device = Open(4);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->SourceCount(), 4);
    const int low = device->AddBuffer(Sine(220.0f, 1.0f, 0.2f));
    const int high = device->AddBuffer(Sine(660.0f, 1.0f, 0.2f));
    ASSERT_EQ(low, 0);
    ASSERT_EQ(high, 1);

    device->Play(low);
    device->Play(high);
    device->Play(low);

    const int expected[] = {low, high, low};
    for (int source = 0; source < 3; ++source) {
        SCOPED_TRACE("source " + std::to_string(source));
        EXPECT_TRUE(device->Voice(source).playing);
        EXPECT_EQ(device->Voice(source).buffer, expected[source]);
    }
    EXPECT_FALSE(device->Voice(3).playing);
    EXPECT_EQ(device->Voice(3).buffer, -1);
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "sound"));
}

TEST_F(AudioDeviceTest, AFullPoolCutsOnlyTheSoundStartedLongestAgo) {
    auto device = Open(3);
    ASSERT_NE(device, nullptr);
    for (int i = 0; i < 4; ++i) device->AddBuffer(Sine(200.0f + 100.0f * i, 2.0f, 0.1f));

    for (int buffer = 0; buffer < 3; ++buffer) device->Play(buffer);
    device->Play(3);
    EXPECT_EQ(device->Voice(0).buffer, 3);
    EXPECT_EQ(device->Voice(1).buffer, 1);
    EXPECT_EQ(device->Voice(2).buffer, 2);
    for (int source = 0; source < 3; ++source)
        EXPECT_TRUE(device->Voice(source).playing) << "source " << source;

    // Next in line is the second sound, now the oldest.
    device->Play(0);
    EXPECT_EQ(device->Voice(1).buffer, 0);
    EXPECT_EQ(device->Voice(0).buffer, 3);
    EXPECT_EQ(device->Voice(2).buffer, 2);
}

TEST_F(AudioDeviceTest, EachSoundHasItsOwnGainAndPitchInTheOutput) {
    struct Case {
        float gain;
        float pitch;
    };
    const Case cases[] = {{1.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 2.0f}, {0.25f, 0.5f}};
    constexpr float TONE_HZ = 441.0f;
    constexpr float SPACING = 0.7f;  // seconds between the starts; the slowest case lasts 0.5 s
    {
        auto device = Open(4);
        ASSERT_NE(device, nullptr);
        const int tone = device->AddBuffer(Sine(TONE_HZ, 0.25f, 0.5f));
        for (const Case& c : cases) {
            device->Play(tone, c.gain, c.pitch);
            Wait(SPACING);
        }
    }
    const wavetest::Wave wave = Recorded();
    const auto onsets = wavetest::Onsets(wave, 0.02f, 0.002f, 0.1f);
    ASSERT_EQ(onsets.size(), std::size(cases));
    // Measured a little after each start, inside the shortest sound (0.125 s at twice the pitch).
    const auto rms = [&](size_t i) { return wave.Rms(onsets[i] + 0.02f, onsets[i] + 0.1f); };
    const float reference = rms(0);
    EXPECT_GT(reference, 0.05f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("gain " + std::to_string(cases[i].gain) + ", pitch " + std::to_string(cases[i].pitch));
        EXPECT_NEAR(rms(i) / reference, cases[i].gain, 0.1f * cases[i].gain);
        const float hz = wave.CrossingsPerSecond(onsets[i] + 0.02f, onsets[i] + 0.1f) / 2.0f;
        EXPECT_NEAR(hz, TONE_HZ * cases[i].pitch, 0.05f * TONE_HZ * cases[i].pitch);
    }
    EXPECT_LT(wave.Peak(), 1.0f);
}

TEST_F(AudioDeviceTest, MuteSilencesSoundsAlreadyPlayingAndStartsNoNewOnes) {
    float mutedAt = 0.0f;
    float unmutedAt = 0.0f;
    {
        auto device = Open(4);
        ASSERT_NE(device, nullptr);
        const int tone = device->AddBuffer(Sine(330.0f, 1.2f, 0.4f));
        const int other = device->AddBuffer(Sine(880.0f, 0.2f, 0.4f));
        const auto start = Clock::now();
        device->Play(tone);
        Wait(0.3f);
        device->SetMuted(true);
        mutedAt = SecondsSince(start);
        EXPECT_TRUE(device->Muted());
        device->Play(other);
        EXPECT_NE(device->Voice(1).buffer, other) << "a sound started while muted";
        Wait(0.3f);
        device->SetMuted(false);
        unmutedAt = SecondsSince(start);
        EXPECT_FALSE(device->Muted());
        Wait(0.5f);
    }
    const wavetest::Wave wave = Recorded();
    const auto onsets = wavetest::Onsets(wave, 0.05f, 0.001f, 0.2f);
    ASSERT_FALSE(onsets.empty());
    const float start = onsets.front();
    // Margins of a few mixing periods either side of each change.
    EXPECT_GT(wave.Peak(start + 0.05f, start + mutedAt - 0.05f), 0.2f) << "before the mute";
    EXPECT_LT(wave.Peak(start + mutedAt + 0.05f, start + unmutedAt - 0.05f), 1e-4f) << "while muted";
    EXPECT_GT(wave.Peak(start + unmutedAt + 0.05f, start + 1.1f), 0.2f)
        << "the first sound goes on after the mute";
}

}  // namespace
