/*
 * Records analytics calls as text and parks the dependency check's continuation until
 * FinishDependencyCheck releases it on a worker thread. The lock guards the parked continuation
 * and the last parameters, while the recorder does its own locking.
 */
#include "Services/MobileAnalytics/RecordingMobileAnalyticsSdk.h"

#include <fmt/format.h>

namespace Services::MobileAnalytics {
namespace {

std::string Text(const EventParameter& p) {
    if (auto* s = std::get_if<std::string>(&p.Value)) return p.Name + "=" + *s;
    if (auto* i = std::get_if<int64_t>(&p.Value)) return p.Name + "=" + std::to_string(*i) + "i";
    return p.Name + "=" + fmt::format("{}", std::get<double>(p.Value)) + "d";
}

}  // namespace

void RecordingMobileAnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) {
    _recorder.Record("CheckAndFixDependencies");
    std::lock_guard guard(_lock);
    // A second check started before the first is finished replaces its continuation.
    _continuation = std::move(continuation);
}

void RecordingMobileAnalyticsSdk::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) {
    std::vector<std::string> args{name};
    for (const auto& p : parameters) args.push_back(Text(p));
    {
        std::lock_guard guard(_lock);
        _lastParameters = parameters;
    }
    _recorder.Record("LogEvent", std::move(args));
}

bool RecordingMobileAnalyticsSdk::HasPendingCheck() const {
    std::lock_guard guard(_lock);
    return static_cast<bool>(_continuation);
}

void RecordingMobileAnalyticsSdk::FinishDependencyCheck(DependencyStatus status) {
    std::function<void(DependencyStatus)> continuation;
    {
        std::lock_guard guard(_lock);
        // Swapping empties the member, so a continuation runs at most once, and outside the lock,
        // where it may call this object again.
        continuation.swap(_continuation);
    }
    if (!continuation) return;
    _workers.Run([continuation, status] { continuation(status); });
    _workers.JoinAll();
}

std::vector<EventParameter> RecordingMobileAnalyticsSdk::LastParameters() const {
    std::lock_guard guard(_lock);
    return _lastParameters;
}

}  // namespace Services::MobileAnalytics
