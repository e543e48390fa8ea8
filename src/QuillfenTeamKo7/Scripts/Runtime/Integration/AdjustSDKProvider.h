#pragma once

#include <string>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/AnalyticsGameEvent.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKParameter.h"

namespace QuillfenTeamKo7::Integration {

// The attribution provider: starts the attribution service with the app token of the service settings (sandbox
// and verbose in a development build), on a scene object "Adjust" of its own; tracks events and answers the
// network the player was attributed to.
class AdjustSDKProvider {
public:
    static constexpr const char* NotInitializedMessage = "Adjust is not initialized";

    bool IsInitialized() const { return _bInitialized; }
    const std::string& AppToken() const { return _parameter.android; }

    Engine::Task<void> InitializeSDK(SDKParameter::AdjustParameter parameter, Engine::CancellationToken token);
    void LogEvent(const AnalyticsGameEvent& gameEvent);
    // "attribution_null" while the service has no attribution; throws before the start has completed.
    std::string GetAttributionNetwork();

private:
    static Engine::Task<void> Start(AdjustSDKProvider* self, Engine::CancellationToken token);

    SDKParameter::AdjustParameter _parameter;
    bool _bInitialized = false;
    bool _bServiceStarted = false;
};

}  // namespace QuillfenTeamKo7::Integration
