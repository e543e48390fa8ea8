#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Services/AdMediation/AdTypes.h"
#include "Services/Shared/CallbackList.h"

namespace Services::AdMediation {

// The ad mediation: one start with a key, a user id and the ad units; interstitial, rewarded and banner ads with
// load, ready, show and callbacks; a consent flag and a debugger. Every call comes from the main thread, and
// every callback arrives on it in the frame update of a later frame.
class IAdMediationSdk {
public:
    // The callbacks, each a list any number of handlers subscribe to. `unit` is the ad unit id.
    struct Callbacks {
        CallbackList<const SdkConfiguration&> SdkInitialized;
        CallbackList<const std::string&, const AdInfo&> InterstitialLoaded;
        CallbackList<const std::string&, const AdErrorInfo&> InterstitialLoadFailed;
        CallbackList<const std::string&, const AdInfo&> InterstitialDisplayed;
        CallbackList<const std::string&, const AdErrorInfo&, const AdInfo&> InterstitialDisplayFailed;
        CallbackList<const std::string&, const AdInfo&> InterstitialHidden;
        CallbackList<const std::string&, const AdInfo&> RewardedLoaded;
        CallbackList<const std::string&, const AdErrorInfo&> RewardedLoadFailed;
        CallbackList<const std::string&, const AdInfo&> RewardedDisplayed;
        CallbackList<const std::string&, const AdErrorInfo&, const AdInfo&> RewardedDisplayFailed;
        CallbackList<const std::string&, const AdInfo&> RewardedHidden;
        CallbackList<const std::string&, const AdReward&, const AdInfo&> RewardedReceivedReward;
        CallbackList<const std::string&, const AdInfo&> BannerLoaded;
        CallbackList<const std::string&, const AdErrorInfo&> BannerLoadFailed;
        CallbackList<const std::string&, const AdInfo&> BannerExpanded;
        CallbackList<const std::string&, const AdInfo&> BannerCollapsed;
    };

    virtual ~IAdMediationSdk() = default;

    // Start.
    virtual bool IsInitialized() = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetVerboseLogging(bool verbose) = 0;
    // Starts the mediation for these ad units; SdkInitialized reports how it went.
    virtual void Initialize(const std::vector<std::string>& adUnitIds) = 0;
    virtual SdkConfiguration Configuration() = 0;

    // Interstitial and rewarded ads.
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) = 0;
    virtual void ShowInterstitial(const std::string& unit, const std::string& placement,
                                  const std::string& customData) = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) = 0;
    virtual void ShowRewardedAd(const std::string& unit, const std::string& placement,
                                const std::string& customData) = 0;

    // Banner.
    virtual void SetBannerCustomData(const std::string& unit, const std::string& customData) = 0;
    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, AdColor color) = 0;

    virtual void SetHasUserConsent(bool granted) = 0;
    virtual void ShowMediationDebugger() = 0;

    // The mediation's own frame-driven routine runner, which lives as long as the process: runs `action` once
    // after `seconds` of scaled game time (so not while the game's time scale is 0).
    virtual void RunAfterDelay(double seconds, std::function<void()> action) = 0;

    Callbacks& Events() { return _callbacks; }

protected:
    Callbacks _callbacks;
};

}  // namespace Services::AdMediation
