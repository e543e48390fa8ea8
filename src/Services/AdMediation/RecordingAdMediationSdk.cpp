/*
 * Records mediation calls as text and answers readiness from values the test sets, so nothing here
 * loads or shows an ad. Calls go into one recorder in the order made. Initialize only logs;
 * CompleteInitialization later sets the answer and raises the callback.
 */
#include "Services/AdMediation/RecordingAdMediationSdk.h"

#include <fmt/format.h>

#include "Engine/Async/Task.h"
#include "Engine/Async/Wait.h"

namespace Services::AdMediation {
namespace {

// Parameters are taken by value because the coroutine outlives the RunAfterDelay call that started
// it; references would dangle across the wait.
Engine::Task<void> RunDelayed(double seconds, std::function<void()> action, Engine::CancellationToken stop) {
    co_await Engine::Wait::Delay(seconds, stop);
    action();
}

}  // namespace

void RecordingAdMediationSdk::SetSdkKey(const std::string& key) {
    _sdkKey = key;
    // Only a marker is recorded, so the key itself stays out of the call log.
    _recorder.Record("SetSdkKey", {key.empty() ? "<empty>" : "<key>"});
}

void RecordingAdMediationSdk::Initialize(const std::vector<std::string>& adUnitIds) {
    std::string units;
    for (const auto& id : adUnitIds) units += (units.empty() ? "" : " ") + id;
    _recorder.Record("Initialize", {units});
}

bool RecordingAdMediationSdk::IsInterstitialReady(const std::string& unit) {
    _recorder.Record("IsInterstitialReady", {unit});
    // A lookup with find, so asking about an unknown unit adds no entry to Ready.
    auto it = Ready.find(unit);
    return it != Ready.end() && it->second;
}

bool RecordingAdMediationSdk::IsRewardedAdReady(const std::string& unit) {
    _recorder.Record("IsRewardedAdReady", {unit});
    auto it = Ready.find(unit);
    return it != Ready.end() && it->second;
}

void RecordingAdMediationSdk::CreateBanner(const std::string& unit, BannerPosition position) {
    _recorder.Record("CreateBanner", {unit, position == BannerPosition::BottomCenter ? "bottom_center" : "top_center"});
}

void RecordingAdMediationSdk::SetBannerBackgroundColor(const std::string& unit, AdColor color) {
    _recorder.Record("SetBannerBackgroundColor",
                     {unit, fmt::format("{} {} {} {}", color.R, color.G, color.B, color.A)});
}

void RecordingAdMediationSdk::RunAfterDelay(double seconds, std::function<void()> action) {
    _recorder.Record("RunAfterDelay", {fmt::format("{}", seconds)});
    RunDelayed(seconds, std::move(action), _routines.Token()).Forget();
}

void RecordingAdMediationSdk::CompleteInitialization(bool success) {
    // Set before the callback, so a handler that asks IsInitialized already gets the new answer.
    bInitialized = success;
    _callbacks.SdkInitialized.Invoke(SdkConfiguration{success, ConsentDialog});
}

}  // namespace Services::AdMediation
