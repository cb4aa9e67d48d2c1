// The analytics side of the platform: a service that takes a custom named event with a dictionary of
// parameters and answers a result code. The game sends through Analytics (the locator); sinks and
// test fakes implement this interface.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

// One parameter value: an integer, a number, a switch or a text.
using AnalyticsValue = std::variant<int64_t, double, bool, std::string>;
// Parameter names to values, in name order.
using AnalyticsParameters = std::map<std::string, AnalyticsValue, std::less<>>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Records one event; 0 when the service took it, another code (the service's own) otherwise.
    virtual int CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
};
