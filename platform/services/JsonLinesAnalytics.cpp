// The JSON-lines analytics sink. Each event is appended and flushed at once, so a session that ends
// abruptly keeps every event it sent before.
#include "platform/services/JsonLinesAnalytics.h"

#include "platform/engine/Log.h"
#include "platform/storage/JsonWriter.h"
#include "platform/storage/ProgressStore.h"

#include <chrono>
#include <fstream>

namespace {
struct ValueWriter {
    JsonWriter& w;
    void operator()(int64_t v) const { w.Value(v); }
    void operator()(double v) const { w.Value(static_cast<float>(v)); } // the writer keeps floats
    void operator()(bool v) const { w.Value(v); }
    void operator()(const std::string& v) const { w.Value(std::string_view(v)); }
};

// The writer lays a document out over several lines; every line break it writes is between tokens
// (breaks inside strings are escaped), so dropping them with their indentation keeps the same JSON.
std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            line += text[i];
            continue;
        }
        while (i + 1 < text.size() && text[i + 1] == ' ')
            ++i;
    }
    return line;
}
} // namespace

std::string JsonLinesAnalytics::EventLine(double unixSeconds, const std::string& eventName,
                                          const AnalyticsParameters& parameters) {
    JsonWriter w;
    w.BeginObject();
    w.Key("time");
    // Whole milliseconds as an integer: a float would lose them at today's epoch values.
    w.Value(static_cast<int64_t>(unixSeconds * 1000.0));
    w.Key("event");
    w.Value(std::string_view(eventName));
    w.Key("parameters");
    w.BeginObject();
    for (const auto& [name, value] : parameters) {
        w.Key(name);
        std::visit(ValueWriter{w}, value);
    }
    w.EndObject();
    w.EndObject();
    if (w.error()) Log::Warning("Analytics: event '" + eventName + "': " + *w.error());
    return OneLine(w.text());
}

std::string JsonLinesAnalytics::FilePath() {
    const std::string& folder = ProgressStore::folder();
    return folder.empty() ? std::string() : folder + "/" + kFileName;
}

int JsonLinesAnalytics::CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    const std::string path = FilePath();
    if (path.empty()) {
        Log::Warning("Analytics: no progress folder is open; event '" + eventName + "' not recorded");
        return kNoFolder;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string line =
        EventLine(std::chrono::duration<double>(now).count(), eventName, parameters) + "\n";
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line;
    out.flush();
    if (!out) {
        Log::Warning("Analytics: could not append to " + path + "; event '" + eventName + "' not recorded");
        return kWriteFailed;
    }
    return kRecorded;
}
