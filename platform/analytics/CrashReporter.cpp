/*
 * Leaves a text report when a fatal signal ends the run and turns it into JSON at the next start.
 * Install opens the file and prepares all that the handler needs, since a handler may not allocate
 * memory or use most of the library. During play SetLevel and RememberEvent update plain static
 * memory, which OnFatalSignal writes out line by line. TakeEarlierReport reads those lines back
 * and must run before Install empties the file. Uninstall puts the earlier handlers back and
 * deletes the file, so a normal end leaves no report.
 */
#include "platform/analytics/CrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/storage/AtomicFile.h"

#ifndef __EMSCRIPTEN__
#include <execinfo.h>
#endif

namespace {
// What the report says of the moment: plain memory that the handler reads.
std::atomic<int> currentLevel{0};
// A ring of fixed slots: a new event overwrites the oldest once all are used.
char events[CrashReporter::REMEMBERED_EVENTS][CrashReporter::REMEMBERED_EVENT_BYTES];
std::atomic<int> eventCount{0};  // events remembered in all; the newest is at (count - 1) % size
bool installed = false;

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

#ifndef __EMSCRIPTEN__
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int SIGNAL_COUNT = sizeof(FATAL_SIGNALS) / sizeof(FATAL_SIGNALS[0]);
constexpr int MAX_FRAMES = 64;
constexpr size_t HEADER_BYTES = 256;
constexpr size_t ALTERNATE_STACK_BYTES = 64 * 1024;

// Below zero while no report is open; the handler then writes nothing.
int reportFd = -1;
std::filesystem::path reportPath;
char header[HEADER_BYTES];  // "version ...\nplatform ...\n"
size_t headerLength = 0;
alignas(16) char alternateStack[ALTERNATE_STACK_BYTES];
struct sigaction earlier[SIGNAL_COUNT];

void WriteText(const char* text, size_t length) {
    while (length > 0) {
        // write may take only part of the text or be interrupted by another signal, so it goes on
        // from where it stopped. Any other error gives up, as a handler has nobody to tell.
        const ssize_t written = ::write(reportFd, text, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void WriteText(const char* text) {
    WriteText(text, std::strlen(text));
}

// Fills the buffer from its end, because printf functions may not be used in a signal handler: -42
// stores 2, 4 and then the minus sign, and writes the last three bytes. Zero still gives one
// digit, and the unsigned subtraction also holds for the smallest long.
void WriteNumber(long value) {
    char digits[24];
    int at = sizeof(digits);
    const bool negative = value < 0;
    unsigned long rest =
        negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        digits[--at] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0 && at > 1);
    if (negative) digits[--at] = '-';
    WriteText(digits + at, sizeof(digits) - static_cast<size_t>(at));
}

void OnFatalSignal(int signal) {
    if (reportFd >= 0) {
        WriteText("signal ");
        WriteNumber(signal);
        WriteText("\n");
        WriteText(header, headerLength);
        WriteText("level ");
        WriteNumber(currentLevel.load());
        WriteText("\n");
        const int count = eventCount.load();
        // Oldest event first: with 8 slots and 11 events, first is 3, so the loop reads slots 3 to
        // 7 and then 0 to 2.
        const int first =
            count > CrashReporter::REMEMBERED_EVENTS ? count - CrashReporter::REMEMBERED_EVENTS : 0;
        for (int number = first; number < count; ++number) {
            const char* event = events[number % CrashReporter::REMEMBERED_EVENTS];
            WriteText("event ");
            WriteText(event, ::strnlen(event, CrashReporter::REMEMBERED_EVENT_BYTES));
            WriteText("\n");
        }
        // The backtrace comes last, so if it fails, the lines above are already in the file.
        WriteText("backtrace\n");
        void* frames[MAX_FRAMES];
        const int depth = ::backtrace(frames, MAX_FRAMES);
        ::backtrace_symbols_fd(frames, depth, reportFd);
        WriteText("end\n");
    }
    // The default action, as if there had been no handler: the exit status stays that of the crash.
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its own handler runs, so the raised one waits and ends the
    // process when the handler returns.
    std::raise(signal);
}
#endif
}  // namespace

std::optional<nlohmann::json> CrashReporter::TakeEarlierReport(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / FILE_NAME;
    const std::optional<std::string> text = AtomicFile::Read(path);
    std::error_code error;
    // Removed whether or not it could be read, so a crash is reported once.
    std::filesystem::remove(path, error);
    // Install creates the file empty, so an empty one means that the run ended with neither a
    // caught signal nor Uninstall.
    if (!text || text->empty()) return std::nullopt;

    // Defaults for every field, so a report cut short still has the full set.
    nlohmann::json fields = {{"signal", 0},
                             {"signal_name", ""},
                             {"version", ""},
                             {"platform", ""},
                             {"level", 0},
                             {"events", nlohmann::json::array()},
                             {"backtrace", nlohmann::json::array()}};
    std::istringstream lines(*text);
    std::string line;
    bool inBacktrace = false;
    while (std::getline(lines, line)) {
        if (inBacktrace) {
            // If the end line is missing, the loop stops at the end of the text and keeps the
            // frames read so far.
            if (line == "end") break;
            fields["backtrace"].push_back(line);
            continue;
        }
        const size_t space = line.find(' ');
        const std::string word = line.substr(0, space);
        // A line without a space is all word, with an empty rest.
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (word == "backtrace") {
            inBacktrace = true;
        } else if (word == "signal" || word == "level") {
            fields[word] = std::atoi(rest.c_str());
        } else if (word == "version" || word == "platform" || word == "error") {
            fields[word] = rest;
        } else if (word == "event") {
            // An event cut at its length limit is kept as text.
            nlohmann::json event = nlohmann::json::parse(rest, nullptr, false);
            fields["events"].push_back(event.is_discarded() ? nlohmann::json(rest) : event);
        }
    }
    // The browser's page writes the same report for an uncaught error or an abort, with signal 0.
    const int signal = fields["signal"].get<int>();
    fields["signal_name"] = signal == 0 ? "error" : SignalName(signal);
    return fields;
}

bool CrashReporter::Install(const std::filesystem::path& folder, std::string_view version,
                            std::string_view platform) {
#ifdef __EMSCRIPTEN__
    (void)folder;
    (void)version;
    (void)platform;
    return false;
#else
    // Installing twice would save this handler as the earlier one, and Uninstall could then not
    // bring back the real one.
    if (installed) Uninstall();
    reportPath = folder / FILE_NAME;
    // Opened now, so that the handler only has to write.
    reportFd = ::open(reportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (reportFd < 0) return false;
    const std::string text = "version " + std::string(version) + "\nplatform " + std::string(platform) + "\n";
    headerLength = std::min(text.size(), HEADER_BYTES);
    std::memcpy(header, text.data(), headerLength);

    void* warmUp[1];
    ::backtrace(warmUp, 1);  // its first call may load libgcc: not inside a handler

    // After a stack overflow the normal stack has no room for a handler; SA_ONSTACK below makes it
    // run on this one.
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof(alternateStack);
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (int index = 0; index < SIGNAL_COUNT; ++index)
        ::sigaction(FATAL_SIGNALS[index], &action, &earlier[index]);
    installed = true;
    return true;
#endif
}

void CrashReporter::Uninstall() {
#ifndef __EMSCRIPTEN__
    if (!installed) return;
    // The handlers go back before the file is closed, so none of them can write to a closed
    // descriptor.
    for (int index = 0; index < SIGNAL_COUNT; ++index)
        ::sigaction(FATAL_SIGNALS[index], &earlier[index], nullptr);
    installed = false;
    ::close(reportFd);
    reportFd = -1;
    std::error_code error;
    std::filesystem::remove(reportPath, error);
    // With the count at 0 the handler reads no slot, so the old texts need no clearing.
    eventCount = 0;
    currentLevel = 0;
#endif
}

bool CrashReporter::Installed() {
    return installed;
}

void CrashReporter::SetLevel(int level) {
    currentLevel = level;
}

void CrashReporter::RememberEvent(std::string_view line) {
    const int count = eventCount.load();
    char* slot = events[count % REMEMBERED_EVENTS];
    const size_t length = std::min(line.size(), static_cast<size_t>(REMEMBERED_EVENT_BYTES - 1));
    std::memcpy(slot, line.data(), length);
    slot[length] = '\0';
    // Raised only after the text and its terminator are in place, so the handler does not take a
    // half-written slot for the newest event.
    eventCount = count + 1;
}
