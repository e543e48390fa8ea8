/*
 * Turns each call into a recorded name with text arguments for tests to compare. Start also keeps
 * the whole configuration, replaced by each later start.
 */
#include "Services/Attribution/RecordingAttributionSdk.h"

namespace Services::Attribution {

void RecordingAttributionSdk::Start(const AttributionConfig& config) {
    _config = config;
    // The app token is left out of the record; tests find it in LastConfig().
    _recorder.Record("Start", {config.Environment == AttributionEnvironment::Sandbox ? "sandbox" : "production",
                               config.LogLevel == AttributionLogLevel::Verbose ? "verbose" : "info",
                               config.bSendInBackground ? "background" : "foreground"});
}

void RecordingAttributionSdk::TrackEvent(const AttributionEvent& event) {
    std::vector<std::string> args{event.EventToken};
    for (const auto& [key, value] : event.CallbackParameters) args.push_back(key + "=" + value);
    _recorder.Record("TrackEvent", std::move(args));
}

}  // namespace Services::Attribution
