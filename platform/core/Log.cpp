/*
 * Collects log lines in one process-wide list and answers queries by scanning it. Both levels go
 * through Append, which trims, stores and echoes; a warning is then passed to the hook, if one is
 * set.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace {
std::vector<LogLine>& Storage() {
    static std::vector<LogLine> lines;
    return lines;
}
bool echoLines = true;
void (*warningHook)(std::string_view) = nullptr;

// Keeps a long soak run from growing without bound; tests read far fewer lines than this.
constexpr size_t MAX_KEPT_LINES = 10000;

void Append(LogLevel level, std::string_view text) {
    auto& lines = Storage();
    // At 10000 lines the oldest 5000 go in one step, so the cost of shifting the rest is paid once
    // per 5000 lines. Count and Contains no longer see the dropped ones.
    if (lines.size() >= MAX_KEPT_LINES) lines.erase(lines.begin(), lines.begin() + MAX_KEPT_LINES / 2);
    lines.push_back({level, std::string(text)});
    if (echoLines) {
        // A string_view need not end in a null character, so the length is passed along with the
        // pointer.
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Warning ? "warning: " : "",
                     static_cast<int>(text.size()), text.data());
    }
}
}  // namespace

void Log::Info(std::string_view text) {
    Append(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Append(LogLevel::Warning, text);
    if (warningHook != nullptr) warningHook(text);
}
const std::vector<LogLine>& Log::Lines() {
    // This is the live list, not a copy: a later log call or Clear can invalidate references to
    // its lines.
    return Storage();
}
void Log::Clear() {
    Storage().clear();
}
void Log::SetEcho(bool echo) {
    echoLines = echo;
}
void Log::SetOnWarning(void (*onWarning)(std::string_view text)) {
    warningHook = onWarning;
}

int Log::Count(LogLevel level, std::string_view text) {
    const auto& lines = Storage();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text == text;
    }));
}

bool Log::Contains(LogLevel level, std::string_view fragment) {
    const auto& lines = Storage();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}
