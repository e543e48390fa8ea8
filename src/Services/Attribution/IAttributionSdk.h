#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Services::Attribution {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Info };

// How the attribution service is started. The app token is the app's secret: it is never logged.
struct AttributionConfig {
    std::string AppToken;
    AttributionEnvironment Environment = AttributionEnvironment::Production;
    AttributionLogLevel LogLevel = AttributionLogLevel::Info;
    bool bSendInBackground = false;
    // Receives the service's own log lines, on the main thread.
    std::function<void(const std::string&)> LogCallback;
};

// One tracked event: its token and callback parameters, in the order they were added.
struct AttributionEvent {
    std::string EventToken;
    std::vector<std::pair<std::string, std::string>> CallbackParameters;

    explicit AttributionEvent(std::string token) : EventToken(std::move(token)) {}
    void AddCallbackParameter(std::string key, std::string value) {
        CallbackParameters.emplace_back(std::move(key), std::move(value));
    }
};

// Where the player came from, as far as the service knows.
struct AttributionRecord {
    std::string Network;
};

// The attribution service: started once with its configuration (its component lives on a scene object of its
// own, see AttributionComponent), tracks events and answers the current attribution. Main thread only.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void Start(const AttributionConfig& config) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    // Empty while the service has no attribution for this player.
    virtual std::optional<AttributionRecord> Attribution() = 0;
};

}  // namespace Services::Attribution
