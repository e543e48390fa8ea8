/*
 * Writes each start and tracked event as one log line, and holds the started flag and the
 * configuration from the first start. Attribution stays empty until Start has run, then follows
 * the switch at each call. The start message reaches the log callback through the main-thread
 * queue.
 */
#include "Services/Attribution/DesktopAttributionSdk.h"

#include "Services/Shared/MainThreadQueue.h"
#include "Services/Shared/ServiceSwitches.h"

namespace Services::Attribution {
namespace {

const char* EnvironmentName(AttributionEnvironment e) {
    return e == AttributionEnvironment::Sandbox ? "sandbox" : "production";
}

}  // namespace

void DesktopAttributionSdk::Start(const AttributionConfig& config) {
    ServiceLog::Append(ServiceName,
                       {{"call", "start"},
                        {"app_token_given", !config.AppToken.empty()},
                        {"environment", EnvironmentName(config.Environment)},
                        {"log_level", config.LogLevel == AttributionLogLevel::Verbose ? "verbose" : "info"},
                        {"send_in_background", config.bSendInBackground}});
    // A repeated start is still logged above, but the first configuration and its callback stay in
    // force.
    if (_bStarted) return;
    _bStarted = true;
    _config = config;
    if (!_config.LogCallback) return;
    const std::string text = std::string("Attribution tracking started in the ") + EnvironmentName(config.Environment) +
                             " environment (local, nothing is sent)";
    // Weak, so the queued message does not keep the object alive; if it is gone by the next frame,
    // the message is dropped.
    std::weak_ptr<DesktopAttributionSdk> self = weak_from_this();
    MainThreadQueue::PostFrames(1, [self, text] {
        if (auto sdk = self.lock(); sdk && sdk->_config.LogCallback) sdk->_config.LogCallback(text);
    });
}

void DesktopAttributionSdk::TrackEvent(const AttributionEvent& event) {
    ServiceLog::Line params = ServiceLog::Line::object();
    // A key added twice keeps its last value here.
    for (const auto& [key, value] : event.CallbackParameters) params[key] = value;
    ServiceLog::Append(ServiceName, {{"event", event.EventToken}, {"callback_parameters", params}});
}

std::optional<AttributionRecord> DesktopAttributionSdk::Attribution() {
    if (!_bStarted) return std::nullopt;
    auto network = ServiceSwitches::AttributionNetwork();
    if (!network) return std::nullopt;
    return AttributionRecord{*network};
}

}  // namespace Services::Attribution
