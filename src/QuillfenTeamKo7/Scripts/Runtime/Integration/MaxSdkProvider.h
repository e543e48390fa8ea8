#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKParameter.h"
#include "Services/AdMediation/AdTypes.h"
#include "Services/AdMediation/IAdMediationSdk.h"
#include "Services/Shared/CallbackList.h"

namespace QuillfenTeamKo7::Integration {

// The ad-mediation provider: starts the mediation with the ad settings, keeps the interstitial, rewarded and
// banner formats loaded, decides when an interstitial may be shown (a gate fed by remote configuration), and
// turns the mediation's callbacks into exactly one close callback (and at most one reward callback) per show.
//
// A show runs its close callback once: at once when no ad can be shown, otherwise when the ad is hidden, fails
// to display or is not displayed within ShowWatchdogSeconds of real time. A show asked for while another show of
// the same format is still open is refused (its close runs at once), so the first caller's close is never lost.
// A failed load of the interstitial or the rewarded ad is retried for that format only, one retry pending at a
// time, each retry waiting twice as long as the one before (from 1 s up to 64 s) until a load succeeds.
class MaxSdkProvider {
public:
    static constexpr const char* MaxSdkUserIdKey = "MaxSdkUserId";
    // Real seconds a show may take to be displayed before its caller is told it closed.
    static constexpr double ShowWatchdogSeconds = 5.0;
    // Real seconds a rewarded ad's hide waits for a reward the mediation reports late.
    static constexpr double LateRewardSeconds = 1.0;
    static constexpr float FirstRetrySeconds = 1.0f;
    static constexpr float LongestRetrySeconds = 64.0f;

    using AdInfo = Services::AdMediation::AdInfo;
    using Callback = std::function<void()>;

    MaxSdkProvider();
    ~MaxSdkProvider();
    MaxSdkProvider(const MaxSdkProvider&) = delete;
    MaxSdkProvider& operator=(const MaxSdkProvider&) = delete;

    bool IsInitialized() const { return _bInitialized; }

    // Completes once the mediation has reported a successful start; only `token` ends the wait early.
    Engine::Task<void> InitializeSDK(SDKParameter::MAXParameter parameter, bool bNoAds,
                                     Engine::CancellationToken token);
    void LoadAds();

    // The interstitial gate: started, ads on, the level (when given) at least the remote start level, an ad
    // loaded, and the three pacing timers run out.
    bool IsInterstitialReady(std::optional<int32_t> level = std::nullopt);
    void ShowInterstitial(std::optional<int32_t> level, Callback onClosed);
    bool IsRewardReady();
    // `logName` is the placement. The reward callback runs before the close when the player earned the reward.
    void ShowReward(const std::string& logName, Callback onClosed, Callback onRewarded);

    void ShowBanner(Services::AdMediation::AdColor color);
    void HideBanner();
    void NoAds();
    void SetCustomData(const std::string& customData);
    void SetHasUserConsent(bool flg);
    void ShowMediationDebugger();

    // Raised when the mediation displays an ad, and when it grants a reward.
    Services::CallbackList<const AdInfo&> OnInterstitialDisplayedEvent;
    Services::CallbackList<const AdInfo&> OnRewardedDisplayedEvent;
    Services::CallbackList<const AdInfo&> OnAdReceivedRewardEvent;

    // How long the next retry of a failed load will wait, and whether one is pending (for the debug panel).
    float RetryDelayOf(Services::AdMediation::AdFormat format) const;
    bool IsRetryPending(Services::AdMediation::AdFormat format) const;

private:
    // One open show of the interstitial or the rewarded format.
    struct ShowState {
        int Serial = 0;
        bool bOpen = false;  // its close has not run yet
        bool bDisplayed = false;
        bool bRewarded = false;
        bool bWaitingForReward = false;  // hidden; waiting briefly for a late reward
        bool bGivenUp = false;           // the watchdog closed it before any display
        Callback OnClosed;
        Callback OnRewarded;
        // A show the watchdog gave up on whose ad then displayed after all: its reward still reaches its caller.
        bool bLateShowing = false;
        Callback LateReward;
    };
    struct RetryState {
        bool bPending = false;
        float Delay = FirstRetrySeconds;
    };

    static Engine::Task<void> WaitUntilInitialized(MaxSdkProvider* self, Engine::CancellationToken token);
    static Engine::Task<void> Watchdog(std::weak_ptr<MaxSdkProvider*> alive, bool rewarded, int serial);
    static Engine::Task<void> WaitForLateReward(std::weak_ptr<MaxSdkProvider*> alive, int serial);
    void Subscribe();
    void Unsubscribe();

    void OnMaxInitialized(const Services::AdMediation::SdkConfiguration& configuration);
    void OnAdLoaded(const std::string& adUnit, const AdInfo& adInfo);
    void OnAdLoadFail(const std::string& adUnit, const Services::AdMediation::AdErrorInfo& errorInfo);
    void OnAdDisplayed(const std::string& adUnit, const AdInfo& adInfo);
    void OnAdDisplayFailed(const std::string& adUnit, const Services::AdMediation::AdErrorInfo& errorInfo,
                           const AdInfo& adInfo);
    void OnAdReceivedReward(const std::string& adUnit, const Services::AdMediation::AdReward& reward,
                            const AdInfo& adInfo);
    void OnAdHidden(const std::string& adUnit, const AdInfo& adInfo);

    void LoadInterstitial();
    void LoadReward();
    void LoadBanner();
    void ScheduleRetry(Services::AdMediation::AdFormat format);
    // Runs the open show's close once and clears it.
    static void Close(ShowState& show);
    static std::string ReadOrCreateUserId();
    static void ExecuteWithDelay(float seconds, Callback action);
    static float Now();

    const std::string& InterstitialAdUnit() const { return _parameter.interstitialAdUnitIdAndroid; }
    const std::string& RewardedAdUnit() const { return _parameter.rewardedAdUnitIdAndroid; }
    const std::string& BannerAdUnit() const { return _parameter.bannerAdUnitIdAndroid; }
    bool IsUnit(const std::string& adUnit, const std::string& unit) const { return !adUnit.empty() && adUnit == unit; }

    float _interstitialInitializeTime = std::numeric_limits<float>::lowest();
    float _lastInterstitialShowTime = std::numeric_limits<float>::lowest();
    float _lastRvInterstitialShowTime = std::numeric_limits<float>::lowest();
    ShowState _interstitial;
    ShowState _rewarded;
    RetryState _interstitialRetry;
    RetryState _rewardedRetry;
    SDKParameter::MAXParameter _parameter;
    bool _bHasParameter = false;  // InitializeSDK has handed in the ad settings
    bool _bNoAds = false;
    std::string _customData;
    bool _bLoadAdsWasCalledBeforeInitialized = false;
    bool _bInitialized = false;

    // Routines and handlers that outlive a call hold this weakly and find nothing once the provider is gone.
    std::shared_ptr<MaxSdkProvider*> _alive;
    // The mediation the handlers were subscribed to, once: a start run again must not subscribe them twice.
    std::shared_ptr<Services::AdMediation::IAdMediationSdk> _subscribedSdk;
    std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace QuillfenTeamKo7::Integration
