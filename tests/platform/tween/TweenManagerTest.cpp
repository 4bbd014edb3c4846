/*
 * Steps tweens through time and checks the values they write, the callbacks they run and the
 * moment they stop. The fixture's tests go through the shared `Tweens` functions and advance with
 * `Engine::Frame`, so they also cover the hook into the frame loop. Two tests create a
 * `TweenManager` of their own and call `TweenStep` directly, where the order of tween slots
 * matters. Callbacks and setters mostly capture locals by reference, so a tween still running at
 * the end of a loop pass or block has to be killed before those locals go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace {
// Exact in binary, so that frame times add up to round tween times without drift.
constexpr float FRAME = 1.0f / 16.0f;

class TweenManagerTest : public ::testing::Test {
protected:
    // Install comes after Reset so that the reset cannot undo it. KillAll then leaves no running
    // tween, which the tests that compare `RunningCount` or the number returned by `KillAll`
    // depend on.
    void SetUp() override {
        Engine::Reset();
        Tweens::Install();
        Tweens::KillAll();
        SceneManager::ActiveScene();
    }
    void TearDown() override { Engine::Reset(); }

    // Time passes in whole frames, rounded to the nearest: 0.25 s is 4 frames, while 0.1 s would
    // be 1.6 and so run 2 frames, or 0.125 s. Rounding also keeps a quotient just under a whole
    // number from losing a frame.
    static void Run(float seconds, float frame = FRAME) {
        const long frames = std::lround(seconds / frame);
        for (long i = 0; i < frames; ++i) Engine::Frame(frame);
    }
};

// A plain number tweened through getter and setter; counts the setter's writes.
struct Number {
    float value = 0.0f;
    int writes = 0;
    // Both lambdas hold `this`, so the Number has to stay alive, and at the same address, for as
    // long as its tween is stepped.
    Tween To(float end, float duration) {
        return Tweens::To([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++writes;
                          },
                          end, duration);
    }
};

// Angle between two rotations, degrees.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // push the dot product just above 1, where acos gives NaN, hence the cap. The dot product is
    // the cosine of half the angle: 90 degrees apart gives 0.7071, which acos turns into 45,
    // doubled below.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenManagerTest, WithoutAnEaseTheCurveIsOutQuad) {
    Number n;
    n.To(1.0f, 1.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(n.value, 0.75f);  // 1 - (1 - 0.5)^2
}

TEST_F(TweenManagerTest, TweensAdvanceByGameTime) {
    // Half a second of frames then counts as a quarter second of game time, which is what the
    // linear tween below has to show.
    Time::SetTimeScale(0.5f);
    Number n;
    n.To(1.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_FLOAT_EQ(n.value, 0.25f);
}

TEST_F(TweenManagerTest, InstallingTwiceStillStepsOncePerFrame) {
    Tweens::Install();
    Tweens::Install();
    Number n;
    n.To(1.0f, 1.0f).SetEase(Ease::Linear);
    Engine::Frame(FRAME);
    // SetUp has installed once already, so this is after three installs. If each had added a step
    // of its own, the value would be 3/16 instead of 1/16.
    EXPECT_FLOAT_EQ(n.value, FRAME);
}

TEST_F(TweenManagerTest, LoopsRestartOrGoBackAndForthAndOnlyFiniteOnesComplete) {
    // A pass lasts one second, so `at` reads as the number of passes done plus the fraction of the
    // current one. With a yoyo every second pass runs backwards: at 1.25 one pass is done and the
    // next is a quarter of the way back, 1 - 0.25 = 0.75.
    struct Case {
        std::string name;
        LoopType type;
        int loops;
        float at;
        float expected;
        bool completed;
    };
    const std::vector<Case> cases = {
        {"restart x2, second pass", LoopType::Restart, 2, 1.25f, 0.25f, false},
        {"restart x2, done", LoopType::Restart, 2, 2.0f, 1.0f, true},
        {"restart x2, stays done", LoopType::Restart, 2, 3.0f, 1.0f, true},
        {"yoyo x2, on the way back", LoopType::Yoyo, 2, 1.25f, 0.75f, false},
        {"yoyo x2, ends on its start", LoopType::Yoyo, 2, 2.0f, 0.0f, true},
        {"yoyo x3, third pass", LoopType::Yoyo, 3, 2.5f, 0.5f, false},
        {"yoyo x3, ends on its end", LoopType::Yoyo, 3, 3.0f, 1.0f, true},
        {"yoyo forever, eighth pass goes back", LoopType::Yoyo, INFINITE_LOOPS, 7.25f, 0.75f, false},
        {"restart forever", LoopType::Restart, INFINITE_LOOPS, 5.25f, 0.25f, false},
        {"one pass", LoopType::Yoyo, 1, 1.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Number n;
        int completions = 0;
        const Tween tween = n.To(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        Run(c.at);
        EXPECT_NEAR(n.value, c.expected, 1e-5f);
        // The row that runs on to 3 s with a 2 s tween also expects 1 here, so a finished tween
        // must not report its completion again.
        EXPECT_EQ(completions, c.completed ? 1 : 0);
        EXPECT_EQ(tween.IsActive(), !c.completed);
        // The endless rows are still running, and their lambdas refer to `n` and `completions`,
        // which go out of scope here.
        Tweens::KillAll();
    }
}

TEST_F(TweenManagerTest, CompletingALoopJumpsToTheStateAfterItsLastPass) {
    // `expected` follows from the direction of the last pass: four yoyo passes end with one going
    // back, so 0, and three end going forward, so 1. An endless loop has no last pass and is
    // expected to finish on its end value.
    struct Case {
        std::string name;
        LoopType type;
        int loops;
        float expected;
    };
    const std::vector<Case> cases = {
        {"endless yoyo lands on its end", LoopType::Yoyo, INFINITE_LOOPS, 1.0f},
        {"endless restart lands on its end", LoopType::Restart, INFINITE_LOOPS, 1.0f},
        {"even yoyo lands on its start", LoopType::Yoyo, 4, 0.0f},
        {"odd yoyo lands on its end", LoopType::Yoyo, 3, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Number n;
        const Tween tween = n.To(1.0f, 1.0f).SetLoops(c.loops, c.type);
        // This puts the tween a quarter into its second pass, so completing it has to look at the
        // loop count; finishing only the current pass would leave the yoyo of three at 0.
        Run(1.25f);
        tween.Complete();
        EXPECT_EQ(n.value, c.expected);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenManagerTest, ADelayLeavesTheTargetAloneAndTheStartIsReadWhenItEnds) {
    Number n;
    int updates = 0;
    n.To(20.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] { ++updates; });
    Run(0.25f);
    EXPECT_EQ(n.writes, 0);
    EXPECT_EQ(updates, 0);

    // Starting from 10, the way to 20 is half done at 15. A start read when the tween was made
    // would be 0, and the value half a second into play would be 10.
    n.value = 10.0f;  // someone else moves the value while the tween waits
    Run(0.25f);
    // The delay is used up exactly at this frame, so no play time is left over and the value is
    // still the start.
    EXPECT_FLOAT_EQ(n.value, 10.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(n.value, 15.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(n.value, 20.0f);
}

TEST_F(TweenManagerTest, ADelayEndsWithinTheFrameInWhichItRunsOut) {
    // Half a frame of delay: the other half already counts as play.
    Number half;
    // One frame of 1/16 s spends 1/32 on the delay and 1/32 on play, so the linear value is 1/32.
    half.To(1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(FRAME / 2.0f);
    Engine::Frame(FRAME);
    EXPECT_FLOAT_EQ(half.value, FRAME / 2.0f);

    // 0.1 s at 60 frames a second: float frame times must not push the start a frame late.
    Number tenth;
    tenth.To(1.0f, 1.0f).SetDelay(0.1f);
    for (int i = 0; i < 6; ++i) Engine::Frame(1.0f / 60.0f);
    // The one write has to come from the sixth frame. Starting a frame early would give two
    // writes, and a sum of six float sixtieths taken as less than 0.1 would give none.
    EXPECT_EQ(tenth.writes, 1);
}

TEST_F(TweenManagerTest, IdsCompleteOrKillEveryTweenTheyTag) {
    // All tweens go linearly from 0 to 10 in one second and are at 5 when the operation runs. A
    // tagged tween left at 5 was killed or not reached, one at 10 was completed; the untouched one
    // reaches 7.5 a quarter second later.
    struct Case {
        std::string name;
        std::function<int(TweenId)> operation;
        int returned;
        float tagged;         // value of the two tagged tweens afterwards
        int taggedCallbacks;  // completion callbacks of the two
        bool taggedRunning;
        int otherCallbacks;  // the tween with another id
        float otherLater;    // its value a quarter second later
    };
    const std::vector<Case> cases = {
        {"complete", [](TweenId id) { return Tweens::Complete(id); }, 2, 10.0f, 0, false, 0, 7.5f},
        {"complete with callbacks", [](TweenId id) { return Tweens::Complete(id, true); }, 2, 10.0f, 2, false,
         0, 7.5f},
        {"kill", [](TweenId id) { return Tweens::Kill(id); }, 2, 5.0f, 0, false, 0, 7.5f},
        {"complete all", [](TweenId) { return Tweens::CompleteAll(); }, 3, 10.0f, 0, false, 0, 10.0f},
        {"complete all with callbacks", [](TweenId) { return Tweens::CompleteAll(true); }, 3, 10.0f, 2, false,
         1, 10.0f},
        {"kill all", [](TweenId) { return Tweens::KillAll(); }, 3, 5.0f, 0, false, 0, 5.0f},
        {"id 0 is no tag", [](TweenId) { return Tweens::Complete(NO_TWEEN_ID, true); }, 0, 5.0f, 0, true, 0,
         7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int owner = 0;  // the tag is the address of whatever owns the tweens
        const TweenId id = TweenIdOf(&owner);
        Number a, b, other;
        int taggedCallbacks = 0;
        int otherCallbacks = 0;
        // One tween is tagged with the pointer and the next with the id made from it; both have to
        // end up under the same tag for the counts of 2 to come out.
        a.To(10.0f, 1.0f).SetEase(Ease::Linear).SetId(&owner).OnComplete([&] { ++taggedCallbacks; });
        b.To(10.0f, 1.0f).SetEase(Ease::Linear).SetId(id).OnComplete([&] { ++taggedCallbacks; });
        // The neighbouring id makes sure that only an exact match is taken.
        other.To(10.0f, 1.0f).SetEase(Ease::Linear).SetId(id + 1).OnComplete([&] { ++otherCallbacks; });
        Run(0.5f);

        EXPECT_EQ(c.operation(id), c.returned);
        EXPECT_FLOAT_EQ(a.value, c.tagged);
        EXPECT_FLOAT_EQ(b.value, c.tagged);
        EXPECT_EQ(taggedCallbacks, c.taggedCallbacks);
        EXPECT_EQ(otherCallbacks, c.otherCallbacks);
        EXPECT_EQ(Tweens::IsTweening(&owner), c.taggedRunning);

        // Stopped tweens stay where they were left; the rest go on.
        const int writes = a.writes;
        Run(0.25f);
        if (!c.taggedRunning) {
            EXPECT_EQ(a.writes, writes);
        }
        EXPECT_FLOAT_EQ(other.value, c.otherLater);
        // The third tween, and in the last row the tagged ones too, would otherwise go on writing
        // into Numbers that no longer exist.
        Tweens::KillAll();
    }
}

TEST_F(TweenManagerTest, CompletingATweenInItsDelayResolvesItsEndFromTheValueNow) {
    Number n;
    n.value = 1.0f;
    n.To(2.0f, 1.0f).SetRelative().SetDelay(5.0f).SetId(7);
    Run(0.5f);
    // The tween is still waiting, so its start has not been read yet. Completing it now takes 4 as
    // the start and ends on 4 + 2 = 6; a start read at creation would have given 3.
    n.value = 4.0f;
    EXPECT_EQ(Tweens::Complete(7), 1);
    EXPECT_FLOAT_EQ(n.value, 6.0f);
}

TEST_F(TweenManagerTest, FromAndRelativeTweensResolveTheirEnds) {
    enum class Reads { Position, Scale };
    // `atOnce` tells the two kinds apart: a from value is on the target as soon as the tween is
    // made, while a plain relative tween leaves the target where it is until it is stepped.
    struct Case {
        std::string name;
        std::function<Tween(Transform&)> make;
        Reads reads;
        glm::vec3 atOnce;  // before any frame
        glm::vec3 atEnd;
    };
    // Every object starts at position (1, 1, 1) with scale (2, 2, 2).
    const std::vector<Case> cases = {
        {"scale from zero back to its own scale",
         [](Transform& t) { return Tweens::ScaleFrom(t, 0.0f, 1.0f); }, Reads::Scale, glm::vec3(0.0f),
         glm::vec3(2.0f)},
        {"scale to 0.75 starting from 1.1",
         [](Transform& t) { return Tweens::Scale(t, 0.75f, 1.0f).From(1.1f); }, Reads::Scale, glm::vec3(1.1f),
         glm::vec3(0.75f)},
        {"a from value is set at once, even with a delay",
         [](Transform& t) { return Tweens::ScaleFrom(t, 0.5f, 1.0f).SetDelay(2.0f); }, Reads::Scale,
         glm::vec3(0.5f), glm::vec3(2.0f)},
        {"relative move",
         [](Transform& t) {
             // The given vector is added to the start: (1, 1, 1) + (-1, 0.5, -2.5) = (0, 1.5,
             // -1.5).
             return Tweens::Move(t, {-1.0f, 0.5f, -2.5f}, 1.0f).SetRelative();
         },
         Reads::Position,
         glm::vec3(1.0f),
         {0.0f, 1.5f, -1.5f}},
        {"relative x move",
         [](Transform& t) { return Tweens::MoveX(t, 2.0f, 1.0f).SetRelative(); },
         Reads::Position,
         glm::vec3(1.0f),
         {3.0f, 1.0f, 1.0f}},
        {"relative to a from value",
         [](Transform& t) {
             // The offset is added to the from value and not to the position the object had: (5,
             // 5, 5) + (0, 1, 0), where the old position would have given (1, 2, 1).
             return Tweens::Move(t, {0.0f, 1.0f, 0.0f}, 1.0f).From(glm::vec3(5.0f)).SetRelative();
         },
         Reads::Position,
         glm::vec3(5.0f),
         {5.0f, 6.0f, 5.0f}},
        {"relative scale of one axis",
         [](Transform& t) { return Tweens::ScaleY(t, -1.5f, 1.0f).SetRelative(); },
         Reads::Scale,
         glm::vec3(2.0f),
         {2.0f, 0.5f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = GameObject::Create("object")->transform();
        t.SetPosition(glm::vec3(1.0f));
        t.SetLocalScale(glm::vec3(2.0f));
        const Tween tween = c.make(t);
        const auto read = [&] { return c.reads == Reads::Position ? t.Position() : t.LocalScale(); };
        ExpectNear(read(), c.atOnce);
        // Three seconds cover the longest row, a delay of two seconds followed by one second of
        // play.
        Run(3.0f);
        ExpectNear(read(), c.atEnd);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenManagerTest, ARelativeRestartLoopStartsEveryPassFromItsFirstStart) {
    Transform& hand = GameObject::Create("hand")->transform();
    hand.SetPosition({-1.0f, 0.5f, -2.5f});
    Tweens::MoveX(hand, 2.0f, 1.0f)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(INFINITE_LOOPS, LoopType::Restart);
    Run(0.5f);
    // The start x is -1 and the offset 2, so each pass runs from -1 to 1 and is at 0 halfway.
    ExpectNear(hand.Position(), {0.0f, 0.5f, -2.5f});
    Run(0.75f);
    // At 1.25 s the second pass is a quarter done: -1 + 0.5 = -0.5. Had the offset been added
    // again to where the first pass ended, x would be 1.5.
    ExpectNear(hand.Position(), {-0.5f, 0.5f, -2.5f});
    Run(2.5f);
    // After 3.75 s in all, the fourth pass is three quarters done: -1 + 1.5 = 0.5.
    ExpectNear(hand.Position(), {0.5f, 0.5f, -2.5f});
}

TEST_F(TweenManagerTest, EachTweenWritesItsOwnChannelInItsOwnSpace) {
    // `check` gets the same two components after the full second and looks at the channel the
    // tween was meant for. The turned and moved parent keeps world and local values apart, so a
    // tween that writes into the wrong space gives a different result.
    struct Case {
        std::string name;
        std::function<Tween(Transform&, RectTransform&)> make;
        std::function<void(const Transform&, const RectTransform&)> check;
    };
    // The object hangs below a moved and turned parent, at local (0, 5, 0) with scale 2.
    const std::vector<Case> cases = {
        {"world position",
         [](Transform& t, RectTransform&) {
             return Tweens::Move(t, {1, 2, 3}, 1.0f);
         },
         [](const Transform& t, const RectTransform&) {
             ExpectNear(t.Position(), {1, 2, 3});
         }},
        {"local position",
         [](Transform& t, RectTransform&) {
             return Tweens::LocalMove(t, {1, 2, 3}, 1.0f);
         },
         [](const Transform& t, const RectTransform&) {
             ExpectNear(t.LocalPosition(), {1, 2, 3});
         }},
        {"world x", [](Transform& t, RectTransform&) { return Tweens::MoveX(t, 4.0f, 1.0f); },
         [](const Transform& t, const RectTransform&) {
             // The object's starting point is worked out again from its parent, since the tween
             // has already moved it. It lies at (10, 5, 0) in the world, so only the 10 may have
             // become 4; a move along the parent's turned x axis would have changed z instead.
             const glm::vec3 before = t.Parent()->TransformPoint({0, 5, 0});
             ExpectNear(t.Position(), {4.0f, before.y, before.z});
         }},
        {"local x", [](Transform& t, RectTransform&) { return Tweens::LocalMoveX(t, 4.0f, 1.0f); },
         [](const Transform& t, const RectTransform&) {
             ExpectNear(t.LocalPosition(), {4, 5, 0});
         }},
        {"world rotation",
         [](Transform& t, RectTransform&) {
             return Tweens::RotateTo(t, {0, 30, 0}, 1.0f);
         },
         [](const Transform& t, const RectTransform&) {
             // The parent is already turned by 90 degrees, so writing 30 into the local rotation
             // would leave the object at 120 in the world.
             EXPECT_LT(AngleBetween(t.Rotation(), EulerToQuat({0, 30, 0})), 0.01f);
         }},
        {"local rotation",
         [](Transform& t, RectTransform&) {
             return Tweens::LocalRotateTo(t, {0, 30, 0}, 1.0f);
         },
         [](const Transform& t, const RectTransform&) {
             EXPECT_LT(AngleBetween(t.LocalRotation(), EulerToQuat({0, 30, 0})), 0.01f);
         }},
        {"scale", [](Transform& t, RectTransform&) { return Tweens::Scale(t, glm::vec3(1, 2, 3), 1.0f); },
         [](const Transform& t, const RectTransform&) {
             ExpectNear(t.LocalScale(), {1, 2, 3});
         }},
        {"uniform scale", [](Transform& t, RectTransform&) { return Tweens::Scale(t, 0.5f, 1.0f); },
         [](const Transform& t, const RectTransform&) { ExpectNear(t.LocalScale(), glm::vec3(0.5f)); }},
        {"x scale", [](Transform& t, RectTransform&) { return Tweens::ScaleX(t, 3.0f, 1.0f); },
         [](const Transform& t, const RectTransform&) {
             ExpectNear(t.LocalScale(), {3, 2, 2});
         }},
        {"y scale", [](Transform& t, RectTransform&) { return Tweens::ScaleY(t, 0.0f, 1.0f); },
         [](const Transform& t, const RectTransform&) {
             ExpectNear(t.LocalScale(), {2, 0, 2});
         }},
        {"z scale", [](Transform& t, RectTransform&) { return Tweens::ScaleZ(t, 1.0f, 1.0f); },
         [](const Transform& t, const RectTransform&) {
             ExpectNear(t.LocalScale(), {2, 2, 1});
         }},
        {"layout size",
         [](Transform&, RectTransform& r) {
             return Tweens::Size(r, {150, 150}, 1.0f);
         },
         [](const Transform& t, const RectTransform& r) {
             // A size tween has to go into the layout rectangle alone; the scale of 2 checked next
             // shows that it was not done by stretching the object.
             EXPECT_EQ(r.SizeDelta(), glm::vec2(150, 150));
             ExpectNear(t.LocalScale(), glm::vec3(2.0f));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("parent");
        parent->transform().SetPosition({10, 0, 0});
        parent->transform().SetEulerAngles({0, 90, 0});
        GameObject* object = GameObject::Create("object", &parent->transform());
        object->transform().SetLocalPosition({0, 5, 0});
        object->transform().SetLocalScale(glm::vec3(2.0f));
        // The rectangle is added in every row, so the Transform tweens are also tried on an object
        // that has one.
        RectTransform* rect = object->AddComponent<RectTransform>();
        c.make(object->transform(), *rect);
        Run(1.0f);
        c.check(object->transform(), *rect);
    }
}

TEST_F(TweenManagerTest, OneAxisTweensLeaveTheOtherAxesToOthers) {
    Transform& bar = GameObject::Create("bar")->transform();
    Tweens::ScaleX(bar, 0.5f, 1.0f);
    Tweens::MoveX(bar, 3.0f, 1.0f);
    Run(0.5f);
    // Other code takes over y and z halfway and passes x through as it stands. A tween that wrote
    // back the whole vector it saw at the start would undo the 4 and 5 in the second half.
    bar.SetLocalScale({bar.LocalScale().x, 4.0f, 5.0f});
    bar.SetPosition({bar.Position().x, 7.0f, 8.0f});  // say, physics moves it meanwhile
    Run(0.5f);
    ExpectNear(bar.LocalScale(), {0.5f, 4.0f, 5.0f});
    ExpectNear(bar.Position(), {3.0f, 7.0f, 8.0f});
}

TEST_F(TweenManagerTest, RotationsTurnTheShortWay) {
    struct Case {
        // Angles about y in degrees. `midwayY` tells the direction taken: from 350 to 10 the short
        // way is 20 degrees through 0, while the long way would be at 180 by then.
        float fromY;
        float toY;
        float midwayY;
    };
    const std::vector<Case> cases = {{350, 10, 0}, {10, 350, 0}, {170, 190, 180}, {0, 90, 45}, {300, 0, 330}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromY) + " -> " + std::to_string(c.toY));
        Transform& t = GameObject::Create("turner")->transform();
        t.SetEulerAngles({0, c.fromY, 0});
        Tweens::RotateTo(t, {0, c.toY, 0}, 1.0f).SetEase(Ease::Linear);
        const glm::quat target = EulerToQuat({0, c.toY, 0});
        float lastToTarget = AngleBetween(t.Rotation(), target);
        // Sixteen frames of 1/16 s are the whole tween, so frame 8 is exactly halfway under the
        // linear ease.
        for (int frame = 1; frame <= 16; ++frame) {
            Engine::Frame(FRAME);
            const float toTarget = AngleBetween(t.Rotation(), target);
            // The small allowance covers float noise in the measured angle; a turn the long way
            // round would first increase the distance by whole degrees.
            EXPECT_LE(toTarget, lastToTarget + 1e-3f) << "frame " << frame;  // never turns away
            lastToTarget = toTarget;
            if (frame == 8) {
                EXPECT_LT(AngleBetween(t.Rotation(), EulerToQuat({0, c.midwayY, 0})), 0.05f);
            }
        }
        EXPECT_LT(lastToTarget, 0.01f);
    }
}

TEST_F(TweenManagerTest, APathStartsWhereTheObjectIsAndPassesThroughEveryPoint) {
    const glm::vec3 start{0, 0, 0};
    const glm::vec3 b{1, 2, 0};
    const glm::vec3 c{3, 2, 2};
    struct Case {
        std::string name;
        std::vector<glm::vec3> points;
    };
    const std::vector<Case> cases = {
        {"its own position given first", {start, b, c}},
        {"only the points ahead", {b, c}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Transform& money = GameObject::Create("money")->transform();
        money.SetPosition(start);
        bool completed = false;
        Tweens::Path(money, row.points, 1.0f, 10).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
        // The path is a little over 5 units long, so a step of 1/256 s moves about 0.02 and some
        // frame lands within 0.03 of `b`. With the usual 1/16 s the object could pass `b` by more
        // than that without the curve being wrong.
        constexpr float fine = 1.0f / 256.0f;
        float nearestB = INFINITY;
        Engine::Frame(fine);
        // One fine step may only leave the start a little. In the second row a path that began at
        // its first given point would already be more than 2 units away.
        EXPECT_LT(glm::distance(money.Position(), start), 0.05f);
        // Around 256 frames finish the tween; the bound lets a tween that does not complete fail
        // the check below instead of looping forever.
        for (int frame = 0; frame < 1000 && !completed; ++frame) {
            Engine::Frame(fine);
            nearestB = std::min(nearestB, glm::distance(money.Position(), b));
        }
        EXPECT_TRUE(completed);
        EXPECT_LT(nearestB, 0.03f);
        ExpectNear(money.Position(), c, 1e-5f);
    }
}

TEST_F(TweenManagerTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
    // `make` starts a tween on the object or the number, and `victim` picks what is destroyed,
    // which need not be the tween's direct target.
    struct Case {
        std::string name;
        std::function<Tween(GameObject&, Number&)> make;
        std::function<Object*(GameObject&)> victim;
    };
    const std::vector<Case> cases = {
        {"the moved object",
         [](GameObject& o, Number&) {
             return Tweens::Move(o.transform(), {5, 0, 0}, 1.0f);
         },
         [](GameObject& o) -> Object* { return &o; }},
        {"the parent of the moved object",
         [](GameObject& o, Number&) {
             // The tween holds the child, while `victim` destroys the parent, so the loss has to
             // be noticed through the hierarchy.
             return Tweens::Move(GameObject::Create("child", &o.transform())->transform(), {5, 0, 0}, 1.0f);
         },
         [](GameObject& o) -> Object* { return &o; }},
        {"the layout rectangle alone",
         [](GameObject& o, Number&) {
             // Only the component goes here and its object lives on, so watching the object alone
             // would not be enough.
             return Tweens::Size(*o.AddComponent<RectTransform>(), {5, 5}, 1.0f);
         },
         [](GameObject& o) -> Object* { return o.GetComponent<RectTransform>(); }},
        {"the owner of a number tween",
         [](GameObject& o, Number& n) { return n.To(5.0f, 1.0f).SetOwner(&o); },
         [](GameObject& o) -> Object* { return &o; }},
    };
    // The loss is noticed either by the next step or by a complete-all that comes before it.
    for (const bool completeFirst : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (completeFirst ? ", completed first" : ", stepped first"));
            GameObject* object = GameObject::Create("target");
            Number number;
            int updates = 0;
            int completions = 0;
            const Tween tween =
                c.make(*object, number).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
            Run(0.25f);
            // The tween has to be seen running first, or the unchanged counts below would also fit
            // one that was not started.
            ASSERT_GT(updates, 0);

            Object::Destroy(c.victim(*object));
            Engine::Frame(FRAME);  // still there during this frame's tween step; gone at the frame's end
            // Both counts are taken after that last frame, because the tween may still move its
            // target during it.
            const int updatesBefore = updates;
            const int writesBefore = number.writes;
            if (completeFirst) {
                // A tween that has lost its target is not counted as completed, and its completion
                // callback does not run even though callbacks are asked for.
                EXPECT_EQ(Tweens::CompleteAll(true), 0);
            }
            Run(1.0f);
            EXPECT_EQ(updates, updatesBefore);
            EXPECT_EQ(number.writes, writesBefore);
            EXPECT_EQ(completions, 0);
            EXPECT_FALSE(tween.IsActive());
        }
    }
}

TEST_F(TweenManagerTest, AnEmptyOwnerCountsAsDestroyed) {
    Number n;
    // An empty reference is not the same as no owner: the other number tweens set none and run
    // normally, while this one has to end before its first write.
    n.To(5.0f, 1.0f).SetOwner(Ref<Object>());
    Run(0.5f);
    EXPECT_EQ(n.writes, 0);
    EXPECT_EQ(Tweens::RunningCount(), 0);
}

TEST(TweenManager, ATweenStartedByACallbackAdvancesFromTheNextStep) {
    // A manager of its own, so that the new tween surely takes a slot after the one whose callback
    // made it: the step must skip it even though its walk reaches it.
    TweenManager manager;
    float first = 0.0f;
    float second = 0.0f;
    int secondWrites = 0;
    manager.To([&] { return first; }, [&](float v) { first = v; }, 1.0f, 0.25f).OnComplete([&] {
        manager
            .To([&] { return second; },
                [&](float v) {
                    second = v;
                    ++secondWrites;
                },
                1.0f, 1.0f)
            .SetEase(Ease::Linear);
    });
    // The first tween lasts 0.25 s, which is four steps, so its callback creates the second tween
    // during the last of them.
    for (int i = 0; i < 4; ++i) manager.TweenStep(FRAME);
    EXPECT_FLOAT_EQ(first, 1.0f);
    // The first tween's slot is still in use while its callback runs, so the new tween comes later
    // in the same walk and would have been written once if the walk did not leave it out.
    EXPECT_EQ(secondWrites, 0);
    EXPECT_EQ(manager.RunningCount(), 1);
    manager.TweenStep(FRAME);
    // One step since it was made gives 1/16; a step taken together with its maker would show here
    // as 2/16.
    EXPECT_FLOAT_EQ(second, FRAME);
}

TEST(TweenManager, CompletingAChainLeavesItsNextLinkRunning) {
    // Tagged tweens whose completion starts the next one under the same tag (a shuttle back and forth).
    // A manager of its own puts each new link in a later slot, where a careless walk would reach it.
    struct Case {
        std::string name;
        std::function<int(TweenManager&)> complete;
    };
    const std::vector<Case> cases = {
        {"by id", [](TweenManager& m) { return m.Complete(9, true); }},
        {"all", [](TweenManager& m) { return m.CompleteAll(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager manager;
        float value = 0.0f;
        int links = 0;
        // Each call starts a link that goes one unit beyond the current value and has this same
        // function as its completion callback, so completing one link starts the next under id 9.
        std::function<void()> next = [&] {
            if (++links > 5) return;  // a bound, so that a broken walk fails instead of running forever
            manager.To([&] { return value; }, [&](float v) { value = v; }, value + 1.0f, 1.0f)
                .SetId(9)
                .OnComplete(next);
        };
        next();
        manager.TweenStep(0.5f);
        // Only the link that was running when the call began counts. Completing the new ones too
        // would run down the chain and return more.
        EXPECT_EQ(c.complete(manager), 1);
        EXPECT_EQ(links, 2);
        // The first link was finished at 1, and the second, started from there by the callback,
        // has not moved yet.
        EXPECT_FLOAT_EQ(value, 1.0f);
        EXPECT_TRUE(manager.IsTweening(9));
        // Killing runs no completion callback, so no further link is started and the tag is free
        // afterwards.
        EXPECT_EQ(manager.Kill(9), 1);
        EXPECT_FALSE(manager.IsTweening(9));
    }
}

TEST_F(TweenManagerTest, CallbacksMayEndOrChangeTweensWhileTheyRun) {
    // An update callback that kills its own tween.
    {
        Number n;
        int updates = 0;
        int completions = 0;
        // The handle has to exist before the callback that names it. It is captured by reference,
        // so the callback sees the value assigned below and not this empty one.
        Tween self;
        self = n.To(1.0f, 1.0f)
                   .OnUpdate([&] {
                       // The remaining frames of the second must bring no third update, and the
                       // kill must not count as a completion.
                       if (++updates == 2) self.Kill();
                   })
                   .OnComplete([&] { ++completions; });
        Run(1.0f);
        EXPECT_EQ(updates, 2);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(self.IsActive());
    }
    // Two tweens that kill each other from their update callbacks: whichever steps first stops the
    // other before it moves, so exactly one of them writes.
    {
        Number left, right;
        Tween leftTween, rightTween;
        // `rightTween` is still empty here; the reference is only followed at the first frame,
        // when both handles have been assigned.
        leftTween = left.To(1.0f, 1.0f).OnUpdate([&] { rightTween.Kill(); });
        rightTween = right.To(1.0f, 1.0f).OnUpdate([&] { leftTween.Kill(); });
        Engine::Frame(FRAME);
        EXPECT_EQ(left.writes + right.writes, 1);
        EXPECT_NE(leftTween.IsActive(), rightTween.IsActive());
        // The survivor is the one tween left, and killing it here also ends the use of this
        // block's locals.
        EXPECT_EQ(Tweens::KillAll(), 1);
    }
    // A completion callback that completes another tween with its callbacks.
    {
        Number a, b;
        int bCompletions = 0;
        const Tween bTween = b.To(1.0f, 5.0f).OnComplete([&] { ++bCompletions; });
        // This tween lasts one frame, so its callback runs inside the step. `bTween` has five
        // seconds to go and has to be taken to its end from within that walk, with its own
        // callback run exactly once.
        a.To(1.0f, FRAME).OnComplete([&] { bTween.Complete(true); });
        Engine::Frame(FRAME);
        EXPECT_FLOAT_EQ(b.value, 1.0f);
        EXPECT_EQ(bCompletions, 1);
    }
    // An update callback that replaces itself: the new one runs from the next step.
    {
        Number n;
        int firsts = 0;
        int seconds = 0;
        Tween self;
        self = n.To(1.0f, 1.0f).OnUpdate([&] {
            ++firsts;
            // The callback replaces the very function that is being run, so the manager must keep
            // the old one alive until it returns. Of the four frames, the first goes to the old
            // callback and the other three to the new one.
            self.OnUpdate([&] { ++seconds; });
        });
        Run(0.25f);
        EXPECT_EQ(firsts, 1);
        EXPECT_EQ(seconds, 3);
        // The tween still has three quarters of a second to run and its callback refers to the
        // counters of this block.
        Tweens::KillAll();
    }
}

TEST_F(TweenManagerTest, AHandleOutlivingItsTweenIsHarmless) {
    Number a, b;
    const Tween old = a.To(1.0f, FRAME);
    Engine::Frame(FRAME);
    EXPECT_FALSE(old.IsActive());

    const Tween fresh = b.To(1.0f, 1.0f).SetEase(Ease::Linear);  // may take the old tween's slot
    // If the handle looked only at the slot, a new tween there would get this delay, ease and
    // callback.
    old.SetEase(Ease::InBack).SetDelay(3.0f).OnComplete([] { FAIL() << "stale handle reached a tween"; });
    old.Kill();
    old.Complete(true);
    EXPECT_TRUE(fresh.IsActive());
    Engine::Frame(FRAME);
    // A linear 1/16 after one frame shows that neither the InBack ease nor the three seconds of
    // delay reached this tween.
    EXPECT_FLOAT_EQ(b.value, FRAME);

    // A handle made without a tween has to accept the same calls, and the setters have to return a
    // handle that is just as inactive, so chained calls go through.
    const Tween none;
    none.Kill();
    EXPECT_FALSE(none.SetId(3).IsActive());
}

TEST_F(TweenManagerTest, AZeroDurationTweenEndsAtItsFirstStep) {
    Number n;
    int completions = 0;
    n.To(5.0f, 0.0f).OnComplete([&] { ++completions; });
    // Even with no duration nothing is written when the tween is made; the end value and the
    // completion callback both wait for the first step.
    EXPECT_EQ(n.writes, 0);
    Engine::Frame(FRAME);
    EXPECT_FLOAT_EQ(n.value, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, ASceneLoadDropsEveryTweenWithoutTouchingIt) {
    SceneManager::Register("TweenManagerTest.Empty", [](Scene&) {});
    Number n;
    int completions = 0;
    // This number belongs to no scene object, so it shows that a load drops all running tweens and
    // not only those whose target goes away with the old scene.
    n.To(1.0f, 1.0f).OnComplete([&] { ++completions; });
    Tweens::Move(GameObject::Create("mover")->transform(), {1, 1, 1}, 1.0f).OnComplete([&] {
        ++completions;
    });
    Run(0.25f);
    // Taken before the load is requested, so a write made while the tweens are dropped, such as a
    // jump to the end value, would be noticed below.
    const int writes = n.writes;

    SceneManager::LoadScene("TweenManagerTest.Empty");
    Engine::Frame(FRAME);
    EXPECT_EQ(Tweens::RunningCount(), 0);
    EXPECT_EQ(n.writes, writes);
    EXPECT_EQ(completions, 0);
}
}  // namespace
