#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"

namespace {

// A box lid that opens, idles and closes, the way the game's box is animated: every pose and event
// is written down so a test can read the order back.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::Clear();
        animator_ = GameObject::Create("Box")->AddComponent<Animator>();
        animator_->AddState("Open", 0.5f, [this](float t) { poses_.push_back("Open " + Round(t)); });
        animator_->AddState(
            "Idle", 1.0f, [this](float t) { poses_.push_back("Idle " + Round(t)); }, true);
        animator_->AddState("Closing", 0.5f, [this](float t) { poses_.push_back("Closing " + Round(t)); });
        animator_->AddExitTransition("Open", "Idle");
        animator_->AddTriggerTransition("Idle", "Closing", "Close");
        animator_->AddEvent("Closing", 1.0f, [this] { events_.push_back("BoxClosed"); });
    }
    void TearDown() override { Engine::Reset(); }

    static std::string Round(float t) { return std::to_string(static_cast<int>(t * 100.0f + 0.5f)); }
    void Run(float seconds, float step = 0.1f) {
        for (float done = 0.0f; done < seconds - 1e-4f; done += step) animator_->Step(step);
    }

    Animator* animator_ = nullptr;
    std::vector<std::string> poses_;
    std::vector<std::string> events_;
};

}  // namespace

TEST_F(AnimatorTest, StartsInTheFirstStateAndHoldsTheEndOfAClip) {
    Engine::Frame(0.25f);  // Start enters the default state; Update plays a quarter second
    EXPECT_EQ(animator_->CurrentState(), "Open");
    EXPECT_EQ(poses_, std::vector<std::string>{"Open 50"});
    animator_->Step(0.5f);  // past the end: the last pose, then the exit transition next step
    EXPECT_EQ(poses_.back(), "Open 100");
    animator_->Step(0.25f);
    EXPECT_EQ(animator_->CurrentState(), "Idle");
    EXPECT_EQ(poses_.back(), "Idle 25");
}

TEST_F(AnimatorTest, TriggerWaitsForItsTransitionAndIsConsumed) {
    animator_->SetTrigger("Close");  // no transition out of "Open" takes it
    Run(0.3f);
    EXPECT_EQ(animator_->CurrentState(), "Open");
    EXPECT_TRUE(animator_->IsTriggerSet("Close"));
    Run(0.4f);  // "Open" ends, "Idle" is entered, and the next step takes the trigger
    Run(0.1f);
    EXPECT_EQ(animator_->CurrentState(), "Closing");
    EXPECT_FALSE(animator_->IsTriggerSet("Close"));
}

TEST_F(AnimatorTest, EndEventRunsOnceWhenTheClipReachesItsEnd) {
    animator_->Play("Idle");
    animator_->SetTrigger("Close");
    Run(0.4f);
    EXPECT_TRUE(events_.empty());
    Run(0.2f);
    EXPECT_EQ(events_, std::vector<std::string>{"BoxClosed"});
    Run(2.0f);
    EXPECT_EQ(events_.size(), 1u);
    EXPECT_EQ(poses_.back(), "Closing 100");
}

TEST_F(AnimatorTest, LoopingClipRunsItsEventsEveryLoop) {
    int loops = 0;
    animator_->AddEvent("Idle", 1.0f, [&] { ++loops; });
    animator_->Play("Idle");
    Run(3.5f, 0.25f);
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(poses_.back(), "Idle 50");
    animator_->Step(10.0f);  // a long stall still counts every loop it passed
    EXPECT_EQ(loops, 13);
}

TEST_F(AnimatorTest, IntegerParameterDrivesAnyStateTransitionsWithoutReentering) {
    Animator* player = GameObject::Create("Player")->AddComponent<Animator>();
    const std::vector<std::string> modes = {"Idle", "Running", "Idle2"};
    for (size_t i = 0; i < modes.size(); ++i) {
        player->AddState(modes[i], 1.0f, {}, true);
        player->AddIntegerTransition(Animator::ANY_STATE, modes[i], "AnimMode", static_cast<int>(i));
    }
    player->SetInteger("AnimMode", 1);
    player->Step(0.1f);
    EXPECT_EQ(player->CurrentState(), "Running");
    player->Step(0.3f);  // the condition still holds, but the state is not started over
    EXPECT_NEAR(player->NormalizedTime(), 0.4f, 1e-4f);
    player->SetInteger("AnimMode", 2);
    player->Step(0.1f);
    EXPECT_EQ(player->CurrentState(), "Idle2");
    EXPECT_EQ(player->GetInteger("AnimMode"), 2);
    EXPECT_EQ(player->GetInteger("Unset"), 0);
}

TEST_F(AnimatorTest, PlayByNameOrNumberAndUnknownStatesWarn) {
    animator_->Play(2);
    animator_->Step(0.1f);
    EXPECT_EQ(animator_->CurrentState(), "Closing");
    animator_->Play("Open", 0.5f);
    animator_->Step(0.0f);
    EXPECT_EQ(poses_.back(), "Open 50");

    animator_->Play("Nowhere");
    animator_->Play(7);
    EXPECT_EQ(animator_->CurrentState(), "Open");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Nowhere"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "7"));
}

TEST_F(AnimatorTest, PlayFromAnEventSkipsTheRestOfTheOldClip) {
    animator_->AddEvent("Open", 0.5f, [this] { animator_->Play("Closing"); });
    animator_->AddEvent("Open", 0.8f, [this] { events_.push_back("late"); });
    animator_->Step(0.45f);  // passes 0.5 and 0.8 of the 0.5 s clip in one step
    EXPECT_EQ(animator_->CurrentState(), "Closing");
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(poses_.empty());  // neither the old clip's pose nor the new one's yet
}

TEST_F(AnimatorTest, InactiveObjectDoesNotAnimate) {
    Engine::Frame(0.1f);
    animator_->gameObject().SetActive(false);
    for (int i = 0; i < 10; ++i) Engine::Frame(0.1f);
    EXPECT_EQ(animator_->CurrentState(), "Open");
    EXPECT_EQ(poses_.size(), 1u);
}
