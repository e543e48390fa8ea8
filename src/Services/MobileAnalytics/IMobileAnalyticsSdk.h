#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Services::MobileAnalytics {

// What the dependency check found.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

// One parameter of an event: a name with a text, a 64-bit integer or a double value.
struct EventParameter {
    std::string Name;
    std::variant<std::string, int64_t, double> Value;
};

// The mobile analytics with its crash reporter: an asynchronous dependency check whose continuation runs on a
// worker thread, the collection switch, events with typed parameters, user properties, and the crash reporter's
// switch that reports uncaught exceptions as fatal. Everything but the continuation is called on the main
// thread; the calls are safe from any thread all the same.
class IMobileAnalyticsSdk {
public:
    virtual ~IMobileAnalyticsSdk() = default;

    // Starts the check; `continuation` runs once on a worker thread when it has finished.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // The crash reporter's switch.
    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
};

}  // namespace Services::MobileAnalytics
