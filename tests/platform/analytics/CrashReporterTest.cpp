// Crash reports: a child process installs the handler and crashes; it must end by the same signal,
// leaving a report that the next start reads as a crash event and removes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/analytics/CrashReporter.h"
#include "tests/support/TempFolder.h"

namespace {
// Forks a child that installs the reporter, remembers a level and some events and dies by `signal`;
// the child's wait status.
int CrashChild(const std::filesystem::path& folder, int signal, int events) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (!CrashReporter::Install(folder, "9.8.7", "linux")) ::_exit(90);
        CrashReporter::SetLevel(7);
        for (int seq = 1; seq <= events; ++seq) {
            CrashReporter::RememberEvent(nlohmann::json{{"seq", seq}, {"event", "level_start"}}.dump());
        }
        std::raise(signal);
        ::_exit(91);  // not reached: the default action ends the child
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}
}  // namespace

TEST(CrashReporter, AFatalSignalLeavesAReportAndEndsTheProcessByThatSignal) {
    struct Case {
        int signal;
        const char* name;
    };
    for (const Case c : {Case{SIGSEGV, "SIGSEGV"}, Case{SIGABRT, "SIGABRT"}, Case{SIGFPE, "SIGFPE"}}) {
        SCOPED_TRACE(c.name);
        storagetest::TempDataFolder data;
        const int status = CrashChild(data.Folder(), c.signal, CrashReporter::REMEMBERED_EVENTS + 3);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.signal);

        const std::optional<nlohmann::json> report = CrashReporter::TakeEarlierReport(data.Folder());
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ((*report)["signal"], c.signal);
        EXPECT_EQ((*report)["signal_name"], c.name);
        EXPECT_EQ((*report)["version"], "9.8.7");
        EXPECT_EQ((*report)["platform"], "linux");
        EXPECT_EQ((*report)["level"], 7);
        // The last few events, oldest first.
        const nlohmann::json& events = (*report)["events"];
        ASSERT_EQ(events.size(), static_cast<size_t>(CrashReporter::REMEMBERED_EVENTS));
        EXPECT_EQ(events.front()["seq"], 4);
        EXPECT_EQ(events.back()["seq"], CrashReporter::REMEMBERED_EVENTS + 3);
        EXPECT_GE((*report)["backtrace"].size(), 2u);
        // Read once: the file is gone.
        EXPECT_FALSE(std::filesystem::exists(data.Folder() / CrashReporter::FILE_NAME));
        EXPECT_FALSE(CrashReporter::TakeEarlierReport(data.Folder()).has_value());
    }
}

TEST(CrashReporter, ACleanEndOrAKillLeavesNoReport) {
    storagetest::TempDataFolder data;
    ASSERT_TRUE(CrashReporter::Install(data.Folder(), "1", "linux"));
    EXPECT_TRUE(std::filesystem::exists(data.Folder() / CrashReporter::FILE_NAME));
    CrashReporter::Uninstall();
    EXPECT_FALSE(std::filesystem::exists(data.Folder() / CrashReporter::FILE_NAME));
    // A killed run leaves the file opened at start, empty.
    storagetest::WriteText(data.Folder() / CrashReporter::FILE_NAME, "");
    EXPECT_FALSE(CrashReporter::TakeEarlierReport(data.Folder()).has_value());
    EXPECT_FALSE(std::filesystem::exists(data.Folder() / CrashReporter::FILE_NAME));
}
