#pragma once

#include <limits>
#include <memory>
#include <string>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKParameter.h"
#include "Services/AdMediation/AdTypes.h"
#include "Services/AdMediation/IAdMediationSdk.h"

namespace QuillfenTeamKo7::Integration {

// The ad-mediation provider. What the service hub needs of it lives here: the start with the ad settings, the
// player's ad user id, and the load of the three formats (held back until the mediation has started). The shows,
// the interstitial gate, the banner and the ad callbacks come with the ad screens.
class MaxSdkProvider {
public:
    static constexpr const char* MaxSdkUserIdKey = "MaxSdkUserId";

    MaxSdkProvider() = default;
    ~MaxSdkProvider();
    MaxSdkProvider(const MaxSdkProvider&) = delete;
    MaxSdkProvider& operator=(const MaxSdkProvider&) = delete;

    bool IsInitialized() const { return _bInitialized; }

    // Completes once the mediation has reported a successful start; only `token` ends the wait early.
    Engine::Task<void> InitializeSDK(SDKParameter::MAXParameter parameter, bool bNoAds,
                                     Engine::CancellationToken token);
    void LoadAds();

private:
    static Engine::Task<void> WaitUntilInitialized(MaxSdkProvider* self, Engine::CancellationToken token);
    void OnMaxInitialized(const Services::AdMediation::SdkConfiguration& configuration);
    void LoadInterstitial();
    void LoadReward();
    void LoadBanner();
    static std::string ReadOrCreateUserId();

    const std::string& InterstitialAdUnit() const { return _parameter.interstitialAdUnitIdAndroid; }
    const std::string& RewardedAdUnit() const { return _parameter.rewardedAdUnitIdAndroid; }
    const std::string& BannerAdUnit() const { return _parameter.bannerAdUnitIdAndroid; }

    float _interstitialInitializeTime = std::numeric_limits<float>::lowest();
    float _lastInterstitialShowTime = std::numeric_limits<float>::lowest();
    float _lastRvInterstitialShowTime = std::numeric_limits<float>::lowest();
    SDKParameter::MAXParameter _parameter;
    bool _bNoAds = false;
    std::string _customData;
    bool _bLoadAdsWasCalledBeforeInitialized = false;
    bool _bInitialized = false;
    // The mediation the handlers were subscribed to, once: a start run again must not subscribe them twice.
    std::shared_ptr<Services::AdMediation::IAdMediationSdk> _subscribedSdk;
    uint64_t _initializedHandler = 0;
};

}  // namespace QuillfenTeamKo7::Integration
