#pragma once

#include <memory>
#include <mutex>

#include "Services/MobileAnalytics/IMobileAnalyticsSdk.h"
#include "Services/MobileAnalytics/WorkerThreads.h"
#include "Services/Shared/ServiceLog.h"

namespace Services::MobileAnalytics {

// The mobile analytics a player runs on the desktop: events and user properties become lines of
// "services/mobile-analytics.jsonl" while collection is on (it is on until switched off). The dependency check
// finishes on a worker thread on the next frame (or as the "mobile-analytics" switch says: "fail" reports its
// dependencies missing). With uncaught exceptions reported as fatal, a crash writes a last "fatal" line.
class DesktopMobileAnalyticsSdk : public IMobileAnalyticsSdk,
                                  public std::enable_shared_from_this<DesktopMobileAnalyticsSdk> {
public:
    static constexpr std::string_view ServiceName = "mobile-analytics";

    ~DesktopMobileAnalyticsSdk() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override;

    bool IsCollectionEnabled() const;
    // Waits for the checks already running (tests).
    void JoinWorkers() { _workers.JoinAll(); }

private:
    void Write(const ServiceLog::Line& line) const;

    mutable std::mutex _lock;
    bool _bCollection = true;
    bool _bFatal = false;
    WorkerThreads _workers;
};

}  // namespace Services::MobileAnalytics
