/*
 * Feeds game events and user properties to the mobile analytics service, holding them back until
 * its dependency check is over. InitializeSDK starts the check and returns a WaitForCheck task;
 * the check's callback raises a shared flag, and the waiting task then calls BecomeReady. Before
 * that point LogEvent queues events and SetUserProperty keeps values in a pending list;
 * BecomeReady flushes both, and later calls go straight to the service. Send is the common last
 * step for queued and direct events.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/FirebaseSDKProvider.h"

#include <algorithm>

#include "Engine/Async/Wait.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Logging.h"
#include "Services/MobileAnalytics/MobileAnalyticsSdk.h"

namespace QuillfenTeamKo7::Integration {
namespace {

using Services::MobileAnalytics::DependencyStatus;
using Services::MobileAnalytics::EventParameter;
using Services::MobileAnalytics::MobileAnalyticsSdk;

// Widens the number types to the two the service call uses here: int32_t becomes int64_t and float
// becomes double, so 7 goes out as a 64-bit 7. A value of another type is sent as the text that
// TextOf gives.
EventParameter ParameterOf(const std::string& name, const AnalyticsGameEvent::Value& value) {
    if (auto* v = std::get_if<int32_t>(&value)) return {name, static_cast<int64_t>(*v)};
    if (auto* v = std::get_if<int64_t>(&value)) return {name, *v};
    if (auto* v = std::get_if<float>(&value)) return {name, static_cast<double>(*v)};
    if (auto* v = std::get_if<double>(&value)) return {name, *v};
    return {name, AnalyticsGameEvent::TextOf(value)};
}

}  // namespace

FirebaseSDKProvider::FirebaseSDKProvider() = default;
FirebaseSDKProvider::~FirebaseSDKProvider() = default;

Engine::Task<void> FirebaseSDKProvider::InitializeSDK(bool analyticsEnabled, Engine::CancellationToken token) {
    _bAnalyticsEnabled = analyticsEnabled;
    // With a null check the returned task ends without waiting, unless the token is already
    // cancelled.
    if (_bInitialized) return WaitForCheck(this, nullptr, token);
    // A check already under way (a start that was given up) is waited for again rather than run twice.
    if (!_check) {
        _check = std::make_shared<CheckResult>();
        // The callback holds the flag weakly, so a check that ends after the provider and its
        // waiters are gone finds nothing to write to.
        std::weak_ptr<CheckResult> check = _check;
        MobileAnalyticsSdk::Current().CheckAndFixDependencies([check](DependencyStatus) {
            // Worker thread: the status is not looked at, and nothing but the flag is touched here.
            if (auto c = check.lock()) c->bFinished.store(true, std::memory_order_release);
        });
    }
    return WaitForCheck(this, _check, token);
}

// Static, with the provider passed as a raw pointer: `self` must outlive the wait. The task shares
// ownership of the flag, so the polling lambda can read it throughout.
Engine::Task<void> FirebaseSDKProvider::WaitForCheck(FirebaseSDKProvider* self, std::shared_ptr<CheckResult> check,
                                                     Engine::CancellationToken token) {
    if (token.IsCancellationRequested()) throw Engine::CancelledError();
    if (!check) co_return;
    auto over = [check] { return check->bFinished.load(std::memory_order_acquire); };
    co_await Engine::Wait::Until(over, token);
    // Two starts can wait on the same check; the first to resume does the work and the second
    // finds the provider ready.
    if (!self->_bInitialized) self->BecomeReady();
}

void FirebaseSDKProvider::BecomeReady() {
    auto& sdk = MobileAnalyticsSdk::Current();
    sdk.SetAnalyticsCollectionEnabled(_bAnalyticsEnabled);
    sdk.SetReportUncaughtExceptionsAsFatal(true);
    // Set before the flush, so an event logged from here on is sent at once instead of joining the
    // queue being emptied.
    _bInitialized = true;
    auto properties = std::move(_pendingUserProperties);
    _pendingUserProperties.clear();
    for (const auto& [name, value] : properties) sdk.SetUserProperty(name, value);
    // Runs after the properties are set, so the held events reach the service behind them.
    _eventQueue.ProcessEventQueue([this](const AnalyticsGameEvent& e) { Send(e); });
}

void FirebaseSDKProvider::LogEvent(const AnalyticsGameEvent& gameEvent) {
    if (!_bInitialized) {
        _eventQueue.Enqueue(gameEvent);
        return;
    }
    Send(gameEvent);
}

void FirebaseSDKProvider::Send(const AnalyticsGameEvent& gameEvent) {
    // An event without a name is dropped silently, and so is each parameter without a name below.
    if (gameEvent.eventName.empty()) return;
    auto& sdk = MobileAnalyticsSdk::Current();
    if (!gameEvent.eventParams || gameEvent.eventParams->empty()) {
        sdk.LogEvent(gameEvent.eventName);
        return;
    }
    std::vector<EventParameter> parameters;
    for (const auto& [name, value] : *gameEvent.eventParams)
        if (!name.empty()) parameters.push_back(ParameterOf(name, value));
    sdk.LogEvent(gameEvent.eventName, parameters);
}

void FirebaseSDKProvider::SetUserProperty(const std::string& name, const std::string& val) {
    if (_bInitialized) {
        MobileAnalyticsSdk::Current().SetUserProperty(name, val);
        return;
    }
    Logging::Warning("Firebase is not initialized");
    auto it = std::find_if(_pendingUserProperties.begin(), _pendingUserProperties.end(),
                           [&name](const auto& p) { return p.first == name; });
    // Replaces in place: setting a=1, b=2, a=3 leaves a=3, b=2 in that order.
    if (it != _pendingUserProperties.end())
        it->second = val;
    else
        _pendingUserProperties.emplace_back(name, val);
}

void FirebaseSDKProvider::SetAnalyticsCollectionEnabled(bool flg) {
    if (_bInitialized) MobileAnalyticsSdk::Current().SetAnalyticsCollectionEnabled(flg);
}

void FirebaseSDKProvider::CompleteNum(int num) {
    LogEvent(AnalyticsGameEvent("complete_num", AnalyticsGameEvent::Params{{"num", int32_t{num}}}));
}

}  // namespace QuillfenTeamKo7::Integration
