// An analytics service for unit tests: keeps every event with its parameters, holds a dependency
// check until the test answers it, and records whether the service was started.
#pragma once

#include "platform/services/AnalyticsService.h"

#include <string>
#include <utility>
#include <vector>

class RecordingAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
    };
    std::vector<Event> events;
    int answer = 0; // the result code CustomEvent answers
    std::vector<std::function<void(DependencyStatus)>> pendingChecks;
    int starts = 0;

    int CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
        events.push_back({eventName, parameters});
        return answer;
    }
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        pendingChecks.push_back(std::move(done));
    }
    void StartDefaultApp() override {
        ++starts;
        AnalyticsService::StartDefaultApp();
    }
    // Answers the oldest waiting check; false when none waits.
    bool AnswerDependencies(DependencyStatus status) {
        if (pendingChecks.empty()) return false;
        auto done = std::move(pendingChecks.front());
        pendingChecks.erase(pendingChecks.begin());
        if (done) done(status);
        return true;
    }
};
