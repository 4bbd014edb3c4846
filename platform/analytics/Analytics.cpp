/*
 * Turns game events into JSON lines, queues them in the data folder and lets one of two senders
 * deliver them. Configure must come before Start, which opens the queue, picks up an earlier crash
 * report and creates either the threaded sender or the page's. Record is the one path into the
 * queue, also for warnings and drop counts, and copies each line to the crash reporter. What a
 * sender has to say comes back as notes, logged on the game's thread after an event, a flush or
 * the end of recording. The shared state lives in one ClientState, whose recordingNow flag keeps
 * analytics from recording its own log lines.
 */
#include "platform/analytics/Analytics.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/analytics/CollectorAddress.h"
#include "platform/analytics/CrashReporter.h"
#include "platform/analytics/CurlTransport.h"
#include "platform/analytics/EventSender.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
struct ClientState {
    AnalyticsSettings settings;
    // The senders are built on this queue; declared before them, it is destroyed after them.
    EventQueue queue;
    std::unique_ptr<EventSender> sender;
    std::unique_ptr<PageSender> pageSender;
    uint64_t sequence = 0;
    float lastGameTime = 0.0f;  // the engine's clock goes back to 0 when it is reset at exit
    bool recordingNow = false;  // inside Record: what it logs is not recorded again
    // The log events' budget: LOG_EVENTS_PER_MINUTE a minute, the rest counted.
    std::chrono::steady_clock::time_point logMinute{};
    int logEventsThisMinute = 0;
    int logEventsSuppressed = 0;
    std::string lastMessage;  // a collector repeats its message in every reply: logged once
    std::chrono::steady_clock::time_point started{};
};

ClientState& State() {
    static ClientState state;
    return state;
}

// 128 random bits in hex, from the system's generator: the game's own seeded one stays untouched,
// so a run stays repeatable for its seed.
std::string NewSessionId() {
    std::random_device device;
    std::string id;
    for (int part = 0; part < 4; ++part) {
        char hex[9];
        // Padded to eight digits, so 0x2f gives 0000002f and the id is always 32 characters; the
        // ninth byte of the buffer holds the terminator.
        std::snprintf(hex, sizeof(hex), "%08x", static_cast<unsigned>(device()));
        id += hex;
    }
    return id;
}

#ifndef __EMSCRIPTEN__
std::unique_ptr<Transport> MakeCurl() {
    // The global set-up comes before the first transport, here on the game's thread and before the
    // sending thread is started.
    CurlTransport::GlobalInit();
    return std::make_unique<CurlTransport>();
}
#endif

std::filesystem::path QueuePath(const std::filesystem::path& folder) {
    return folder / EventQueue::FILE_NAME;
}
}  // namespace

void Analytics::Configure(AnalyticsSettings settings) {
    State().settings = std::move(settings);
}

void Analytics::Start(const std::string& applicationKey, const AnalyticsOptions& options) {
    if (started_) return;  // once per run, as the service allows
    // Set even when analytics is off, so a second Start does nothing until Reset.
    started_ = true;
    hasKey_ = !applicationKey.empty();
    options_ = options;
    if (!State().settings.enabled) {
        if (options.verboseLogging) Log::Info("Analytics: off; nothing is recorded or sent");
        return;
    }
    StartRecording(applicationKey);
}

void Analytics::StartRecording(const std::string& applicationKey) {
    ClientState& state = State();
    const AnalyticsSettings& settings = state.settings;
    sessionId_ = NewSessionId();
    state.sequence = 0;
    state.lastGameTime = 0.0f;
    state.lastMessage.clear();
    state.started = std::chrono::steady_clock::now();
    state.queue.Open(QueuePath(settings.folder), settings.maxQueueBytes);
    const size_t droppedAtOpen = state.queue.TakeDropped();

    // Must come before Install, which empties the same file. It is taken even with crash reporting
    // off, so that an old report is removed and not kept for a later run.
    std::optional<nlohmann::json> crash = CrashReporter::TakeEarlierReport(settings.folder);
    if (!options_.crashReporting) crash.reset();
#ifndef __EMSCRIPTEN__  // the browser's page reports its crashes itself
    if (options_.crashReporting &&
        !CrashReporter::Install(settings.folder, settings.version, settings.platform)) {
        Log::Warning("Analytics: cannot open the crash report file in " + settings.folder.string() +
                     "; a crash is not reported");
    }
#endif

    // Record ignores everything before this, so session_start is the session's first event and
    // gets number 1.
    recording_ = true;
    Record("session_start", {{"version", settings.version}, {"platform", settings.platform}});
    if (droppedAtOpen > 0) Record("dropped", {{"count", droppedAtOpen}});
    if (crash) Record("crash", *crash);
    // Hooked up before the address check, so with verbose logging a refused address also becomes a
    // log event; the text gives the reason, not the address.
    if (options_.verboseLogging) Log::SetOnWarning(&Analytics::OnWarning);

    const CollectorAddress collector = CollectorAddress::FromText(settings.collectorUrl);
    if (!collector.problem.empty()) {
        Log::Warning(std::string("Analytics: ") + CollectorAddress::URL_VARIABLE +
                     " is not used: " + collector.problem + "; the events stay queued and nothing is sent");
    }
    SenderSettings sending{.url = collector.url, .key = applicationKey};
    sending.firstRetry = settings.firstRetry;
    if (settings.pagePost) {
        state.pageSender = std::make_unique<PageSender>(state.queue, settings.pagePost, std::move(sending));
        state.pageSender->Wake();
    } else {
#ifndef __EMSCRIPTEN__  // a browser build has no threads: without its page's post nothing is sent
        std::unique_ptr<Transport> transport;
        if (!collector.url.empty())
            transport = settings.makeTransport ? settings.makeTransport() : MakeCurl();
        state.sender = std::make_unique<EventSender>(state.queue, std::move(transport), std::move(sending));
        // Captures a bare pointer to the sender, so EndRecording has to clear this callback when
        // it destroys the sender.
        state.queue.SetOnNeedsRewrite([sender = state.sender.get()] { sender->Wake(); });
        state.sender->Start();
#endif
    }
    if (options_.verboseLogging) {
        Log::Info("Analytics: events are queued in " + state.queue.Path().string() +
                  (collector.url.empty() ? std::string("; no collector is configured, nothing is sent")
                                         : std::string("; they are sent to the configured collector")));
    }
}

void Analytics::Record(std::string_view name, nlohmann::json fields) {
    if (!recording_) return;
    ClientState& state = State();
    // The largest time seen so far: if the clock falls from 95 back to 0 at exit, session_end
    // still carries 95.
    state.lastGameTime = std::max(state.lastGameTime, Time::time());
    // The common fields last: an event's own fields never stand in for them.
    nlohmann::json event = fields.is_object() ? std::move(fields) : nlohmann::json::object();
    event["session"] = sessionId_;
    event["seq"] = ++state.sequence;
    event["t"] = state.lastGameTime;
    event["event"] = std::string(name);
    // Without indentation, line breaks inside strings are escaped, so an event stays on one line,
    // as the crash report's line format needs. Invalid UTF-8, which a warning's text may hold, is
    // replaced; by default dump would throw.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const bool outermost = !state.recordingNow;
    // A warning logged while the line is appended would come back through OnWarning and record
    // another event from inside this one; the flag makes OnWarning ignore it.
    state.recordingNow = true;
    state.queue.Append(line);
    CrashReporter::RememberEvent(line);
    const size_t dropped = state.queue.TakeDropped();
    state.recordingNow = !outermost;
    // Events the queue had to drop are reported by an event of their own, which passes through
    // here again. The count was taken above, so the same drops are not reported twice.
    if (dropped > 0) Record("dropped", {{"count", dropped}});
    // Only the outermost call polls the page's sender and logs notes, not one made while another
    // line is being appended.
    if (outermost) {
        if (state.pageSender) state.pageSender->Poll();
        DrainNotes();
    }
}

void Analytics::Flush() {
    if (!recording_) return;
    ClientState& state = State();
    if (state.sender) state.sender->Wake();
    if (state.pageSender) state.pageSender->Wake();
    // Logs the notes that are ready now; what the sending thread reports later is logged by a
    // later Record or Flush, or at the end.
    DrainNotes();
}

void Analytics::DrainNotes() {
    ClientState& state = State();
    std::vector<SenderNote> notes;
    if (state.sender) notes = state.sender->TakeNotes();
    // StartRecording creates only one of the two senders, so this does not overwrite the other's
    // notes.
    if (state.pageSender) notes = state.pageSender->TakeNotes();
    // Analytics' own lines are not recorded as log events.
    const bool wasRecording = state.recordingNow;
    state.recordingNow = true;
    for (const SenderNote& note : notes) {
        if (note.kind == SenderNote::Kind::Warning) Log::Warning(note.text);
        // No listener takes the messages: they are only logged.
        if (note.kind == SenderNote::Kind::Message && options_.inAppMessaging &&
            note.text != state.lastMessage) {
            state.lastMessage = note.text;
            Log::Info("Analytics: message from the collector: " + note.text);
        }
    }
    state.recordingNow = wasRecording;
}

void Analytics::OnWarning(std::string_view text) {
    ClientState& state = State();
    if (!recording_ || state.recordingNow) return;
    const auto now = std::chrono::steady_clock::now();
    // A minute runs from the first warning after the previous one ran out. Of 14 warnings in one
    // minute, 10 are recorded and 4 counted; the next recorded warning then carries
    // suppressed_before 4.
    if (now - state.logMinute >= std::chrono::minutes(1)) {
        state.logMinute = now;
        state.logEventsThisMinute = 0;
    }
    if (state.logEventsThisMinute >= LOG_EVENTS_PER_MINUTE) {
        ++state.logEventsSuppressed;
        return;
    }
    ++state.logEventsThisMinute;
    nlohmann::json fields = {{"level", "warning"}, {"text", std::string(text)}};
    if (state.logEventsSuppressed > 0) fields["suppressed_before"] = state.logEventsSuppressed;
    state.logEventsSuppressed = 0;
    Record("log", std::move(fields));
}

void Analytics::Stop() {
    if (!recording_) return;
    ClientState& state = State();
    const std::chrono::duration<double> played = std::chrono::steady_clock::now() - state.started;
    // The + 1 counts session_end itself: after 7 events it gets number 8 and reports 8.
    Record("session_end", {{"seconds", played.count()}, {"events", state.sequence + 1}});
    EndRecording(true);
}

void Analytics::EndRecording(bool lastTry) {
    ClientState& state = State();
    if (state.sender) {
        if (lastTry) {
            state.sender->Stop();
        } else {
            state.sender->Abandon();
        }
    }
    if (state.pageSender && lastTry) state.pageSender->Wake();
    // After the sender has ended, so its last notes are included, and before the reset, which
    // would lose them.
    DrainNotes();
    state.sender.reset();
    state.pageSender.reset();
    // Cleared before Close, so that closing the queue cannot call into the sender destroyed above.
    state.queue.SetOnNeedsRewrite(nullptr);
    state.queue.Close();
    CrashReporter::Uninstall();
    Log::SetOnWarning(nullptr);
    // Last, because the steps above belong to a recording still open; from here Record, Flush and
    // Stop return at once.
    recording_ = false;
}

void Analytics::TurnOff() {
    ClientState& state = State();
    state.settings.enabled = false;
    // Closes the queue and the crash report before Erase deletes their files.
    if (recording_) EndRecording(false);
    // Never configured (tests that build scenes): there is no folder of this run to clean.
    if (!state.settings.folder.empty()) Erase(state.settings.folder);
}

void Analytics::SetLevel(int level) {
    CrashReporter::SetLevel(level);
}

void Analytics::Erase(const std::filesystem::path& folder) {
    EventQueue::Delete(QueuePath(folder));
    // The error_code form does not throw; a missing report is the usual case.
    std::error_code error;
    std::filesystem::remove(folder / CrashReporter::FILE_NAME, error);
}

void Analytics::Reset() {
    // Needs the settings and the session id for the last event, so it runs before they are
    // cleared.
    Stop();
    started_ = false;
    hasKey_ = false;
    options_ = {};
    sessionId_.clear();
    State().settings = {};
}
