// Waiting routines and delayed actions: due-time order, game time, dropping with the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace {
struct Host : Component {
    // Must be set before a Ticks routine first resumes, because the routine writes through it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    Routine Ticks(int count, float every) {
        for (int i = 0; i < count; ++i) {
            // The wait comes before the entry, so starting the routine logs nothing; the first
            // tick falls due after one full interval.
            co_await WaitForSeconds{every};
            log->push_back("tick " + std::to_string(i));
        }
    }
};

class Timers : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    // Runs whole frames of real time. Adding 0.5 rounds to the nearest frame, so a product just
    // under a whole number does not lose one: 0.1 s gives 6 frames, 0.06 s gives 4.
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) Engine::Frame(1.0f / 60.0f);
    }
};
}  // namespace

TEST_F(Timers, DelayedActionsRunInDueOrderNeverInsideTheCall) {
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> order;
    Scheduler::After(host->LifetimeToken(), 0.5f, [&] { order.push_back("late"); });
    Scheduler::After(host->LifetimeToken(), 0.1f, [&] { order.push_back("early"); });
    // Due at the same time as the one before; such ties run in the order they were scheduled.
    Scheduler::After(host->LifetimeToken(), 0.1f, [&] { order.push_back("early too"); });
    EXPECT_TRUE(order.empty());
    RunSeconds(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "early too"}));
    // 6 + 24 frames make up the 0.5 s of the first action, which was scheduled first but runs
    // last.
    RunSeconds(0.4f);
    EXPECT_EQ(order.back(), "late");
}

TEST_F(Timers, TimeScaleStretchesWaits) {
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    bool ran = false;
    Time::SetTimeScale(0.5f);
    Scheduler::After(host->LifetimeToken(), 0.1f, [&] { ran = true; });
    // 9 frames at half speed are 0.075 s of game time, short of 0.1. The 4 frames that follow
    // bring it to about 0.108.
    RunSeconds(0.15f);
    EXPECT_FALSE(ran);
    RunSeconds(0.06f);
    EXPECT_TRUE(ran);
}

TEST_F(Timers, ActionsAndRoutinesDieWithTheirHost) {
    std::vector<std::string> log;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    host->log = &log;
    host->StartRoutine(host->Ticks(5, 0.1f));
    bool ran = false;
    Scheduler::After(host->LifetimeToken(), 0.3f, [&] { ran = true; });
    // 12 frames: two ticks are through, three are still to come, and the action at 0.3 s is not
    // yet due.
    RunSeconds(0.2f);
    EXPECT_EQ(log.size(), 2u);
    Object::Destroy(&host->gameObject());
    // Long enough for the remaining ticks and the action to have fallen due, had they outlived the
    // host.
    RunSeconds(0.5f);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(ran);
}

TEST_F(Timers, StoppedRoutineNeverResumes) {
    std::vector<std::string> log;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    host->log = &log;
    host->StartRoutine(host->Ticks(3, 0.1f));
    EXPECT_TRUE(host->HasRoutines());
    // Stops the routine during its first wait, so not even "tick 0" is logged.
    host->StopAllRoutines();
    RunSeconds(0.5f);
    EXPECT_TRUE(log.empty());
    host->StartRoutine(host->Ticks(2, 0.0f));  // zero waits resume one frame apart
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(log.size(), 1u);
    Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(log.size(), 2u);
    // After its last tick the routine has run to its end and is no longer held by the host.
    EXPECT_FALSE(host->HasRoutines());
}

TEST_F(Timers, SceneLoadDropsPendingActions) {
    SceneManager::Register("Empty", [](Scene&) {});
    GameObject* object = GameObject::Create("keeper");
    bool ran = false;
    Scheduler::After(object->LifetimeToken(), 0.05f, [&] { ran = true; });
    // The load is carried out as the next frame starts, while the action needs three frames to
    // fall due, so it is still pending when the old scene goes.
    SceneManager::LoadScene("Empty");
    RunSeconds(0.2f);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Scheduler::PendingCount(), 0u);
}
