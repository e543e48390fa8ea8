/*
 * Writes analytics calls as JSON lines through ServiceLog, dropping events and user properties
 * while collection is off. A dependency check travels from the main thread's queue to a worker
 * thread, and a second queued step joins that worker a frame later. Crash reporting hooks the
 * process-wide terminate handler, so its state lives in statics shared by every instance.
 */
#include "Services/MobileAnalytics/DesktopMobileAnalyticsSdk.h"

#include <atomic>
#include <cstdlib>
#include <exception>

#include "Services/Shared/MainThreadQueue.h"
#include "Services/Shared/ServiceSwitches.h"

namespace Services::MobileAnalytics {
namespace {

using Line = ServiceLog::Line;

// Atomic because the terminate handler may run on any thread. The handler stays installed once
// set, so this flag alone turns the report off again.
std::atomic<bool> s_reportFatal{false};
std::terminate_handler s_previousTerminate = nullptr;

// The crash reporter's last word: the uncaught exception, then the usual end.
[[noreturn]] void ReportFatal() {
    if (s_reportFatal.load()) {
        std::string what = "unknown";
        if (auto e = std::current_exception()) {
            try {
                // Rethrowing is how the message is reached from an exception_ptr; anything not
                // derived from std::exception keeps "unknown".
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
        }
        // A failure to log is swallowed so that the previous handler still gets its turn.
        try {
            ServiceLog::Append(DesktopMobileAnalyticsSdk::ServiceName, Line{{"fatal", what}});
        } catch (...) {
        }
    }
    if (s_previousTerminate) s_previousTerminate();
    // Reached when there is no previous handler or it returns; a terminate handler must not
    // return.
    std::abort();
}

Line ParameterValue(const EventParameter& p) {
    // Visiting keeps the value's type, so an integer 1 is written as 1 and a double 1 as 1.0.
    return std::visit([](const auto& v) { return Line(v); }, p.Value);
}

}  // namespace

// Joined here while the other members still exist, since a running continuation may call back into
// them.
DesktopMobileAnalyticsSdk::~DesktopMobileAnalyticsSdk() { _workers.JoinAll(); }

void DesktopMobileAnalyticsSdk::Write(const Line& line) const { ServiceLog::Append(ServiceName, line); }

void DesktopMobileAnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) {
    Write({{"call", "check_dependencies"}});
    const ServiceSwitch sw = ServiceSwitches::For(ServiceName);
    // The request is logged but the continuation is dropped and never called.
    if (sw.Start == StartMode::Never) return;
    const DependencyStatus status =
        sw.Start == StartMode::Fail ? DependencyStatus::UnavailableMissing : DependencyStatus::Available;
    // The queued step holds no ownership, so a service destroyed before it is due is not kept
    // alive and its continuation does not run. This needs an object owned by a shared_ptr.
    std::weak_ptr<DesktopMobileAnalyticsSdk> self = weak_from_this();
    auto finish = [self, status, continuation = std::move(continuation)] {
        auto sdk = self.lock();
        if (!sdk) return;
        // As on the phone, the continuation runs on a worker thread of its own.
        sdk->_workers.Run([continuation, status] {
            if (continuation) continuation(status);
        });
        // A check takes a frame on the worker: by the next frame its continuation has run, however fast the
        // frames go (headless runs go much faster than a thread may take to start).
        MainThreadQueue::PostFrames(1, [self] {
            if (auto later = self.lock()) later->_workers.JoinAll();
        });
    };
    if (sw.Start == StartMode::Late)
        MainThreadQueue::PostAfter(sw.LateSeconds, std::move(finish));
    else
        MainThreadQueue::PostFrames(1, std::move(finish));
}

void DesktopMobileAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    {
        // The lock covers only the flag and is released before the file is written.
        std::lock_guard guard(_lock);
        _bCollection = enabled;
    }
    Write({{"call", "set_analytics_collection_enabled"}, {"enabled", enabled}});
}

bool DesktopMobileAnalyticsSdk::IsCollectionEnabled() const {
    std::lock_guard guard(_lock);
    return _bCollection;
}

void DesktopMobileAnalyticsSdk::LogEvent(const std::string& name) {
    if (!IsCollectionEnabled()) return;
    Write({{"event", name}});
}

void DesktopMobileAnalyticsSdk::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) {
    if (!IsCollectionEnabled()) return;
    // Starting from an object makes an empty list come out as {} instead of null; a repeated name
    // keeps its last value.
    Line params = Line::object();
    for (const auto& p : parameters) params[p.Name] = ParameterValue(p);
    Write({{"event", name}, {"parameters", params}});
}

void DesktopMobileAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    if (!IsCollectionEnabled()) return;
    Write({{"user_property", name}, {"value", value}});
}

void DesktopMobileAnalyticsSdk::SetReportUncaughtExceptionsAsFatal(bool fatal) {
    {
        std::lock_guard guard(_lock);
        _bFatal = fatal;
    }
    Write({{"call", "report_uncaught_exceptions_as_fatal"}, {"fatal", fatal}});
    s_reportFatal.store(fatal);
    // Installing twice would store ReportFatal as its own previous handler and make it call itself
    // without end.
    static std::once_flag installed;
    if (fatal) std::call_once(installed, [] { s_previousTerminate = std::set_terminate(ReportFatal); });
}

}  // namespace Services::MobileAnalytics
