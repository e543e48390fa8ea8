/*
 * Starts the attribution service once and gates the other calls on that start. InitializeSDK keeps
 * the settings and hands over to the coroutine Start, which configures the service, waits one
 * frame and then sets _bInitialized. Until that flag is set LogEvent drops its events and
 * GetAttributionNetwork throws, so the task has to be awaited first.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/AdjustSDKProvider.h"

#include <stdexcept>

#include "Engine/Application.h"
#include "Engine/Async/Wait.h"
#include "Engine/Log.h"
#include "Engine/SceneObject.h"
#include "Services/Attribution/AttributionComponent.h"
#include "Services/Attribution/AttributionSdk.h"

namespace QuillfenTeamKo7::Integration {

using Services::Attribution::AttributionSdk;

Engine::Task<void> AdjustSDKProvider::InitializeSDK(SDKParameter::AdjustParameter parameter,
                                                    Engine::CancellationToken token) {
    _parameter = std::move(parameter);
    return Start(this, token);
}

// The coroutine works through a raw `self`, so the provider has to outlive the task.
Engine::Task<void> AdjustSDKProvider::Start(AdjustSDKProvider* self, Engine::CancellationToken token) {
    // Tested first, so a cancelled token ends in CancelledError even when the provider is already
    // initialised.
    if (token.IsCancellationRequested()) throw Engine::CancelledError();
    if (self->_bInitialized) co_return;
    // A start that was given up on during its frame has started the service already: it is not started twice.
    if (!self->_bServiceStarted) {
        self->_bServiceStarted = true;
        const bool development = Engine::Application::IsDevelopmentBuild();
        Services::Attribution::AttributionConfig config;
        config.AppToken = self->_parameter.android;
        config.Environment = development ? Services::Attribution::AttributionEnvironment::Sandbox
                                         : Services::Attribution::AttributionEnvironment::Production;
        config.LogLevel = development ? Services::Attribution::AttributionLogLevel::Verbose
                                      : Services::Attribution::AttributionLogLevel::Info;
        config.bSendInBackground = true;
        config.LogCallback = [](const std::string& text) { Engine::Log::Info(text); };
        auto object = Engine::SceneObject::Create("Adjust");
        object->AddComponent<Services::Attribution::AttributionComponent>();
        AttributionSdk::Current().Start(config);
    }
    // A cancel here leaves _bServiceStarted true and _bInitialized false, so the next
    // InitializeSDK skips the setup and just repeats this wait.
    co_await Engine::Wait::NextFrame(token);
    self->_bInitialized = true;
}

void AdjustSDKProvider::LogEvent(const AnalyticsGameEvent& gameEvent) {
    if (!_bInitialized) return;
    Services::Attribution::AttributionEvent event(gameEvent.eventName);
    // A null parameter map is allowed and gives an event with its name alone.
    if (gameEvent.eventParams)
        for (const auto& [name, value] : *gameEvent.eventParams)
            event.AddCallbackParameter(name, AnalyticsGameEvent::TextOf(value));
    AttributionSdk::Current().TrackEvent(event);
}

std::string AdjustSDKProvider::GetAttributionNetwork() {
    if (!_bInitialized) throw std::runtime_error(NotInitializedMessage);
    auto attribution = AttributionSdk::Current().Attribution();
    return attribution ? attribution->Network : "attribution_null";
}

}  // namespace QuillfenTeamKo7::Integration
