#pragma once
// The analytics client. The front end configures it (Configure: on or off, the data folder, the
// collector); the game's start-up component starts it once (Start: the application key and the
// options the game asks for); listeners beside the game record events (Record); the front end stops
// it at exit (Stop).
//
// Each event is one JSON object: {"session": id, "seq": n, "t": game seconds, "event": name, ...},
// its sequence number counting from 1 in each session without gaps, so that a collector can keep
// each event once however often a batch reaches it. Events go to the queue in the data folder
// (EventQueue) at once and to the collector from a thread of their own (EventSender), only when an
// address is configured. The application key goes in a request header only: it is never logged,
// shown, queued or written to a crash report.
//
// Started with crash reporting, a fatal signal leaves a report (CrashReporter) that the next start
// queues as a `crash` event. With verbose logging the engine's warnings become `log` events, at most
// LOG_EVENTS_PER_MINUTE a minute. With in-app messaging and no listener, a message in a collector's
// reply is logged as information and otherwise ignored.
//
// Configured off (or never configured, as in tests that build scenes), nothing is recorded, nothing
// is sent and the data folder is left alone. Game thread only.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/analytics/EventQueue.h"
#include "platform/analytics/PageSender.h"
#include "platform/analytics/Transport.h"

struct AnalyticsOptions {
    bool crashReporting = false;
    bool verboseLogging = false;
    bool inAppMessaging = false;
    bool hasMessageListener = false;
};

struct AnalyticsSettings {
    bool enabled = false;
    std::filesystem::path folder;  // the data folder
    std::string collectorUrl;      // checked by CollectorAddress; empty: nothing is sent
    size_t maxQueueBytes = EventQueue::DEFAULT_MAX_BYTES;
    std::string version;
    std::string platform;
    // The sending thread's transport; empty: libcurl.
    std::function<std::unique_ptr<Transport>()> makeTransport;
    // A front end without threads (the browser) posts through its page instead, from the game's
    // thread (PageSender); when set, no thread is started.
    PageSender::Post pagePost;
    std::chrono::milliseconds firstRetry{1000};
};

class Analytics {
public:
    static constexpr int LOG_EVENTS_PER_MINUTE = 10;

    static void Configure(AnalyticsSettings settings);
    static void Start(const std::string& applicationKey, const AnalyticsOptions& options);
    // Queues one event; `fields` (an object) adds to the common ones. Does nothing unless recording.
    static void Record(std::string_view name, nlohmann::json fields = nlohmann::json::object());
    // Asks the sending thread to post now (a level has ended) and logs what it had to say.
    static void Flush();
    // Records the session's end, makes a last try to send and ends the sending thread.
    static void Stop();
    // The level being played, for a crash report.
    static void SetLevel(int level);

    // Removes the queue and any crash report from `folder` (analytics turned off).
    static void Erase(const std::filesystem::path& folder);
    // The player turns analytics off during the run: recording stops at once, without a session end
    // and without another post, and the queue and any crash report of the configured data folder are
    // removed. Turning them on again takes effect at the next start.
    static void TurnOff();

    static bool Started() { return started_; }
    static bool Recording() { return recording_; }
    static bool HasKey() { return hasKey_; }
    static const AnalyticsOptions& Options() { return options_; }
    static const std::string& SessionId() { return sessionId_; }
    // Forgets the start and the configuration, stopping first (tests).
    static void Reset();

private:
    static void StartRecording(const std::string& applicationKey);
    // Ends the sending (after one last try, or at once) and the recording.
    static void EndRecording(bool lastTry);
    static void DrainNotes();
    static void OnWarning(std::string_view text);

    static inline bool started_ = false;
    static inline bool recording_ = false;
    static inline bool hasKey_ = false;
    static inline AnalyticsOptions options_{};
    static inline std::string sessionId_;
};
