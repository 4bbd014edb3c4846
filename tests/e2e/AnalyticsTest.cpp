// The real game's analytics against the local collector (scripts/collector on a free port): what is
// sent and in which order, the queue across runs with the collector down, a crash reported at the
// next start, the bound, and analytics turned off.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/LocalCollector.h"
#include "tests/support/TempFolder.h"

namespace {
using collectortest::LocalCollector;
using collectortest::ReadLines;
using processtest::RunPackline;
using processtest::RunResult;
using storagetest::ReadText;
using storagetest::WriteText;

constexpr const char* KEY = "test-key-5f3a9c0d";

std::vector<std::string> Names(const std::vector<nlohmann::json>& events, const std::set<std::string>& only) {
    std::vector<std::string> names;
    for (const nlohmann::json& event : events) {
        const std::string name = event["event"];
        if (only.count(name) > 0) names.push_back(name);
    }
    return names;
}

// Every session's sequence numbers, in the order received.
std::map<std::string, std::vector<int>> Sequences(const std::vector<nlohmann::json>& events) {
    std::map<std::string, std::vector<int>> sequences;
    for (const nlohmann::json& event : events) sequences[event["session"]].push_back(event["seq"]);
    return sequences;
}

// 1, 2, ... n without a gap or a repeat.
void ExpectWithoutGaps(const std::vector<int>& sequence) {
    for (size_t index = 0; index < sequence.size(); ++index) {
        EXPECT_EQ(sequence[index], static_cast<int>(index) + 1) << "at " << index;
    }
}

// Everything under `folder`, one string.
std::string AllFiles(const std::filesystem::path& folder) {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) all += ReadText(entry.path());
    }
    return all;
}

class GameAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = storagetest::MakeTempFolder();
        std::filesystem::create_directories(Data());
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    std::filesystem::path Data() const { return folder_ / "data"; }
    std::filesystem::path Queue() const { return Data() / "analytics-queue.jsonl"; }
    std::filesystem::path CrashReport() const { return Data() / "crash-report.txt"; }
    std::filesystem::path Store() const { return folder_ / "collector"; }
    // `packline ARGUMENTS` on the test's data folder, with the collector at `url` (none when empty).
    RunResult Play(const std::string& arguments, const std::string& url, const std::string& more = "") const {
        std::string prefix =
            "env -u PACKLINE_ANALYTICS_URL -u " + std::string("PACKLINE_TEST_CRASH_AT_LEVEL");
        prefix += std::string(" PACKLINE_ANALYTICS_KEY=") + KEY;
        if (!url.empty()) prefix += " PACKLINE_ANALYTICS_URL='" + url + "'";
        if (!more.empty()) prefix += " " + more;
        return RunPackline("--headless " + arguments + " --data-dir '" + Data().string() + "'", prefix);
    }

    std::filesystem::path folder_;
};
}  // namespace

TEST_F(GameAnalytics, ThreeLevelsReachTheCollectorInOrderWithTheKeyInTheHeaderOnly) {
    const LocalCollector collector(Store(), {"--message", "Welcome to the winter sale"});
    ASSERT_TRUE(collector.Listening());
    const RunResult run = Play("--autoplay 3", collector.Url());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::vector<nlohmann::json> events = collector.Events();
    EXPECT_EQ(Names(events, {"session_start", "level_start", "level_win", "session_end"}),
              (std::vector<std::string>{"session_start", "level_start", "level_win", "level_start",
                                        "level_win", "level_start", "level_win", "session_end"}));
    const auto sequences = Sequences(events);
    ASSERT_EQ(sequences.size(), 1u);
    ExpectWithoutGaps(sequences.begin()->second);

    int level = 0;
    for (const nlohmann::json& event : events) {
        EXPECT_GE(event["t"].get<double>(), 0.0);
        if (event["event"] == "session_start") {
            EXPECT_EQ(event["platform"], "linux");
            EXPECT_FALSE(event["version"].get<std::string>().empty());
        }
        if (event["event"] == "level_start") {
            EXPECT_EQ(event["level"], ++level);
        }
        if (event["event"] == "level_win") {
            EXPECT_EQ(event["level"], level);
            EXPECT_EQ(event["asset"], level);
            EXPECT_GT(event["seconds"].get<double>(), 1.0);
            EXPECT_GT(event["money_after"].get<double>(), event["money_before"].get<double>());
        }
    }
    // The key went with every request, and nowhere else: not in an event, the data folder or the output.
    const std::vector<nlohmann::json> requests = collector.Requests();
    ASSERT_FALSE(requests.empty());
    for (const nlohmann::json& request : requests) EXPECT_EQ(request["key"], KEY);
    for (const nlohmann::json& event : events) EXPECT_EQ(event.dump().find(KEY), std::string::npos);
    EXPECT_EQ(AllFiles(Data()).find(KEY), std::string::npos);
    EXPECT_EQ(run.output.find(KEY), std::string::npos);
    // Everything sent: the queue is empty. The collector's message is logged once, as information.
    EXPECT_EQ(ReadText(Queue()), "");
    const std::string message = "Analytics: message from the collector: Welcome to the winter sale";
    const size_t at = run.output.find(message);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(message, at + message.size()), std::string::npos);
    EXPECT_EQ(run.output.find("warning"), run.output.find("warning: Data Couldnt Found")) << run.output;
}

TEST_F(GameAnalytics, AFailedBoxAndItsRetryAreRecorded) {
    // Level 1's tutorial guides every pick: the wrong box is packed on level 2, in a second run.
    ASSERT_EQ(Play("--autoplay 1", "").exitCode, 0);
    const LocalCollector collector(Store());
    ASSERT_TRUE(collector.Listening());
    ASSERT_EQ(Play("--autoplay 2 --wrong 1", collector.Url()).exitCode, 0);
    std::vector<nlohmann::json> events;
    for (const nlohmann::json& event : collector.Events()) {
        if (event["session"] == collector.Events().back()["session"]) events.push_back(event);
    }
    EXPECT_EQ(Names(events, {"level_start", "level_win", "level_fail", "retry"}),
              (std::vector<std::string>{"level_start", "level_fail", "retry", "level_start", "level_win"}));
    for (const nlohmann::json& event : events) {
        if (event["event"] == "level_fail" || event["event"] == "retry") {
            EXPECT_EQ(event["level"], 2);
        }
        if (event["event"] == "retry") {
            EXPECT_EQ(event["after"], "fail");
        }
        // A failed box pays nothing.
        if (event["event"] == "level_fail") {
            EXPECT_EQ(event["money_after"], event["money_before"]);
        }
    }
}

// Played with the collector down, the events wait in the queue; the next launch with the collector up
// sends all of them once. A queue that was sent but not yet cut when the game was killed (put back
// here) is sent again, and the collector keeps each event once by its session and sequence number.
TEST_F(GameAnalytics, EventsQueuedWhileTheCollectorIsDownAreSentOnceAtTheNextLaunch) {
    const std::string nobody = "http://127.0.0.1:" + std::to_string(collectortest::FreePort()) + "/";
    const RunResult offline = Play("--autoplay 2", nobody);
    ASSERT_EQ(offline.exitCode, 0) << offline.output;
    EXPECT_NE(offline.output.find("they stay queued and are sent later"), std::string::npos)
        << offline.output;
    const std::vector<nlohmann::json> queued = ReadLines(Queue());
    EXPECT_EQ(Names(queued, {"session_start", "level_start", "level_win", "session_end"}).size(), 6u);
    const std::string queuedText = ReadText(Queue());

    const LocalCollector collector(Store());
    ASSERT_TRUE(collector.Listening());
    ASSERT_EQ(Play("--frames 30", collector.Url()).exitCode, 0);
    const auto sequences = Sequences(collector.Events());
    ASSERT_EQ(sequences.size(), 2u);  // the offline session and this one
    for (const auto& [session, sequence] : sequences) ExpectWithoutGaps(sequence);
    EXPECT_EQ(sequences.at(queued.front()["session"]).size(), queued.size());
    for (const nlohmann::json& request : collector.Requests()) EXPECT_EQ(request["duplicates"], 0);
    EXPECT_EQ(ReadText(Queue()), "");

    // As if the game had been killed after the collector took the batch, before the queue was cut.
    WriteText(Queue(), queuedText);
    const size_t keptBefore = collector.Events().size();
    ASSERT_EQ(Play("--frames 30", collector.Url()).exitCode, 0);
    int duplicates = 0;
    for (const nlohmann::json& request : collector.Requests()) duplicates += request["duplicates"].get<int>();
    EXPECT_EQ(duplicates, static_cast<int>(queued.size()));
    const std::vector<nlohmann::json> kept = collector.Events();
    EXPECT_EQ(Sequences(kept).size(), 3u);
    EXPECT_EQ(Sequences(kept).at(queued.front()["session"]).size(), queued.size());
    EXPECT_GT(kept.size(), keptBefore);
}

TEST_F(GameAnalytics, ACrashInALevelIsSentAsACrashEventAtTheNextStart) {
    // The test-only crash: SIGSEGV as level 2 starts. The process ends by that signal.
    std::vector<std::string> environment = {"PACKLINE_TEST_CRASH_AT_LEVEL=2",
                                            std::string("PACKLINE_ANALYTICS_KEY=") + KEY,
                                            "HOME=" + folder_.string()};
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    const pid_t game = processtest::Spawn(
        PACKLINE_BINARY, {"packline", "--headless", "--autoplay", "3", "--data-dir", Data().string()},
        envp.data());
    ASSERT_GT(game, 0);
    const int status = processtest::WaitFor(game);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_NE(ReadText(CrashReport()).find("signal 11"), std::string::npos);

    const LocalCollector collector(Store());
    ASSERT_TRUE(collector.Listening());
    ASSERT_EQ(Play("--frames 30", collector.Url()).exitCode, 0);
    const std::vector<nlohmann::json> events = collector.Events();
    const nlohmann::json* crash = nullptr;
    for (const nlohmann::json& event : events) {
        if (event["event"] == "crash") crash = &event;
    }
    ASSERT_NE(crash, nullptr);
    EXPECT_EQ((*crash)["signal"], SIGSEGV);
    EXPECT_EQ((*crash)["signal_name"], "SIGSEGV");
    EXPECT_EQ((*crash)["level"], 2);
    EXPECT_FALSE((*crash)["version"].get<std::string>().empty());
    ASSERT_FALSE((*crash)["backtrace"].empty());
    EXPECT_NE((*crash)["backtrace"].dump().find("packline"), std::string::npos);
    const nlohmann::json& last = (*crash)["events"].back();
    EXPECT_EQ(last["event"], "level_start");
    EXPECT_EQ(last["level"], 2);
    // The crashed session's own events were queued before it ended, and arrive too.
    bool crashedSessionSent = false;
    for (const nlohmann::json& event : events) crashedSessionSent |= event["session"] == last["session"];
    EXPECT_TRUE(crashedSessionSent);
    EXPECT_FALSE(std::filesystem::exists(CrashReport()));
    EXPECT_EQ(AllFiles(Data()).find(KEY), std::string::npos);
}

TEST_F(GameAnalytics, TheQueueStaysWithinItsBoundWithoutACollector) {
    // A small bound (a test-only setting) that a few levels overflow.
    constexpr size_t BOUND = 2500;
    ASSERT_EQ(
        Play("--autoplay 8", "", "PACKLINE_TEST_ANALYTICS_QUEUE_BYTES=" + std::to_string(BOUND)).exitCode, 0);
    EXPECT_LE(std::filesystem::file_size(Queue()), BOUND);
    const std::vector<nlohmann::json> kept = ReadLines(Queue());
    int dropped = 0;
    for (const nlohmann::json& event : kept) {
        if (event["event"] == "dropped") dropped += event["count"].get<int>();
    }
    EXPECT_GT(dropped, 0);
    // The newest stay, with the session's end among them (and perhaps the count of what its own
    // line made the queue drop).
    EXPECT_EQ(Names(kept, {"session_end"}).size(), 1u);
    const int total = kept.back()["seq"];
    EXPECT_EQ(static_cast<int>(kept.size()) + dropped, total);
}

TEST_F(GameAnalytics, TurnedOffNothingIsSentAndNoQueueIsLeft) {
    struct Case {
        const char* what;
        std::string arguments;
        std::string preferences;  // preferences.json before the run, or empty
    };
    const Case cases[] = {
        {"--no-analytics", "--autoplay 1 --no-analytics", ""},
        {"the preference Analytics 0", "--autoplay 1", R"({"int": {"Analytics": 0}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Data());
        std::filesystem::remove_all(Store());
        std::filesystem::create_directories(Data());
        if (!c.preferences.empty()) WriteText(Data() / "preferences.json", c.preferences);
        // What an earlier run with analytics on left behind.
        WriteText(Queue(), R"({"session":"old","seq":1,"t":0,"event":"session_start"})"
                           "\n");
        WriteText(CrashReport(), "signal 11\nversion 0\n");
        const LocalCollector collector(Store());
        ASSERT_TRUE(collector.Listening());
        const RunResult run = Play(c.arguments, collector.Url());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(collector.Requests().empty());
        EXPECT_FALSE(std::filesystem::exists(Queue()));
        EXPECT_FALSE(std::filesystem::exists(CrashReport()));
        EXPECT_EQ(run.output.find("Analytics: events are queued"), std::string::npos);
    }
}

TEST_F(GameAnalytics, AnAddressThatIsNotHttpIsRefusedWithAWarningAndNothingIsSent) {
    for (const std::string url : {"ftp://127.0.0.1:21/", "file:///etc/passwd", "127.0.0.1:8089"}) {
        SCOPED_TRACE(url);
        const RunResult run = Play("--frames 30", url);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("warning: Analytics: PACKLINE_ANALYTICS_URL is not used"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find(url), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(KEY), std::string::npos);
        // The events stay queued for a collector that is configured later.
        EXPECT_FALSE(ReadLines(Queue()).empty());
    }
}
