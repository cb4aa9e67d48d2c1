// Where game code sends its analytics events: the service in use, which is the JSON-lines sink of
// the progress folder until something installs another (a test's recording fake, a real network).
#pragma once

#include "platform/services/AnalyticsService.h"

#include <memory>
#include <string>

class Analytics {
public:
    // Sends through the service in use and answers its result code.
    static int CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    // The predefined level events, with the level parameter set to `level`.
    static int LevelStart(int64_t level);
    static int LevelEnd(int64_t level);
    // The dependency check of the service in use; `done` runs on the main thread.
    static void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    // The service in use; the JSON-lines sink when none was installed.
    static AnalyticsService& Service();
    // Installs `service` (nullptr: back to the JSON-lines sink) and hands back the one it replaces.
    static std::unique_ptr<AnalyticsService> SetService(std::unique_ptr<AnalyticsService> service);
};
