#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/AdjustSDKProvider.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/ByteBrewSDKProvider.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/FacebookSDKProvider.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/FirebaseSDKProvider.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/GDPRProvider.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/MaxSdkProvider.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKParameter.h"

namespace QuillfenTeamKo7::Integration {

// The start-up failed because the service settings asset is missing or is not an SDKParameter.
class SDKParameterMissingError : public std::runtime_error {
public:
    SDKParameterMissingError()
        : std::runtime_error(
              "The service settings \"SDKParameter\" are missing or of another type; "
              "no outside service can start") {}
};

// The service hub: one per process, owning one provider per outside service and the loaded service settings.
// Initialize writes the install stamps and the launch counter, then starts the services once, in a fixed
// order: ads, attribution, social, game analytics (not waited for), mobile analytics; then the install user
// properties and the ad pre-load. The start-up never hangs on a service: the ads, social and mobile-analytics
// starts each get a limit of real (unscaled) time, after which a warning is logged and the start goes on
// without that service.
class SDKProvider {
public:
    static constexpr const char* DateFormatForInstallTime = "yyyyMMddHH";
    static constexpr const char* DateFormatForInstallDate = "yyyyMMdd";
    static constexpr double MaxStartTimeLimit = 10.0;
    static constexpr double FacebookStartTimeLimit = 10.0;
    static constexpr double FirebaseStartTimeLimit = 10.0;

    static SDKProvider& Instance();
    // Back to "not created yet" (before the first scene).
    static void ResetInstance();

    // Raised just before the matching service starts; unset hooks are skipped.
    std::function<void()> OnStartAdjustInitializing;
    std::function<void()> OnStartAmazonInitializing;
    std::function<void()> OnStartByteBrewInitializing;
    std::function<void()> OnStartFacebookInitializing;
    std::function<void()> OnStartFirebaseInitializing;
    // Never raised: no consent step runs during the start.
    std::function<void()> OnStartGDPRInitializing;
    std::function<void()> OnStartMaxInitializing;

    MaxSdkProvider& Max() { return *_max; }
    AdjustSDKProvider& Adjust() { return *_adjust; }
    FacebookSDKProvider& Facebook() { return *_facebook; }
    QuillfenTeamKo7::GDPRProvider& GDPR() { return *_gdpr; }
    FirebaseSDKProvider& Firebase() { return *_firebase; }
    // The settings loaded by Initialize; null before that.
    const std::shared_ptr<Integration::SDKParameter>& SDKParameter() const { return _sdkParameter; }
    ByteBrewSDKProvider& ByteBrew() { return *_byteBrew; }
    bool IsInitialized() const { return _bInitialized; }

    Engine::Task<void> Initialize(bool bNoAds, Engine::CancellationToken token);

    SDKProvider(const SDKProvider&) = delete;
    SDKProvider& operator=(const SDKProvider&) = delete;
    ~SDKProvider();

private:
    SDKProvider();

    static Engine::Task<void> Run(SDKProvider* self, bool bNoAds, Engine::CancellationToken token);
    bool InitializeStoredSettings();
    void OnByteBrewInitializedLazy();

    std::unique_ptr<MaxSdkProvider> _max;
    std::unique_ptr<AdjustSDKProvider> _adjust;
    std::unique_ptr<FacebookSDKProvider> _facebook;
    std::unique_ptr<QuillfenTeamKo7::GDPRProvider> _gdpr;
    std::unique_ptr<FirebaseSDKProvider> _firebase;
    std::shared_ptr<Integration::SDKParameter> _sdkParameter;
    std::unique_ptr<ByteBrewSDKProvider> _byteBrew;
    bool _bInitialized = false;
};

}  // namespace QuillfenTeamKo7::Integration
