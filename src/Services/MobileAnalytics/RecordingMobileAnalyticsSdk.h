#pragma once

#include <functional>
#include <mutex>

#include "Services/MobileAnalytics/IMobileAnalyticsSdk.h"
#include "Services/MobileAnalytics/WorkerThreads.h"
#include "Services/Shared/ServiceRecorder.h"

namespace Services::MobileAnalytics {

// A scriptable mobile analytics for tests: it records every call in order, with whether it came from the main
// thread ("LogEvent(level_complete, mode=Level, level=7, star_rating=1i, time=12i)": integers end in "i",
// doubles in "d"), and finishes the dependency check only when the test says so: FinishDependencyCheck runs the
// continuation on a real worker thread and waits for it.
class RecordingMobileAnalyticsSdk : public IMobileAnalyticsSdk {
public:
    ~RecordingMobileAnalyticsSdk() override { _workers.JoinAll(); }

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override {
        _recorder.Record("SetAnalyticsCollectionEnabled", {enabled ? "true" : "false"});
    }
    void LogEvent(const std::string& name) override { _recorder.Record("LogEvent", {name}); }
    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override {
        _recorder.Record("SetUserProperty", {name, value});
    }
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override {
        _recorder.Record("SetReportUncaughtExceptionsAsFatal", {fatal ? "true" : "false"});
    }

    bool HasPendingCheck() const;
    // Runs the pending continuation on a worker thread with this status and waits until it has returned.
    void FinishDependencyCheck(DependencyStatus status = DependencyStatus::Available);

    ServiceRecorder& Recorder() { return _recorder; }
    // The parameters of the last LogEvent with parameters, as handed in.
    std::vector<EventParameter> LastParameters() const;

private:
    ServiceRecorder _recorder;
    mutable std::mutex _lock;
    std::function<void(DependencyStatus)> _continuation;
    std::vector<EventParameter> _lastParameters;
    WorkerThreads _workers;
};

}  // namespace Services::MobileAnalytics
