// The local analytics sink: each event becomes one line of JSON appended to a file in the progress
// folder, with a wall-clock timestamp, so a developer can read what a session reported.
#pragma once

#include "platform/services/AnalyticsService.h"

#include <string>

class JsonLinesAnalytics : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr int kRecorded = 0;    // the line is in the file
    static constexpr int kNoFolder = 1;    // no progress folder is open, nothing written
    static constexpr int kWriteFailed = 2; // the file could not be opened or written

    // Appends {"time": ..., "event": name, "parameters": {...}} as one line; see the codes above.
    int CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

    // The one line written for an event at `unixSeconds` (no line break at its end).
    static std::string EventLine(double unixSeconds, const std::string& eventName,
                                 const AnalyticsParameters& parameters);
    // The file the sink appends to: <progress folder>/analytics.jsonl; empty when no store is open.
    static std::string FilePath();
};
