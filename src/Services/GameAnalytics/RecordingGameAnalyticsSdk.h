#pragma once

#include <map>

#include "Services/GameAnalytics/IGameAnalyticsSdk.h"
#include "Services/Shared/ServiceRecorder.h"

namespace Services::GameAnalytics {

// A scriptable game analytics for tests: it answers what the test sets and records every call in order
// ("ProgressionEvent(Completed, Level, 7, 12)", "CustomEvent(LevelSTATUS, playerLevel=7, ...)"). Remote values
// come from `Remote` (else the default handed in); UpdateRemoteConfig() runs the update callback as the service
// would after a fetch or a change.
class RecordingGameAnalyticsSdk : public IGameAnalyticsSdk {
public:
    bool bFinished = false;
    std::map<std::string, std::string> Remote;

    void Initialize() override { _recorder.Record("Initialize"); }
    bool IsInitializationFinished() override { return bFinished; }
    void RequestRemoteConfig(std::function<void()> onUpdated) override;
    std::string GetRemoteValue(const std::string& key, const std::string& defaultValue) override;
    void SetUserAttribute(const std::string& key, const std::string& value) override {
        _recorder.Record("SetUserAttribute", {key, value});
    }

    void CustomEvent(const std::string& name) override { _recorder.Record("CustomEvent", {name}); }
    void CustomEvent(const std::string& name, const TextParameters& parameters) override;
    void CustomEvent(const std::string& name, const std::string& value) override {
        _recorder.Record("CustomEventText", {name, value});
    }
    void CustomEvent(const std::string& name, float value) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage,
                          float value) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage,
                          const std::string& value) override;
    void AdEvent(AdKind kind, const std::string& adProvider, const std::string& adUnitName,
                 const std::string& adLocation, double revenue) override;

    // Runs the update callback the last RequestRemoteConfig handed in (nothing when none).
    void UpdateRemoteConfig();
    bool HasRemoteConfigRequest() const { return static_cast<bool>(_onUpdated); }

    ServiceRecorder& Recorder() { return _recorder; }

private:
    ServiceRecorder _recorder;
    std::function<void()> _onUpdated;
};

}  // namespace Services::GameAnalytics
