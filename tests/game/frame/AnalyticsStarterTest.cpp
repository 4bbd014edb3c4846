/*
 * Checks that an AnalyticsStarter component starts analytics during a frame rather than when it is
 * added, with the expected options, and that the key stays out of the log. Engine and Analytics
 * are global state, so the fixture resets both around the test.
 */
#include <gtest/gtest.h>

#include "game/frame/AnalyticsStarter.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
class AnalyticsStart : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Analytics::Reset();
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        Engine::Reset();
        Analytics::Reset();
        Log::SetEcho(true);
    }
};
}  // namespace

TEST_F(AnalyticsStart, StartsOnceBeforeTheFirstFrameAndNeverRevealsTheKey) {
    const std::string key = "k-3141-secret";
    AnalyticsStarter* starter = GameObject::Create("Managers")->AddComponent<AnalyticsStarter>();
    starter->analyticsKey = key;
    // The key is assigned after AddComponent returns, so the start has to wait for the frame to
    // see it.
    EXPECT_FALSE(Analytics::Started());
    Engine::Frame(1.0f / 60.0f);
    ASSERT_TRUE(Analytics::Started());
    EXPECT_TRUE(Analytics::HasKey());
    EXPECT_TRUE(Analytics::Options().crashReporting);
    EXPECT_TRUE(Analytics::Options().verboseLogging);
    EXPECT_TRUE(Analytics::Options().inAppMessaging);
    EXPECT_FALSE(Analytics::Options().hasMessageListener);
    // Covers everything logged since SetUp cleared the log, with echo off but lines still
    // recorded.
    for (const LogLine& line : Log::Lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;

    GameObject::Create("second")->AddComponent<AnalyticsStarter>()->analyticsKey = "";
    Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(Analytics::HasKey());  // a second start changes nothing
}
