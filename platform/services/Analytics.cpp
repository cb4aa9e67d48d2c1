// The analytics locator: one service per process, the JSON-lines sink until another is installed.
#include "platform/services/Analytics.h"

#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/MainThreadQueue.h"

namespace {
// Null means that the built-in sink is in use.
std::unique_ptr<AnalyticsService>& Installed() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}
} // namespace

// The slot is looked up on every call, so a newly installed service receives the very next event.
// The sink is a static of its own and outlasts any swap.
AnalyticsService& Analytics::Service() {
    static JsonLinesAnalytics sink;
    AnalyticsService* installed = Installed().get();
    return installed ? *installed : sink;
}

// Passing null goes back to the sink. The sink itself is never handed out: the result is null when
// it was the one in use. Otherwise the caller now owns the old service and decides when it is
// destroyed.
std::unique_ptr<AnalyticsService> Analytics::SetService(std::unique_ptr<AnalyticsService> service) {
    std::unique_ptr<AnalyticsService> previous = std::move(Installed());
    Installed() = std::move(service);
    return previous;
}

int Analytics::CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    return Service().CustomEvent(eventName, parameters);
}

// Sends the level as the single parameter of an ordinary custom event, so it takes the same path,
// and returns the same service result, as CustomEvent.
int Analytics::LevelStart(int64_t level) {
    return CustomEvent(AnalyticsService::kEventLevelStart, {{AnalyticsService::kParameterLevel, level}});
}

int Analytics::LevelEnd(int64_t level) {
    return CustomEvent(AnalyticsService::kEventLevelEnd, {{AnalyticsService::kParameterLevel, level}});
}

void Analytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    Service().CheckAndFixDependencies(std::move(done));
}

// Reports Available without checking anything. The answer goes through the main-thread queue, so
// done runs when the queue is drained. An empty done is dropped here, since calling it later would
// throw.
void AnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    if (!done) return;
    MainThreadQueue::Get().Post([done = std::move(done)] { done(DependencyStatus::Available); });
}

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdateRequired:
        return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a number outside the enum, which is reported like UnavailableOther.
    return "UnavailableOther";
}
