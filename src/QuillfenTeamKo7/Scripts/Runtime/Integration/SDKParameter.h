#pragma once

#include <cstdint>
#include <string>

#include "Engine/Assets/DataAsset.h"
#include "Engine/Fields.h"

namespace QuillfenTeamKo7::Integration {

// The outside services' keys and ids, the resource "SDKParameter" (Assets/Resource/SDKParameter.asset). The
// service hub loads it at start-up and hands the ad and attribution records to their providers. The values are
// the app's own and are never logged.
class SDKParameter : public Engine::DataAsset {
public:
    // The ad mediation's settings. Only the Android unit ids and the key are read; the pacing numbers come
    // from the remote configuration.
    struct MAXParameter {
        std::string bannerAdUnitIdAndroid;
        std::string bannerAdUnitIdIos;
        std::string interstitialAdUnitIdAndroid;
        std::string interstitialAdUnitIdIos;
        int32_t interstitialStartLevel = 0;
        float interstitialStartTimer = 0;
        float interstitialTimer = 0;
        std::string privacyPolicy;
        std::string rewardedAdUnitIdAndroid;
        std::string rewardedAdUnitIdIos;
        float rvInterstitialTimer = 0;
        std::string sdkKey;
        std::string termsOfService;

        void VisitFields(Engine::FieldVisitor& v);
    };

    // The attribution service's app tokens; `android` is the one in use.
    struct AdjustParameter {
        std::string android;
        std::string ios;

        void VisitFields(Engine::FieldVisitor& v);
    };

    struct AdMobParameter {
        std::string android;
        std::string ios;

        void VisitFields(Engine::FieldVisitor& v);
    };

    struct FacebookParameter {
        std::string appId;
        std::string appName;

        void VisitFields(Engine::FieldVisitor& v);
    };

    const AdjustParameter& Adjust() const { return _adjust; }
    const AdMobParameter& AdMob() const { return _admob; }
    const std::string& AppName() const { return _appName; }
    void SetAppName(std::string value) { _appName = std::move(value); }
    const std::string& BundleIDAndroid() const { return _bundleIdAndroid; }
    void SetBundleIDAndroid(std::string value) { _bundleIdAndroid = std::move(value); }
    const std::string& BundleIDiOS() const { return _bundleIdIOs; }
    void SetBundleIDiOS(std::string value) { _bundleIdIOs = std::move(value); }
    const FacebookParameter& Facebook() const { return _facebook; }
    const MAXParameter& MAX() const { return _max; }
    const std::string& GoogleServicesJson() const { return _googleServivesJson; }
    void SetGoogleServicesJson(std::string value) { _googleServivesJson = std::move(value); }
    const std::string& GoogleServicesInfo() const { return _googleServivesInfo; }
    void SetGoogleServicesInfo(std::string value) { _googleServivesInfo = std::move(value); }

    void VisitFields(Engine::FieldVisitor& v) override;

private:
    AdjustParameter _adjust;
    AdMobParameter _admob;
    std::string _appName;
    std::string _bundleIdAndroid;
    std::string _bundleIdIOs;
    FacebookParameter _facebook;
    MAXParameter _max;
    std::string _googleServivesJson;
    std::string _googleServivesInfo;
};

}  // namespace QuillfenTeamKo7::Integration
