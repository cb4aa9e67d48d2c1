// The analytics side of the platform: a service that takes a custom named event with a dictionary of
// parameters and answers a result code, offers predefined level-start and level-end events with a
// level parameter, and checks its own dependencies before it starts. The game sends through
// Analytics (the locator); sinks and test fakes implement this interface.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

// One parameter value: an integer, a number, a switch or a text.
using AnalyticsValue = std::variant<int64_t, double, bool, std::string>;
// Parameter names to values, in name order.
using AnalyticsParameters = std::map<std::string, AnalyticsValue, std::less<>>;

// The answer of a dependency check: available, or why not.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};
// "Available", "UnavailableMissing", ...
const char* DependencyStatusName(DependencyStatus status);

class AnalyticsService {
public:
    // The predefined level events and their parameter, which takes the level number.
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventLevelEnd = "level_end";
    static constexpr const char* kParameterLevel = "level";

    virtual ~AnalyticsService() = default;
    // Records one event; 0 when the service took it, another code (the service's own) otherwise.
    virtual int CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;

    // Checks, and where it can fixes, what the service needs; answers later, on the main thread
    // (through MainThreadQueue), never inside the call. A service with no dependencies answers
    // Available.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    // Obtains the service's default application object, which starts it. Events sent before are
    // still taken.
    virtual void StartDefaultApp() { started_ = true; }
    bool started() const { return started_; }

private:
    bool started_ = false;
};
