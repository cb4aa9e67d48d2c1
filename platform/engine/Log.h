// The engine's log. Lines are kept in memory (tests and the console read them) and echoed to
// standard error when echo is on (debug builds and --verbose runs).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static const std::vector<LogLine>& Lines();
    // Lines written since the log was cleared, counted from the start; use with Contains.
    static size_t Count();
    static bool Contains(std::string_view fragment, size_t since = 0);
    static void Clear();
    static void SetEcho(bool echo);
    static bool echo();
};
