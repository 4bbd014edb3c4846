/*
 * Checks the synthesised cues sample by sample, then their names and the pitch steps used when
 * they repeat. The sound tests walk CueTable(), build each clip with MakeSound and compare it with
 * its own recipe or, through soundtest::Picture and Likeness, with the other clips. A new table
 * row is therefore covered without editing the loops.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/audio/Cue.h"
#include "content/audio/CuePitch.h"
#include "tests/content/audio/SoundFeatures.h"

namespace {

// Sums in double so that many small squares are not lost to rounding; an empty clip gives 0
// instead of dividing by zero.
float Rms(const SoundClip& clip) {
    double sum = 0.0;
    for (float sample : clip.samples) sum += static_cast<double>(sample) * sample;
    return clip.samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / clip.samples.size()));
}

TEST(CueSounds, EverySoundIsAudibleShortAndLeavesRoomForOthers) {
    for (const CueRecipe& recipe : CueTable()) {
        SCOPED_TRACE(std::string(recipe.name));
        const SoundClip clip = MakeSound(recipe.cue);
        EXPECT_EQ(clip.sampleRate, SoundClip::DEFAULT_RATE);
        // A cue answers a tap: short; only the fanfare and the sting take about a second.
        EXPECT_GE(clip.Seconds(), 0.05f);
        EXPECT_LE(clip.Seconds(), recipe.cue == Cue::Win || recipe.cue == Cue::Fail ? 1.5f : 0.8f);

        float peak = 0.0f;
        // Tracked apart from the peak because std::max(peak, NaN) keeps the old peak, so a NaN
        // sample would otherwise go unnoticed.
        bool finite = true;
        for (float sample : clip.samples) {
            finite = finite && std::isfinite(sample);
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_TRUE(finite);
        EXPECT_NEAR(peak, recipe.peak, 1e-4f);
        EXPECT_LE(peak, 0.5f) << "every cue keeps half of full scale free for sounds over it";
        // Relative to the recipe's peak, so quiet cues face the same test: a peak of 0.4 needs an
        // RMS above 0.04.
        EXPECT_GT(Rms(clip), 0.1f * recipe.peak) << "a sound that is mostly silence";
        // Starts and ends at rest: no click at either end.
        EXPECT_LT(std::abs(clip.samples.front()), 1e-3f);
        EXPECT_LT(std::abs(clip.samples.back()), 1e-3f);
    }
}

TEST(CueSounds, EachCueSoundsUnlikeEveryOther) {
    std::vector<std::vector<float>> pictures;
    for (const CueRecipe& recipe : CueTable()) pictures.push_back(soundtest::Picture(MakeSound(recipe.cue)));

    // The measure itself: a sound is like itself, however loud.
    std::vector<float> quieter = pictures[0];
    // Loudness cancels out: the dot product scales by 0.3 and the norm by sqrt(0.09), also 0.3.
    for (float& level : quieter) level *= 0.3f;
    EXPECT_GT(soundtest::Likeness(pictures[0], quieter), 0.999f);

    for (int a = 0; a < CUE_COUNT; ++a) {
        // Starting at a + 1 compares each pair once and never a cue with itself.
        for (int b = a + 1; b < CUE_COUNT; ++b) {
            EXPECT_LT(soundtest::Likeness(pictures[a], pictures[b]), 0.8f)
                << CueTable()[a].name << " and " << CueTable()[b].name << " sound alike";
        }
    }
}

TEST(CueSounds, TheSameSoundEveryTime) {
    for (Cue cue : {Cue::Tape, Cue::BoxClose, Cue::Win}) {
        // Two separate calls must match exactly, so any noise in a cue has to be repeatable.
        EXPECT_EQ(MakeSound(cue).samples, MakeSound(cue).samples) << CueName(cue);
    }
}

TEST(CueRegistry, EveryCueHasOneNameThatFindsIt) {
    std::set<std::string_view> names;
    for (const CueRecipe& recipe : CueTable()) {
        EXPECT_FALSE(recipe.name.empty());
        EXPECT_TRUE(names.insert(recipe.name).second) << "two cues named " << recipe.name;
        // Checks both directions, name to cue and cue to name.
        EXPECT_EQ(FindCue(recipe.name), recipe.cue);
        EXPECT_EQ(CueName(recipe.cue), recipe.name);
    }
    EXPECT_EQ(FindCue("Pick"), std::nullopt) << "names are exact";
    EXPECT_EQ(FindCue(""), std::nullopt);
    EXPECT_EQ(FindCue("whistle"), std::nullopt);
}

TEST(CuePitch, PicksClimbAScaleAndTwentyCoinsAnOctave) {
    // Picks count from 1. Pick 0 gets the first pitch, and 13 repeats 12, where the climb ends.
    EXPECT_FLOAT_EQ(PickPitch(1), 1.0f);
    for (int pick = 2; pick <= 12; ++pick) EXPECT_GT(PickPitch(pick), PickPitch(pick - 1)) << "pick " << pick;
    EXPECT_NEAR(PickPitch(8), 2.0f, 1e-5f) << "the eighth pick is the octave";
    EXPECT_FLOAT_EQ(PickPitch(13), PickPitch(12));
    EXPECT_FLOAT_EQ(PickPitch(0), 1.0f);

    EXPECT_FLOAT_EQ(CoinPitch(0), 1.0f);
    // Bills count from 0, so 19 is the twentieth coin and reaches the octave; values outside 0 to
    // 19 take the nearest end's pitch.
    EXPECT_FLOAT_EQ(CoinPitch(19), 2.0f);
    for (int bill = 1; bill < 20; ++bill) EXPECT_GT(CoinPitch(bill), CoinPitch(bill - 1)) << "bill " << bill;
    EXPECT_FLOAT_EQ(CoinPitch(25), 2.0f);
    EXPECT_FLOAT_EQ(CoinPitch(-1), 1.0f);
    EXPECT_FLOAT_EQ(CoinPitch(0, 1), 1.0f);
}

}  // namespace
