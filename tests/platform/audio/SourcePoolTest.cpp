/*
 * Drives SourcePool through scripted runs of Acquire calls and checks which source each call
 * gives. The pool learns what is sounding only from the predicate, so a Step's set stands in for
 * real audio, while the order in which sources were started is the pool's own memory and carries
 * over from step to step. Each scenario therefore gets a new pool.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/audio/SourcePool.h"

namespace {

// One Acquire: the sources sounding just before it, and the source it must give.
struct Step {
    std::set<int> playing;
    // -1 means that there is no source to give.
    int expected;
};

struct Scenario {
    std::string name;
    int size;
    std::vector<Step> steps;
};

TEST(SourcePool, TakesAFreeSourceFirstAndReusesTheOldestOnlyWhenAllAreBusy) {
    // In the third scenario source 1 finishes and is started again, which makes it the newest; the
    // next call with all three busy therefore cuts 0.
    const std::vector<Scenario> scenarios = {
        {"free sources in turn while the earlier ones sound", 3, {{{}, 0}, {{0}, 1}, {{0, 1}, 2}}},
        {"all busy: the one started longest ago, then the next oldest",
         3,
         {{{}, 0}, {{0}, 1}, {{0, 1}, 2}, {{0, 1, 2}, 0}, {{0, 1, 2}, 1}, {{0, 1, 2}, 2}, {{0, 1, 2}, 0}}},
        {"a source that has finished is taken before a busy one is cut",
         3,
         {{{}, 0}, {{0}, 1}, {{0, 1}, 2}, {{0, 2}, 1}, {{0, 1, 2}, 0}}},
        {"once finished, the earliest free source again", 3, {{{}, 0}, {{0}, 1}, {{}, 0}, {{0}, 1}}},
        {"a single source is always reused", 1, {{{}, 0}, {{0}, 0}, {{0}, 0}}},
        {"no sources: nothing to play on", 0, {{{}, -1}, {{}, -1}}},
    };
    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        SourcePool pool(scenario.size);
        EXPECT_EQ(pool.Size(), scenario.size);
        for (size_t i = 0; i < scenario.steps.size(); ++i) {
            const Step& step = scenario.steps[i];
            const int chosen = pool.Acquire([&](int source) { return step.playing.count(source) > 0; });
            EXPECT_EQ(chosen, step.expected) << "step " << i;
        }
    }
}

}  // namespace
