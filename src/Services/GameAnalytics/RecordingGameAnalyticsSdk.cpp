/*
 * Records calls as text and answers from what the test has set. The suffixes Float and Text tell
 * apart overloads whose arguments would read the same, such as the number 0.5 and the text "0.5".
 * RequestRemoteConfig only stores the callback; it runs when the test calls UpdateRemoteConfig.
 */
#include "Services/GameAnalytics/RecordingGameAnalyticsSdk.h"

#include <fmt/format.h>

namespace Services::GameAnalytics {

void RecordingGameAnalyticsSdk::RequestRemoteConfig(std::function<void()> onUpdated) {
    _recorder.Record("RequestRemoteConfig");
    _onUpdated = std::move(onUpdated);
}

std::string RecordingGameAnalyticsSdk::GetRemoteValue(const std::string& key, const std::string& defaultValue) {
    // Reads are recorded too, with the default the caller handed in, whether or not the key is
    // found.
    _recorder.Record("GetRemoteValue", {key, defaultValue});
    auto it = Remote.find(key);
    return it == Remote.end() ? defaultValue : it->second;
}

// Shares its recorded name with the plain overload, so an empty parameter list records the same as
// CustomEvent(name).
void RecordingGameAnalyticsSdk::CustomEvent(const std::string& name, const TextParameters& parameters) {
    std::vector<std::string> args{name};
    for (const auto& [key, value] : parameters) args.push_back(key + "=" + value);
    _recorder.Record("CustomEvent", std::move(args));
}

void RecordingGameAnalyticsSdk::CustomEvent(const std::string& name, float value) {
    // Formatted as a float, so 0.1f gives "0.1", without the digits a conversion to double would
    // add.
    _recorder.Record("CustomEventFloat", {name, fmt::format("{}", value)});
}

void RecordingGameAnalyticsSdk::ProgressionEvent(ProgressionStatus status, const std::string& environment,
                                                 const std::string& stage) {
    _recorder.Record("ProgressionEvent", {ProgressionStatusName(status), environment, stage});
}

void RecordingGameAnalyticsSdk::ProgressionEvent(ProgressionStatus status, const std::string& environment,
                                                 const std::string& stage, float value) {
    _recorder.Record("ProgressionEventFloat",
                     {ProgressionStatusName(status), environment, stage, fmt::format("{}", value)});
}

void RecordingGameAnalyticsSdk::ProgressionEvent(ProgressionStatus status, const std::string& environment,
                                                 const std::string& stage, const std::string& value) {
    _recorder.Record("ProgressionEventText", {ProgressionStatusName(status), environment, stage, value});
}

void RecordingGameAnalyticsSdk::AdEvent(AdKind kind, const std::string& adProvider, const std::string& adUnitName,
                                        const std::string& adLocation, double revenue) {
    _recorder.Record("AdEvent", {AdKindName(kind), adProvider, adUnitName, adLocation, fmt::format("{}", revenue)});
}

// Leaves Remote as it is, so a test sets the new values first and then calls this.
void RecordingGameAnalyticsSdk::UpdateRemoteConfig() {
    if (_onUpdated) _onUpdated();
}

}  // namespace Services::GameAnalytics
