// The real game, with a small analytics queue that it rewrites all the time, is killed with SIGKILL
// at random moments again and again, each run going on from the queue the last one left. After
// every kill the queue holds only whole events, keeps near its bound, and numbers each session's
// events in increasing order; a last run with the collector up delivers every event once.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/EventQueue.h"
#include "platform/core/Log.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LocalCollector.h"
#include "tests/support/TempFolder.h"

namespace {
constexpr size_t BOUND = 3000;  // bytes: a few levels' events, so that the queue is rewritten often
constexpr int KILLS = 25;
}  // namespace

TEST(AnalyticsUnderKills, TheQueueStaysWholeAndBoundedAndEveryEventArrivesOnce) {
    storagetest::TempDataFolder data;  // the test's own log, and a folder for the game's
    const std::filesystem::path folder = data.Folder() / "game";
    const std::filesystem::path queuePath = folder / EventQueue::FILE_NAME;
    std::filesystem::create_directories(folder);
    std::vector<std::string> environment = {"PACKLINE_TEST_ANALYTICS_QUEUE_BYTES=" + std::to_string(BOUND),
                                            "HOME=" + folder.string()};
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(30, 400);
    for (int kill = 0; kill < KILLS; ++kill) {
        const pid_t game = processtest::Spawn(
            PACKLINE_BINARY,
            {PACKLINE_BINARY, "--headless", "--autoplay", "40", "--data-dir", folder.string()}, envp.data());
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        processtest::KillAndWait(game);

        Log::Clear();
        EventQueue queue;
        ASSERT_TRUE(queue.Open(queuePath, BOUND));
        EXPECT_EQ(queue.SkippedAtOpen(), 0u) << "after kill " << kill;
        EXPECT_LE(std::filesystem::file_size(queuePath), BOUND + BOUND / 4 + 1024) << "after kill " << kill;
        std::map<std::string, int> lastSeq;
        for (const std::string& line : queue.Oldest(1u << 20).lines) {
            const nlohmann::json event = nlohmann::json::parse(line);
            int& last = lastSeq[event["session"]];
            EXPECT_GT(event["seq"].get<int>(), last) << "after kill " << kill << ": " << line;
            last = event["seq"];
        }
    }

    const collectortest::LocalCollector collector(data.Folder() / "collector");
    ASSERT_TRUE(collector.Listening());
    const std::string url = "PACKLINE_ANALYTICS_URL='" + collector.Url() + "'";
    ASSERT_EQ(
        processtest::RunPackline("--headless --frames 30 --data-dir '" + folder.string() + "'", "env " + url)
            .exitCode,
        0);
    std::set<std::pair<std::string, int>> seen;
    for (const nlohmann::json& event : collector.Events()) {
        EXPECT_TRUE(seen.insert({event["session"].get<std::string>(), event["seq"].get<int>()}).second)
            << event.dump();
    }
    for (const nlohmann::json& request : collector.Requests()) EXPECT_EQ(request["duplicates"], 0);
    EXPECT_GT(seen.size(), 10u);
    EXPECT_EQ(storagetest::ReadText(queuePath), "");
}
