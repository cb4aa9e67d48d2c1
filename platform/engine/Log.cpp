// The in-memory log with optional echo to standard error.
#include "platform/engine/Log.h"

#include <cstdio>

namespace {
// Holds the log in one process-wide state, created on first use, so logging works even during
// static initialisation. Write stores a line, trims the oldest half when the store is full and
// then echoes if asked. Count and Contains work with positions that include trimmed lines, so a
// mark stays valid across a trim but not across Clear.
struct LogState {
    std::vector<LogLine> lines;
    size_t dropped = 0; // lines discarded from the front to bound memory
#ifdef NDEBUG
    bool echo = false;
#else
    bool echo = true;
#endif
};
LogState& S() {
    static LogState state;
    return state;
}
constexpr size_t kMaxLines = 200000;
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = S();
    if (s.lines.size() >= kMaxLines) {
        s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
        // With 200000 lines held, 100000 go and dropped grows by as much, so Count still reads
        // 200000 before the new line is added.
        s.dropped += kMaxLines / 2;
    }
    s.lines.push_back({level, std::string(text)});
    if (s.echo) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

const std::vector<LogLine>& Log::Lines() { return S().lines; }
size_t Log::Count() { return S().dropped + S().lines.size(); }

bool Log::Contains(std::string_view fragment, size_t since) {
    const LogState& s = S();
    // With 100000 dropped, a mark of 150000 starts at index 50000; a mark of 40000 starts at 0.
    size_t start = since > s.dropped ? since - s.dropped : 0;
    for (size_t i = start; i < s.lines.size(); ++i)
        if (s.lines[i].text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    S().lines.clear();
    S().dropped = 0;
}

void Log::SetEcho(bool echo) { S().echo = echo; }
bool Log::echo() { return S().echo; }
