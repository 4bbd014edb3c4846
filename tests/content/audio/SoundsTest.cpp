// The game's sound without an output, as in a headless run: cues are raised and recorded, nothing is
// opened, nothing is logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/audio/Sounds.h"
#include "content/audio/TapeRip.h"
#include "game/table/BoxGeometry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

// Drives the static Sounds facade with the output device closed and checks what its recorder
// keeps. Each test raises cues directly or through a TapeRip, moves the clock with
// Time::BeginFrame, then reads the record back. Sounds, Time and Log are state shared by the whole
// process, so the fixture sets them before each test and puts them back after it. The last test
// needs none of this and checks only how a tape position becomes progress.
class HeadlessSounds : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // Cues are stamped with game time, so the clock must be at zero for the first one to read
        // t = 0.
        Time::Reset();
        // A mute survives Start, so it has to be lifted explicitly.
        Sounds::SetMuted(false);
        Sounds::Start({.openDevice = false, .record = true, .device = {}});
    }
    void TearDown() override {
        Sounds::Stop();
        // A test's listener may hold a reference to a local vector, which is gone by now.
        Sounds::SetOnRaise(nullptr);
        Sounds::Recorder().SetRecording(false);
        Sounds::Recorder().Clear();
        Sounds::SetMuted(false);
        Time::Reset();
    }

    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const RaisedCue& raised : Sounds::Recorder().Cues()) names.emplace_back(raised.cue);
        return names;
    }
};

TEST_F(HeadlessSounds, CuesAreRecordedInOrderWithTheirGameTimeAndPitch) {
    Sounds::Raise(Cue::Pick);
    Time::BeginFrame(0.5f);
    Sounds::Raise(Cue::Pick, 1.25f);
    Time::BeginFrame(0.25f);
    Sounds::Raise(Cue::Drop, 1.0f, 0.3f);

    const auto& cues = Sounds::Recorder().Cues();
    ASSERT_EQ(cues.size(), 3u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"pick", "pick", "drop"}));
    EXPECT_FLOAT_EQ(cues[0].t, 0.0f);
    EXPECT_FLOAT_EQ(cues[1].t, 0.5f);
    EXPECT_FLOAT_EQ(cues[2].t, 0.75f);
    EXPECT_FLOAT_EQ(cues[1].pitch, 1.25f);
    EXPECT_EQ(Sounds::Device(), nullptr);
    // The message's Lines()[0] is evaluated only when the check fails, that is, when there is a
    // line to show.
    EXPECT_TRUE(Log::Lines().empty())
        << "a headless run opens nothing and says nothing: " << Log::Lines()[0].text;
}

TEST_F(HeadlessSounds, MutedCuesAreStillRecordedAndTheMuteOutlivesARestart) {
    Sounds::SetMuted(true);
    Sounds::Raise(Cue::Win);
    EXPECT_EQ(Names(), std::vector<std::string>{"win"});

    // Started again without a Stop: the record is emptied while the mute stays.
    Sounds::Start({.openDevice = false, .record = true, .device = {}});
    EXPECT_TRUE(Sounds::Muted());
    EXPECT_TRUE(Sounds::Recorder().Cues().empty()) << "a new start begins a new record";
}

TEST_F(HeadlessSounds, TheRaiseListenerHearsCuesOnlyWhileSoundIsOn) {
    std::vector<Cue> heard;
    Sounds::SetOnRaise([&heard](Cue cue) { heard.push_back(cue); });
    Sounds::Raise(Cue::Pick);
    Sounds::SetMuted(true);
    Sounds::Raise(Cue::Drop);
    Sounds::SetMuted(false);
    Sounds::Raise(Cue::Stamp);
    EXPECT_EQ(heard, (std::vector<Cue>{Cue::Pick, Cue::Stamp}));
}

TEST_F(HeadlessSounds, NothingIsKeptUnlessRecording) {
    // Replaces the recording start made in SetUp.
    Sounds::Start({.openDevice = false, .record = false, .device = {}});
    Sounds::Raise(Cue::Coin);
    EXPECT_TRUE(Sounds::Recorder().Cues().empty());
}

TEST_F(HeadlessSounds, RecordsCanBeTakenPerLevelOrReadByTime) {
    for (Cue cue : {Cue::Pick, Cue::Drop, Cue::Win}) {
        Sounds::Raise(cue);
        Time::BeginFrame(1.0f);
    }
    // The clock moves after each raise, so the cues lie at 0, 1 and 2 seconds. The range includes
    // its start and excludes its end: 1 to 2 holds the drop but not the win.
    const auto middle = Sounds::Recorder().Between(1.0f, 2.0f);
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_EQ(middle[0].cue, "drop");
    EXPECT_EQ(Sounds::Recorder().Between(0.0f, 3.0f).size(), 3u);
    EXPECT_TRUE(Sounds::Recorder().Between(3.0f, 9.0f).empty());

    EXPECT_EQ(Sounds::Recorder().Take().size(), 3u);
    EXPECT_TRUE(Sounds::Recorder().Cues().empty());
    Sounds::Raise(Cue::Fail);
    EXPECT_EQ(Names(), std::vector<std::string>{"fail"}) << "recording goes on after a take";
}

// The tape sounds while the swipe moves it and only then: one grain per twentieth of new ground, at
// most one a frame, higher towards the seal.
TEST_F(HeadlessSounds, TheTapeRipFollowsTheTapesProgress) {
    struct Row {
        const char* what;
        float progress;
        bool raises;
        int grains;  // twentieths sounded after the frame
    };
    // The order matters, because one TapeRip goes through all the rows and each result depends on
    // the furthest progress so far. From 0.05 to 0.4 the count jumps from 1 to 8 with a single
    // cue; back at 0.2 it stays 8, and 0.46 makes it 9. Only a return to 0 clears it.
    const Row rows[] = {
        {"at the start", 0.0f, false, 0},
        {"a little, not yet a twentieth", 0.04f, false, 0},
        {"the first twentieth", 0.05f, true, 1},
        {"standing still", 0.05f, false, 1},
        {"a fast pull over several twentieths", 0.4f, true, 8},
        {"pulled back over laid tape", 0.2f, false, 8},
        {"forward again, still over laid tape", 0.38f, false, 8},
        {"new ground", 0.46f, true, 9},
        {"let go too soon, sprung back to the start", 0.0f, false, 0},
        {"pulled again from the start", 0.05f, true, 1},
        {"over the ground it had sounded before", 0.46f, true, 9},
        {"not a number", std::nanf(""), false, 9},
        {"the seal", 1.0f, true, 20},
        {"past the end", 1.5f, false, 20},
    };
    TapeRip rip;
    size_t raised = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(rip.Follow(row.progress), row.raises);
        EXPECT_EQ(rip.Grains(), row.grains);
        raised += row.raises ? 1 : 0;
        // Checked after every frame, so a second cue from one fast pull would show at once.
        EXPECT_EQ(Sounds::Recorder().Cues().size(), raised);
    }
    const auto& cues = Sounds::Recorder().Cues();
    for (size_t i = 0; i < cues.size(); ++i) {
        EXPECT_EQ(cues[i].cue, "tape");
        if (i > 0 && i != 3) {  // the fourth grain is the first of the pull after the spring-back
            EXPECT_GT(cues[i].pitch, cues[i - 1].pitch) << "grain " << i;
        }
    }
    // The last cue belongs to the seal, since going on to 1.5 raised nothing.
    EXPECT_FLOAT_EQ(cues.back().pitch, TapeRip::END_PITCH);

    // The count stands at 20 here, so without the reset 0.1 would be laid tape and stay silent.
    rip.Reset();
    EXPECT_TRUE(rip.Follow(0.1f)) << "a new box's tape sounds from its start";
}

TEST(TapeRipProgress, RunsFromTheHeadsStartToTheSeal) {
    EXPECT_FLOAT_EQ(TapeRip::Progress(BoxGeometry::TAPE_START_X), 0.0f);
    EXPECT_FLOAT_EQ(TapeRip::Progress(BoxGeometry::TAPE_SEAL_X), 1.0f);
    // The midpoint needs a tolerance because it is itself a rounded result.
    EXPECT_NEAR(TapeRip::Progress((BoxGeometry::TAPE_START_X + BoxGeometry::TAPE_SEAL_X) / 2.0f), 0.5f,
                1e-5f);
    EXPECT_FLOAT_EQ(TapeRip::Progress(BoxGeometry::TAPE_END_X), 1.0f);
    // Progress stops at 0 here instead of going negative.
    EXPECT_FLOAT_EQ(TapeRip::Progress(-5.0f), 0.0f);
}

}  // namespace
