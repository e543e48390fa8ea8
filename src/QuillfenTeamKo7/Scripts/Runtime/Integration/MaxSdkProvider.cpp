#include "QuillfenTeamKo7/Scripts/Runtime/Integration/MaxSdkProvider.h"

#include <vector>

#include "Engine/Application.h"
#include "Engine/Async/Wait.h"
#include "Engine/StoredSettings.h"
#include "Engine/Time.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Logging.h"
#include "Services/AdMediation/AdMediationSdk.h"

namespace QuillfenTeamKo7::Integration {

using Services::AdMediation::AdMediationSdk;

MaxSdkProvider::~MaxSdkProvider() {
    if (_subscribedSdk) _subscribedSdk->Events().SdkInitialized.Remove(_initializedHandler);
}

Engine::Task<void> MaxSdkProvider::InitializeSDK(SDKParameter::MAXParameter parameter, bool bNoAds,
                                                 Engine::CancellationToken token) {
    _parameter = std::move(parameter);
    _bNoAds = bNoAds;
    if (token.IsCancellationRequested()) return WaitUntilInitialized(this, token);
    const std::vector<std::string> adUnitIds{InterstitialAdUnit(), RewardedAdUnit(), BannerAdUnit()};
    auto sdk = AdMediationSdk::Shared();
    if (_subscribedSdk != sdk) {
        if (_subscribedSdk) _subscribedSdk->Events().SdkInitialized.Remove(_initializedHandler);
        _subscribedSdk = sdk;
        _initializedHandler = sdk->Events().SdkInitialized.Add(
            [this](const Services::AdMediation::SdkConfiguration& configuration) { OnMaxInitialized(configuration); });
    }
    sdk->SetSdkKey(_parameter.sdkKey);
    sdk->SetUserId(ReadOrCreateUserId());
    sdk->SetVerboseLogging(false);
    sdk->Initialize(adUnitIds);
    _interstitialInitializeTime = static_cast<float>(Engine::Time::GameTime());
    return WaitUntilInitialized(this, token);
}

Engine::Task<void> MaxSdkProvider::WaitUntilInitialized(MaxSdkProvider* self, Engine::CancellationToken token) {
    if (token.IsCancellationRequested()) throw Engine::CancelledError();
    auto initialized = [self] { return self->_bInitialized; };
    co_await Engine::Wait::Until(initialized, token);
}

void MaxSdkProvider::OnMaxInitialized(const Services::AdMediation::SdkConfiguration& configuration) {
    (void)configuration;
    if (!AdMediationSdk::Current().IsInitialized()) {
        Logging::Warning("Failed to init MaxSDK");
        return;
    }
    _bInitialized = true;
    if (_bLoadAdsWasCalledBeforeInitialized) {
        LoadAds();
        _bLoadAdsWasCalledBeforeInitialized = false;
        Logging::Info("MaxSDK init Complete. LoadAds was called before initialized. Calling LoadAds again.");
    }
}

void MaxSdkProvider::LoadAds() {
    if (!_bInitialized) {
        _bLoadAdsWasCalledBeforeInitialized = true;
        return;
    }
    LoadInterstitial();
    LoadReward();
    LoadBanner();
}

void MaxSdkProvider::LoadInterstitial() {
    if (_bNoAds) return;
    if (!InterstitialAdUnit().empty()) AdMediationSdk::Current().LoadInterstitial(InterstitialAdUnit());
}

void MaxSdkProvider::LoadReward() {
    if (!RewardedAdUnit().empty()) AdMediationSdk::Current().LoadRewardedAd(RewardedAdUnit());
}

void MaxSdkProvider::LoadBanner() {
    if (_bNoAds) return;
    if (BannerAdUnit().empty()) return;
    auto& sdk = AdMediationSdk::Current();
    if (!_customData.empty()) sdk.SetBannerCustomData(BannerAdUnit(), _customData);
    sdk.CreateBanner(BannerAdUnit(), Services::AdMediation::BannerPosition::BottomCenter);
}

std::string MaxSdkProvider::ReadOrCreateUserId() {
    std::string id = Engine::StoredSettings::GetString(MaxSdkUserIdKey, "");
    if (!id.empty()) return id;
    id = Engine::Application::DeviceUniqueIdentifier();
    Engine::StoredSettings::SetString(MaxSdkUserIdKey, id);
    Engine::StoredSettings::Save();
    return id;
}

}  // namespace QuillfenTeamKo7::Integration
