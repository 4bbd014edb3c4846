#pragma once
// Crash reports: while installed, a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes a
// report to a file of the data folder that was opened at installation, then raises the signal again
// with its default action, so that the process ends as it would have without the report (same status,
// a core file where those are kept). The handler makes only async-signal-safe calls: write() of text
// prepared beforehand, backtrace() (loaded once at installation, since its first call may load a
// library) and backtrace_symbols_fd(). It runs on a stack of its own, so that a stack overflow is
// reported too.
//
// The report holds the signal, the build version and platform, the level being played and the last
// few events recorded; TakeEarlierReport reads it at the next start, as the fields of a `crash` event,
// and removes the file. A clean exit removes the empty file.
//
// In the browser nothing is installed here: the page writes the same report for an uncaught error or
// an abort of the module (signal 0 and an "error" line, app/web/BrowserAnalytics.cpp).
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

class CrashReporter {
public:
    static constexpr const char* FILE_NAME = "crash-report.txt";
    static constexpr int REMEMBERED_EVENTS = 6;
    static constexpr int REMEMBERED_EVENT_BYTES = 768;  // longer events are cut there

    // The fields of a `crash` event from the report an earlier run left in `folder` ("signal",
    // "signal_name", "version", "platform", "level", "events", "backtrace"), or nothing when it left
    // none (an empty file: that run was killed or ended without a crash). The file is removed.
    static std::optional<nlohmann::json> TakeEarlierReport(const std::filesystem::path& folder);

    // Opens the report file and installs the handlers. False when the file cannot be opened.
    static bool Install(const std::filesystem::path& folder, std::string_view version,
                        std::string_view platform);
    // Puts the earlier handlers back, closes the report file and removes it.
    static void Uninstall();
    static bool Installed();

    // What the report says about the moment of the crash. Game thread.
    static void SetLevel(int level);
    static void RememberEvent(std::string_view line);
};
