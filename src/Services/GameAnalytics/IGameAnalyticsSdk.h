#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Services::GameAnalytics {

// Parameters of a custom event: names with text values, in the order they were added.
using TextParameters = std::vector<std::pair<std::string, std::string>>;

enum class ProgressionStatus { Started, Completed, Failed };
const char* ProgressionStatusName(ProgressionStatus status);

enum class AdKind { Interstitial, Reward };
const char* AdKindName(AdKind kind);

// The game-analytics service with its remote configuration: a start, a flag that turns true once its library
// is ready, a fetch of the remote configuration whose update callback runs on the main thread each time the
// configuration changes, remote values with defaults, user attributes, custom, progression and ad-revenue
// events. Main thread only.
class IGameAnalyticsSdk {
public:
    virtual ~IGameAnalyticsSdk() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitializationFinished() = 0;
    // Fetches the configuration and runs `onUpdated` after the fetch and after every later update.
    virtual void RequestRemoteConfig(std::function<void()> onUpdated) = 0;
    virtual std::string GetRemoteValue(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetUserAttribute(const std::string& key, const std::string& value) = 0;

    virtual void CustomEvent(const std::string& name) = 0;
    virtual void CustomEvent(const std::string& name, const TextParameters& parameters) = 0;
    virtual void CustomEvent(const std::string& name, const std::string& value) = 0;
    virtual void CustomEvent(const std::string& name, float value) = 0;

    virtual void ProgressionEvent(ProgressionStatus status, const std::string& environment,
                                  const std::string& stage) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage,
                                  float value) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage,
                                  const std::string& value) = 0;

    virtual void AdEvent(AdKind kind, const std::string& adProvider, const std::string& adUnitName,
                         const std::string& adLocation, double revenue) = 0;
};

}  // namespace Services::GameAnalytics
