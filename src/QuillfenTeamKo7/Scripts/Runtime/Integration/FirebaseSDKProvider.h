#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/AnalyticsGameEvent.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/EventQueue.h"

namespace QuillfenTeamKo7::Integration {

// The mobile-analytics provider with its crash reporter. Its start runs the service's dependency check, whose
// continuation comes on a worker thread: that continuation only publishes that the check is over; the main
// thread, polling once a frame, switches collection and crash reporting, becomes ready, sets the user
// properties that were asked for meanwhile and sends the events held in the queue, in order.
class FirebaseSDKProvider {
public:
    FirebaseSDKProvider();
    ~FirebaseSDKProvider();
    FirebaseSDKProvider(const FirebaseSDKProvider&) = delete;
    FirebaseSDKProvider& operator=(const FirebaseSDKProvider&) = delete;

    bool IsInitialized() const { return _bInitialized; }

    // Completes once the provider is ready; cancelling `token` ends the wait (and what it would have applied).
    Engine::Task<void> InitializeSDK(bool analyticsEnabled, Engine::CancellationToken token);
    void LogEvent(const AnalyticsGameEvent& gameEvent);
    // Before readiness the value is kept (the latest per name) and set once the provider is ready.
    void SetUserProperty(const std::string& name, const std::string& val);
    void SetAnalyticsCollectionEnabled(bool flg);
    void CompleteNum(int num);

    size_t QueuedEventCount() const { return _eventQueue.Count(); }

private:
    // What the worker thread hands over: only that the check is over.
    struct CheckResult {
        std::atomic<bool> bFinished{false};
    };

    static Engine::Task<void> WaitForCheck(FirebaseSDKProvider* self, std::shared_ptr<CheckResult> check,
                                           Engine::CancellationToken token);
    void BecomeReady();
    void Send(const AnalyticsGameEvent& gameEvent);

    EventQueue _eventQueue;
    bool _bInitialized = false;
    bool _bAnalyticsEnabled = true;
    std::shared_ptr<CheckResult> _check;
    std::vector<std::pair<std::string, std::string>> _pendingUserProperties;
};

}  // namespace QuillfenTeamKo7::Integration
