#pragma once
// The engine's log: information and warning lines. Every line is kept in memory so that tests can
// read what the game reported; lines are echoed to stderr unless echo is switched off.
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);

    static const std::vector<LogLine>& Lines();
    static void Clear();
    // Number of lines of the given level whose text equals `text` exactly.
    static int Count(LogLevel level, std::string_view text);
    // Whether any line of the given level contains `fragment`.
    static bool Contains(LogLevel level, std::string_view fragment);

    static void SetEcho(bool echo);
    // Called with the text of every warning after it is kept (nullptr: nothing is called). The
    // analytics client sends warnings on from here.
    static void SetOnWarning(void (*onWarning)(std::string_view text));
};
