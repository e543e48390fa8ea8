/*
 * Loads and shows interstitial, rewarded and banner ads through the mediation service and tells
 * the game when a show has closed or paid. InitializeSDK subscribes to the service's events and
 * starts it; after that the On... handlers drive loading, retries and the end of each show.
 * Interstitial and rewarded ads each have one ShowState, holding the callbacks and flags of the
 * current show and a serial that lets delayed tasks recognise it. A show normally ends in Close,
 * reached from the hide, a display failure, a late reward or the watchdog, whichever comes first.
 * Delayed work and event handlers reach the provider through the weak `_alive` pointer.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/MaxSdkProvider.h"

#include <algorithm>

#include "Engine/Application.h"
#include "Engine/Async/Wait.h"
#include "Engine/Screen.h"
#include "Engine/StoredSettings.h"
#include "Engine/Time.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Logging.h"
#include "Services/AdMediation/AdMediationSdk.h"

namespace QuillfenTeamKo7::Integration {

using Services::AdMediation::AdErrorInfo;
using Services::AdMediation::AdFormat;
using Services::AdMediation::AdMediationSdk;
using Services::AdMediation::AdReward;
using Key = ByteBrewSDKProvider::RemoteConfigKey;

namespace {

constexpr const char* NotInitialized = "MaxSdk is not initialized";

// Callbacks are optional, so an empty one is skipped.
void Run(const MaxSdkProvider::Callback& callback) {
    if (callback) callback();
}

}  // namespace

MaxSdkProvider::MaxSdkProvider() : _alive(std::make_shared<MaxSdkProvider*>(this)) {}

MaxSdkProvider::~MaxSdkProvider() { Unsubscribe(); }

// The clock for the interstitial cooldowns. The watchdog and the late-reward wait count unscaled
// time instead.
float MaxSdkProvider::Now() { return static_cast<float>(Engine::Time::GameTime()); }

Engine::Task<void> MaxSdkProvider::InitializeSDK(SDKParameter::MAXParameter parameter, bool bNoAds,
                                                 Engine::CancellationToken token) {
    _parameter = std::move(parameter);
    _bHasParameter = true;
    _bNoAds = bNoAds;
    // A start that is already cancelled stores its settings but does not touch the mediation; the
    // returned task ends with CancelledError.
    if (token.IsCancellationRequested()) return WaitUntilInitialized(this, token);
    const std::vector<std::string> adUnitIds{InterstitialAdUnit(), RewardedAdUnit(), BannerAdUnit()};
    // Subscribes before Initialize, so that the SdkInitialized event cannot slip by unheard.
    Subscribe();
    auto& sdk = AdMediationSdk::Current();
    sdk.SetSdkKey(_parameter.sdkKey);
    sdk.SetUserId(ReadOrCreateUserId());
    sdk.SetVerboseLogging(false);
    sdk.Initialize(adUnitIds);
    // Starts the waiting period that IsInterstitialReady compares with iStartTimer.
    _interstitialInitializeTime = Now();
    return WaitUntilInitialized(this, token);
}

void MaxSdkProvider::Subscribe() {
    auto sdk = AdMediationSdk::Shared();
    // A repeated start with the same mediation must not add the handlers twice, or each event
    // would be handled twice. A different instance is left first and then subscribed to.
    if (_subscribedSdk == sdk) return;
    Unsubscribe();
    _subscribedSdk = sdk;
    auto& e = sdk->Events();
    std::weak_ptr<MaxSdkProvider*> alive = _alive;
    // Each handler finds the provider through `alive`, so a mediation that outlives it calls nothing.
    auto add = [this, alive](auto& list, auto handler) {
        auto id = list.Add([alive, handler](const auto&... args) {
            if (auto self = alive.lock()) ((**self).*handler)(args...);
        });
        // Keeps a reference to the event list itself, so these removers may run only while
        // `_subscribedSdk` holds the mediation.
        _unsubscribe.push_back([&list, id] { list.Remove(id); });
    };
    add(e.SdkInitialized, &MaxSdkProvider::OnMaxInitialized);
    add(e.InterstitialLoaded, &MaxSdkProvider::OnAdLoaded);
    add(e.RewardedLoaded, &MaxSdkProvider::OnAdLoaded);
    add(e.BannerLoaded, &MaxSdkProvider::OnAdLoaded);
    add(e.InterstitialLoadFailed, &MaxSdkProvider::OnAdLoadFail);
    add(e.RewardedLoadFailed, &MaxSdkProvider::OnAdLoadFail);
    add(e.BannerLoadFailed, &MaxSdkProvider::OnAdLoadFail);
    add(e.InterstitialDisplayed, &MaxSdkProvider::OnAdDisplayed);
    add(e.RewardedDisplayed, &MaxSdkProvider::OnAdDisplayed);
    add(e.BannerExpanded, &MaxSdkProvider::OnAdDisplayed);
    add(e.InterstitialDisplayFailed, &MaxSdkProvider::OnAdDisplayFailed);
    add(e.RewardedDisplayFailed, &MaxSdkProvider::OnAdDisplayFailed);
    add(e.InterstitialHidden, &MaxSdkProvider::OnAdHidden);
    add(e.RewardedHidden, &MaxSdkProvider::OnAdHidden);
    add(e.BannerCollapsed, &MaxSdkProvider::OnAdHidden);
    add(e.RewardedReceivedReward, &MaxSdkProvider::OnAdReceivedReward);
}

void MaxSdkProvider::Unsubscribe() {
    // The lists belong to `_subscribedSdk`, which is kept alive until they are left.
    for (auto& remove : _unsubscribe) remove();
    _unsubscribe.clear();
    // Released last, because the removers above still reach into its lists.
    _subscribedSdk.reset();
}

// Uses `self` at each poll, so the provider must stay alive until the wait completes or is
// cancelled.
Engine::Task<void> MaxSdkProvider::WaitUntilInitialized(MaxSdkProvider* self, Engine::CancellationToken token) {
    if (token.IsCancellationRequested()) throw Engine::CancelledError();
    auto initialized = [self] { return self->_bInitialized; };
    co_await Engine::Wait::Until(initialized, token);
}

void MaxSdkProvider::OnMaxInitialized(const Services::AdMediation::SdkConfiguration& configuration) {
    (void)configuration;
    // The event alone does not prove success: without this test a failed start would open the way
    // for loads and shows.
    if (!AdMediationSdk::Current().IsInitialized()) {
        Logging::Warning("Failed to init MaxSDK");
        return;
    }
    // Has to be set before the LoadAds below, which would otherwise just note the request again.
    _bInitialized = true;
    if (_bLoadAdsWasCalledBeforeInitialized) {
        LoadAds();
        _bLoadAdsWasCalledBeforeInitialized = false;
        Logging::Info("MaxSDK init Complete. LoadAds was called before initialized. Calling LoadAds again.");
    }
}

// Can be called at any time: an early call is remembered and carried out once by OnMaxInitialized.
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
    // With ads removed, interstitials and banners are no longer loaded. Rewarded ads have no such
    // test and stay available.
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
    // Given to the banner before it is created, so the data is in place for its first load.
    if (!_customData.empty()) sdk.SetBannerCustomData(BannerAdUnit(), _customData);
    sdk.CreateBanner(BannerAdUnit(), Services::AdMediation::BannerPosition::BottomCenter);
}

void MaxSdkProvider::OnAdLoaded(const std::string& adUnit, const AdInfo& adInfo) {
    (void)adInfo;
    // A fill ends the run of failures: the next failure is retried after the first delay again.
    if (IsUnit(adUnit, InterstitialAdUnit())) _interstitialRetry.Delay = FirstRetrySeconds;
    if (IsUnit(adUnit, RewardedAdUnit())) _rewardedRetry.Delay = FirstRetrySeconds;
}

// Only interstitial and rewarded failures are retried from here; a failed banner matches neither
// unit and schedules nothing.
void MaxSdkProvider::OnAdLoadFail(const std::string& adUnit, const AdErrorInfo& errorInfo) {
    (void)errorInfo;
    if (adUnit.empty()) return;
    if (IsUnit(adUnit, InterstitialAdUnit()))
        ScheduleRetry(AdFormat::Interstitial);
    else if (IsUnit(adUnit, RewardedAdUnit()))
        ScheduleRetry(AdFormat::Rewarded);
}

// Retries one format with a growing delay. If the first delay is d, successive failures wait d,
// 2d, 4d and so on up to LongestRetrySeconds, until a load succeeds and OnAdLoaded goes back to d.
// The two formats count separately.
void MaxSdkProvider::ScheduleRetry(AdFormat format) {
    RetryState& retry = format == AdFormat::Interstitial ? _interstitialRetry : _rewardedRetry;
    if (retry.bPending) return;  // failures that come while a retry waits join it
    retry.bPending = true;
    const float delay = retry.Delay;
    retry.Delay = std::min(retry.Delay * 2, LongestRetrySeconds);
    std::weak_ptr<MaxSdkProvider*> alive = _alive;
    ExecuteWithDelay(delay, [alive, format] {
        auto self = alive.lock();
        if (!self) return;
        MaxSdkProvider& max = **self;
        if (format == AdFormat::Interstitial) {
            // Cleared before loading, so that a failure of this very load can schedule the next
            // retry.
            max._interstitialRetry.bPending = false;
            max.LoadInterstitial();
        } else {
            max._rewardedRetry.bPending = false;
            max.LoadReward();
        }
    });
}

// Gives the delay the next retry will use. While the first retry is waiting, this is already the
// doubled value.
float MaxSdkProvider::RetryDelayOf(AdFormat format) const {
    return format == AdFormat::Interstitial ? _interstitialRetry.Delay : _rewardedRetry.Delay;
}

bool MaxSdkProvider::IsRetryPending(AdFormat format) const {
    return format == AdFormat::Interstitial ? _interstitialRetry.bPending : _rewardedRetry.bPending;
}

void MaxSdkProvider::ExecuteWithDelay(float seconds, Callback action) {
    AdMediationSdk::Current().RunAfterDelay(seconds, std::move(action));
}

// Ends a show and runs its close callback at most once; on a show that is not open it does
// nothing, so the several paths that lead here can overlap.
void MaxSdkProvider::Close(ShowState& show) {
    if (!show.bOpen) return;
    show.bOpen = false;
    show.bWaitingForReward = false;
    // The state is emptied before the callback runs, because the callback may start the next show
    // and fill the same ShowState. Nothing may touch `show` after Run.
    Callback onClosed = std::move(show.OnClosed);
    show.OnClosed = nullptr;
    show.OnRewarded = nullptr;
    Run(onClosed);
}

void MaxSdkProvider::OnAdDisplayed(const std::string& adUnit, const AdInfo& adInfo) {
    if (adUnit.empty()) return;
    const bool interstitial = IsUnit(adUnit, InterstitialAdUnit());
    const bool rewarded = !interstitial && IsUnit(adUnit, RewardedAdUnit());
    // An expanded banner also arrives here, but it has no show state and is ignored.
    if (!interstitial && !rewarded) return;
    ShowState& show = interstitial ? _interstitial : _rewarded;
    // Tells the watchdog that the ad did appear, so it leaves this show open however long it
    // plays.
    show.bDisplayed = true;
    if (show.bGivenUp) {
        // Displayed after its caller was told it closed: the ad plays on, and what it grants still reaches
        // the caller's reward callback.
        show.bGivenUp = false;
        show.bLateShowing = true;
        Logging::Warning(interstitial ? "The interstitial was displayed after its show had been given up"
                                      : "The rewarded ad was displayed after its show had been given up");
    }
    if (interstitial)
        OnInterstitialDisplayedEvent.Invoke(adInfo);
    else
        OnRewardedDisplayedEvent.Invoke(adInfo);
}

void MaxSdkProvider::OnAdDisplayFailed(const std::string& adUnit, const AdErrorInfo& errorInfo, const AdInfo& adInfo) {
    (void)errorInfo;
    (void)adInfo;
    if (adUnit.empty()) return;
    if (IsUnit(adUnit, InterstitialAdUnit())) {
        // The next ad is requested before the caller hears of the failure, so its callback runs
        // with a load already asked for.
        LoadInterstitial();
        Close(_interstitial);
    } else if (IsUnit(adUnit, RewardedAdUnit())) {
        LoadReward();
        Close(_rewarded);
    }
}

void MaxSdkProvider::OnAdHidden(const std::string& adUnit, const AdInfo& adInfo) {
    (void)adInfo;
    if (adUnit.empty()) return;
    if (IsUnit(adUnit, InterstitialAdUnit())) {
        // The cooldown runs from the hide, not from the start of the show.
        _lastInterstitialShowTime = Now();
        LoadInterstitial();
        // The watchdog has already run this caller's close callback, so there is nothing left to
        // close.
        if (_interstitial.bLateShowing) {
            _interstitial.bLateShowing = false;
            return;
        }
        Close(_interstitial);
    } else if (IsUnit(adUnit, RewardedAdUnit())) {
        // A rewarded ad also holds back interstitials, for iRvTimer seconds from this moment.
        _lastRvInterstitialShowTime = Now();
        LoadReward();
        if (_rewarded.bLateShowing) {
            // The late show is over; a reward can no longer come for it.
            _rewarded.bLateShowing = false;
            _rewarded.LateReward = nullptr;
            return;
        }
        if (!_rewarded.bOpen) return;
        // Waits only if a reward can still matter: the ad was displayed, has not paid yet, and the
        // caller gave a reward callback.
        if (_rewarded.bDisplayed && !_rewarded.bRewarded && _rewarded.OnRewarded) {
            // Some networks report the reward just after the hide: wait a moment for it before closing unpaid.
            _rewarded.bWaitingForReward = true;
            WaitForLateReward(_alive, _rewarded.Serial).Forget();
            return;
        }
        Close(_rewarded);
    }
}

Engine::Task<void> MaxSdkProvider::WaitForLateReward(std::weak_ptr<MaxSdkProvider*> alive, int serial) {
    co_await Engine::Wait::DelayUnscaled(LateRewardSeconds);
    auto self = alive.lock();
    if (!self) co_return;
    ShowState& show = (**self)._rewarded;
    // Skips the close if the reward has come meanwhile, since Close clears the flag, or if a newer
    // show with another serial now owns the state.
    if (show.Serial == serial && show.bWaitingForReward) Close(show);
}

void MaxSdkProvider::OnAdReceivedReward(const std::string& adUnit, const AdReward& reward, const AdInfo& adInfo) {
    (void)adUnit;
    (void)reward;
    // Listeners hear of each reward, including one that matches no open show.
    OnAdReceivedRewardEvent.Invoke(adInfo);
    if (_rewarded.bLateShowing) {
        // Taken out before it runs, so a second reward event for the same late show pays nothing
        // more.
        Callback late = std::move(_rewarded.LateReward);
        _rewarded.LateReward = nullptr;
        Run(late);
        return;
    }
    if (!_rewarded.bOpen) return;
    _rewarded.bRewarded = true;
    Callback onRewarded = std::move(_rewarded.OnRewarded);
    _rewarded.OnRewarded = nullptr;
    Run(onRewarded);
    // The hide came first and was waiting for this reward. The caller therefore gets the reward
    // callback before the close callback, as in the usual order.
    if (_rewarded.bWaitingForReward) Close(_rewarded);
}

// Decides whether an interstitial may be shown now. Without a level the start-level test is
// skipped; a level equal to iStartLevel passes.
bool MaxSdkProvider::IsInterstitialReady(std::optional<int32_t> level) {
    if (!_bInitialized) {
        Logging::Warning(NotInitialized);
        return false;
    }
    if (_bNoAds) return false;
    auto& remote = SDKProvider::Instance().ByteBrew();
    if (level.has_value()) {
        const int32_t startLevel = remote.GetRemoteValueInt(Key::iStartLevel);
        if (*level < startLevel) return false;
    }
    const int32_t startTimer = remote.GetRemoteValueInt(Key::iStartTimer);
    const int32_t rvTimer = remote.GetRemoteValueInt(Key::iRvTimer);
    const int32_t timer = remote.GetRemoteValueInt(Key::iTimer);
    if (!AdMediationSdk::Current().IsInterstitialReady(InterstitialAdUnit())) return false;
    const float now = Now();
    // Three waits must all be over. Suppose the start was at 0, a rewarded ad was hidden at 100
    // and an interstitial at 70, with iStartTimer 30, iRvTimer 20 and iTimer 60. At 125 the first
    // two pass (125 and 25), but 55 is under 60, so the answer is no; at 130 it is yes.
    if (now - _interstitialInitializeTime < static_cast<float>(startTimer)) return false;
    if (now - _lastRvInterstitialShowTime < static_cast<float>(rvTimer)) return false;
    return now - _lastInterstitialShowTime >= static_cast<float>(timer);
}

// A refused show runs onClosed at once, so the caller can continue its flow from that callback
// whether or not an ad appeared.
void MaxSdkProvider::ShowInterstitial(std::optional<int32_t> level, Callback onClosed) {
    if (!_bInitialized) {
        Logging::Warning(NotInitialized);
        Run(onClosed);
        return;
    }
    if (_interstitial.bOpen) {
        Logging::Warning("An interstitial is still showing; this show is refused");
        Run(onClosed);
        return;
    }
    if (!IsInterstitialReady(level)) {
        Run(onClosed);
        return;
    }
    // The serial is carried over the reset and raised by one, so tasks left from an earlier show
    // no longer match.
    const int serial = _interstitial.Serial + 1;
    _interstitial = ShowState{};
    _interstitial.Serial = serial;
    _interstitial.bOpen = true;
    _interstitial.OnClosed = std::move(onClosed);
    // State and watchdog are set up before the mediation is asked to show, so an event raised
    // during that call finds the show open.
    Watchdog(_alive, false, serial).Forget();
    AdMediationSdk::Current().ShowInterstitial(InterstitialAdUnit(), "", _customData);
}

bool MaxSdkProvider::IsRewardReady() {
    if (!_bInitialized) {
        Logging::Warning(NotInitialized);
        return false;
    }
    return AdMediationSdk::Current().IsRewardedAdReady(RewardedAdUnit());
}

// onClosed runs at once if the show is refused, without onRewarded. In a show that does open,
// onRewarded runs only on a reward event, so closing alone never pays.
void MaxSdkProvider::ShowReward(const std::string& logName, Callback onClosed, Callback onRewarded) {
    if (!_bInitialized) {
        Logging::Warning(NotInitialized);
        Run(onClosed);
        return;
    }
    if (_rewarded.bOpen) {
        Logging::Warning("A rewarded ad is still showing; this show is refused");
        Run(onClosed);
        return;
    }
    if (!IsRewardReady()) {
        Run(onClosed);
        return;
    }
    const int serial = _rewarded.Serial + 1;
    _rewarded = ShowState{};
    _rewarded.Serial = serial;
    _rewarded.bOpen = true;
    _rewarded.OnClosed = std::move(onClosed);
    _rewarded.OnRewarded = std::move(onRewarded);
    Watchdog(_alive, true, serial).Forget();
    AdMediationSdk::Current().ShowRewardedAd(RewardedAdUnit(), logName, _customData);
}

// Counts real time: the social service can stop the game's clock (time scale 0) while an ad is up.
Engine::Task<void> MaxSdkProvider::Watchdog(std::weak_ptr<MaxSdkProvider*> alive, bool rewarded, int serial) {
    co_await Engine::Wait::DelayUnscaled(ShowWatchdogSeconds);
    auto self = alive.lock();
    if (!self) co_return;
    ShowState& show = rewarded ? (**self)._rewarded : (**self)._interstitial;
    // Gives up only on the show it was started for, and only if that show is still open and has
    // never been displayed.
    if (show.Serial != serial || !show.bOpen || show.bDisplayed) co_return;
    // Marked before Close, whose callback may start a new show in the same state; set afterwards,
    // the mark could land on that new show.
    show.bGivenUp = true;
    // Kept for a display that still comes: a reward earned in it is delivered after all.
    show.LateReward = show.OnRewarded;
    Close(show);
}

void MaxSdkProvider::ShowBanner(Services::AdMediation::AdColor color) {
    if (!_bInitialized) {
        Logging::Warning(NotInitialized);
        return;
    }
    if (BannerAdUnit().empty()) return;
    auto& sdk = AdMediationSdk::Current();
    sdk.ShowBanner(BannerAdUnit());
    sdk.SetBannerBackgroundColor(BannerAdUnit(), color);
}

void MaxSdkProvider::HideBanner() {
    // Before the start there are no ad settings and so no banner to hide.
    if (!_bHasParameter) return;
    AdMediationSdk::Current().HideBanner(BannerAdUnit());
}

void MaxSdkProvider::NoAds() {
    // Stops later interstitials and their loads as well, since both test this flag; an
    // interstitial already on screen is not closed.
    _bNoAds = true;
    HideBanner();
}

void MaxSdkProvider::SetCustomData(const std::string& customData) {
    Logging::Info("Max.SetCustomData=" + customData);
    // Used by the next banner creation and by shows started from now on; an existing banner is not
    // updated here.
    _customData = customData;
}

// Call it once the mediation is ready; earlier calls log a warning and the value is not kept.
void MaxSdkProvider::SetHasUserConsent(bool flg) {
    if (!_bInitialized) {
        Logging::Warning(NotInitialized);
        return;
    }
    AdMediationSdk::Current().SetHasUserConsent(flg);
}

void MaxSdkProvider::ShowMediationDebugger() {
    if (Engine::Screen::Orientation() != Engine::ScreenOrientation::Portrait) return;
    AdMediationSdk::Current().ShowMediationDebugger();
}

// Takes the device identifier once and stores it, so later starts send the same id even if the
// device then reports another. An empty stored value counts as missing and is read from the device
// again.
std::string MaxSdkProvider::ReadOrCreateUserId() {
    std::string id = Engine::StoredSettings::GetString(MaxSdkUserIdKey, "");
    if (!id.empty()) return id;
    id = Engine::Application::DeviceUniqueIdentifier();
    Engine::StoredSettings::SetString(MaxSdkUserIdKey, id);
    Engine::StoredSettings::Save();
    return id;
}

}  // namespace QuillfenTeamKo7::Integration
