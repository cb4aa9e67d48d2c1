// The analytics locator: one service per process, the JSON-lines sink until another is installed.
#include "platform/services/Analytics.h"

#include "platform/services/JsonLinesAnalytics.h"

namespace {
std::unique_ptr<AnalyticsService>& Installed() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}
} // namespace

AnalyticsService& Analytics::Service() {
    static JsonLinesAnalytics sink;
    AnalyticsService* installed = Installed().get();
    return installed ? *installed : sink;
}

std::unique_ptr<AnalyticsService> Analytics::SetService(std::unique_ptr<AnalyticsService> service) {
    std::unique_ptr<AnalyticsService> previous = std::move(Installed());
    Installed() = std::move(service);
    return previous;
}

int Analytics::CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    return Service().CustomEvent(eventName, parameters);
}
