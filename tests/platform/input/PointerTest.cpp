/*
 * Checks what a component sees of the pointer frame by frame, fed by raw events or by a scripted
 * gesture. The fixture resets the engine and pointer and puts a recorder on a game object, which
 * appends one sample per update. Apart from the reset test, a test runs a fixed number of frames
 * and compares the full sample list, so a missing or extra frame fails as surely as a wrong flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/input/PointerFeed.h"
#include "platform/input/ScriptedPointer.h"

namespace {

// What a component sees of the pointer in its per-frame call.
struct Sample {
    bool down;
    bool held;
    bool up;
    glm::vec2 position;

    // Compares positions exactly, with no tolerance, so expected coordinates must be values the
    // float arithmetic reaches exactly.
    bool operator==(const Sample&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Sample& s) {
    return out << "{down " << s.down << ", held " << s.held << ", up " << s.up << ", at (" << s.position.x
               << ", " << s.position.y << ")}";
}

class Recorder : public Component {
public:
    std::vector<Sample> samples;
    void Update() override {
        samples.push_back(
            {Pointer::GetButtonDown(), Pointer::GetButton(), Pointer::GetButtonUp(), Pointer::Position()});
    }
};

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Pointer::Reset();
        Input::Install();
        recorder = GameObject::Create("Recorder")->AddComponent<Recorder>();
    }
    void TearDown() override {
        Pointer::Reset();
        Engine::Reset();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Frame(1.0f / 60.0f);
    }

    Recorder* recorder = nullptr;
};

constexpr Sample Idle(glm::vec2 at) {
    return {false, false, false, at};
}
// The press frame counts as held too, while the release frame below does not.
constexpr Sample Down(glm::vec2 at) {
    return {true, true, false, at};
}
constexpr Sample Held(glm::vec2 at) {
    return {false, true, false, at};
}
constexpr Sample Up(glm::vec2 at) {
    return {false, false, true, at};
}

TEST_F(PointerTest, PressHoldRelease) {
    ScriptedPointer pointer;
    // One step per frame: press, wait, move, release, wait. The sixth frame runs past the script
    // and must still read idle at (30, 40).
    pointer.Press({10, 20}).Wait(1).MoveTo({30, 40}).Release().Wait(1);
    Frames(6);
    const std::vector<Sample> expected = {Down({10, 20}), Held({10, 20}), Held({30, 40}),
                                          Up({30, 40}),   Idle({30, 40}), Idle({30, 40})};
    EXPECT_EQ(recorder->samples, expected);
    EXPECT_TRUE(pointer.Done());
}

// Raw events that arrive between two frames: each press and release still gets its own frame, at
// the position where it happened; moves between transitions are not lost.
TEST_F(PointerTest, QueuedFeedEventsApplyOneTransitionPerFrame) {
    struct Case {
        const char* name;
        void (*feed)();
        std::vector<Sample> expected;
    };
    const std::vector<Case> cases = {
        {"press and release in one frame",
         [] {
             PointerFeed::Move(5, 6);
             PointerFeed::Down();
             PointerFeed::Up();
         },
         {Down({5, 6}), Up({5, 6}), Idle({5, 6})}},
        {"moves around the transitions",
         [] {
             // (1, 1) and (3, 3) are overtaken before a transition and never show in a sample. (9,
             // 9) follows the release, so it waits for the frame after it.
             PointerFeed::Move(1, 1);
             PointerFeed::Move(2, 2);
             PointerFeed::Down();
             PointerFeed::Move(3, 3);
             PointerFeed::Move(4, 4);
             PointerFeed::Up();
             PointerFeed::Move(9, 9);
         },
         {Down({2, 2}), Up({4, 4}), Idle({9, 9})}},
        {"two taps",
         [] {
             PointerFeed::Move(1, 0);
             PointerFeed::Down();
             PointerFeed::Up();
             PointerFeed::Move(2, 0);
             PointerFeed::Down();
             PointerFeed::Up();
         },
         {Down({1, 0}), Up({1, 0}), Down({2, 0}), Up({2, 0}), Idle({2, 0})}},
        {"a second press while held and a release while up are dropped",
         [] {
             // The button is already up here, so this release must not use up a frame; the same
             // goes for the second press below.
             PointerFeed::Up();
             PointerFeed::Move(7, 7);
             PointerFeed::Down();
             PointerFeed::Down();
             PointerFeed::Up();
         },
         {Down({7, 7}), Up({7, 7}), Idle({7, 7})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the button state and samples of the last case must go
        // first.
        Pointer::Reset();
        recorder->samples.clear();
        c.feed();
        Frames(static_cast<int>(c.expected.size()));
        EXPECT_EQ(recorder->samples, c.expected);
        // A transition left in the queue would show only in a later frame, past the compared
        // samples.
        EXPECT_FALSE(Pointer::HasPendingTransition());
    }
}

TEST_F(PointerTest, ScriptedTapIsSeenAsDownThenUp) {
    ScriptedPointer pointer;
    pointer.Tap({100, 200}).Tap({300, 400});
    Frames(5);
    const std::vector<Sample> expected = {Down({100, 200}), Up({100, 200}), Down({300, 400}), Up({300, 400}),
                                          Idle({300, 400})};
    EXPECT_EQ(recorder->samples, expected);
}

// The last held frame already sees the end point, so a drag handler that reads the position while the
// button is held ends where the drag ends.
TEST_F(PointerTest, ScriptedDragMovesInEvenStepsThenReleasesAtTheEnd) {
    ScriptedPointer pointer;
    // Each step moves by (40 - 0) / 4 = 10 and (60 - 100) / 4 = -10. One press, four held frames
    // and one release make six frames, and the seventh is idle.
    pointer.Drag({0, 100}, {40, 60}, 4);
    Frames(7);
    const std::vector<Sample> expected = {Down({0, 100}), Held({10, 90}), Held({20, 80}), Held({30, 70}),
                                          Held({40, 60}), Up({40, 60}),   Idle({40, 60})};
    EXPECT_EQ(recorder->samples, expected);
}

TEST_F(PointerTest, ScriptedPointerStopsFeedingOnceDestroyed) {
    {
        ScriptedPointer pointer;
        pointer.Press({1, 1}).Release();
        // Only the press has played when the pointer goes out of scope; the queued release is lost
        // with it, so the button stays held.
        Frames(1);
    }
    Frames(2);
    const std::vector<Sample> expected = {Down({1, 1}), Held({1, 1}), Held({1, 1})};
    EXPECT_EQ(recorder->samples, expected);
}

TEST_F(PointerTest, ResetReleasesAndDropsQueuedEvents) {
    PointerFeed::Move(3, 3);
    PointerFeed::Down();
    Frames(1);
    // No frame runs after this, so the button is still held and the release still queued when
    // Reset is called.
    PointerFeed::Up();
    Pointer::Reset();
    EXPECT_FALSE(Pointer::GetButton());
    EXPECT_FALSE(Pointer::HasPendingTransition());
    EXPECT_EQ(Pointer::Position(), glm::vec2(0.0f));
}

}  // namespace
