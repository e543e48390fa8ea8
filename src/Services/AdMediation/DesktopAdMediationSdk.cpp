/*
 * Plays the part of an ad network with pretend ads, reporting each step through callbacks and log
 * lines. A unit goes from Idle through Loading, Ready, Showing and Displayed back to Idle, driven
 * by Load, Show and Hide, with the waits between steps queued through Later. Nothing loads until
 * Initialize has finished with success. Each show gets a new serial, which its timers compare
 * before acting, so one left from an earlier show cannot touch the current one. AdTestCards reads
 * the outcome through Card, VisibleBanner and Units.
 */
#include "Services/AdMediation/DesktopAdMediationSdk.h"

#include <algorithm>

#include "Engine/Async/Task.h"
#include "Engine/Async/Wait.h"
#include "Engine/Log.h"
#include "Engine/Time.h"
#include "Services/AdMediation/AdTestCards.h"
#include "Services/Shared/MainThreadQueue.h"
#include "Services/Shared/ServiceSwitches.h"

namespace Services::AdMediation {
namespace {

using Line = ServiceLog::Line;

// The action and the token are taken by value because the coroutine outlives the call that started
// it; references could dangle across the wait.
Engine::Task<void> RunDelayed(double seconds, std::function<void()> action, Engine::CancellationToken stop) {
    co_await Engine::Wait::Delay(seconds, stop);
    action();
}

Line ColorLine(AdColor c) { return Line::array({c.R, c.G, c.B, c.A}); }

}  // namespace

DesktopAdMediationSdk::DesktopAdMediationSdk() = default;

DesktopAdMediationSdk::~DesktopAdMediationSdk() { _routines.Cancel(); }

void DesktopAdMediationSdk::Write(Line line) const { ServiceLog::Append(ServiceName, line); }

// Queues work without keeping this object alive: if it is gone when the turn comes, the action is
// dropped. Even a delay of zero waits one frame, so a caller gets control back before the callback
// runs. The object has to be owned by a shared_ptr, or the weak pointer is empty and the action
// never runs.
void DesktopAdMediationSdk::Later(double seconds, std::function<void(DesktopAdMediationSdk&)> action) {
    std::weak_ptr<DesktopAdMediationSdk> self = weak_from_this();
    auto run = [self, action = std::move(action)] {
        if (auto sdk = self.lock()) action(*sdk);
    };
    if (seconds <= 0)
        MainThreadQueue::PostFrames(1, std::move(run));
    else
        MainThreadQueue::PostAfter(seconds, std::move(run));
}

void DesktopAdMediationSdk::SetSdkKey(const std::string& key) {
    // The key is the app's secret: only whether one was given is written.
    Write({{"call", "set_sdk_key"}, {"given", !key.empty()}});
}

void DesktopAdMediationSdk::SetUserId(const std::string& userId) {
    Write({{"call", "set_user_id"}, {"user_id", userId}});
}

void DesktopAdMediationSdk::SetVerboseLogging(bool verbose) {
    _bVerbose = verbose;
    Write({{"call", "set_verbose_logging"}, {"verbose", verbose}});
}

// Later calls may add units, but a start already requested is not requested again. Order is kept
// and duplicates are skipped, because Units derives the format of an unused entry from its
// position.
void DesktopAdMediationSdk::Initialize(const std::vector<std::string>& adUnitIds) {
    Write({{"call", "initialize"}, {"ad_units", adUnitIds}});
    for (const auto& id : adUnitIds)
        if (std::find(_adUnitIds.begin(), _adUnitIds.end(), id) == _adUnitIds.end()) _adUnitIds.push_back(id);
    if (_bStartRequested) return;
    _bStartRequested = true;
    const ServiceSwitch sw = ServiceSwitches::For(ServiceName);
    // The request flag stays set, so in this mode no callback comes and further calls only add
    // units.
    if (sw.Start == StartMode::Never) return;
    const bool success = sw.Start != StartMode::Fail;
    Later(sw.Start == StartMode::Late ? sw.LateSeconds : 0, [success](DesktopAdMediationSdk& sdk) {
        // Set before the callback, so a listener can start loading at once. After a failed start
        // the request flag is cleared, which lets the next Initialize try again.
        sdk._bInitialized = success;
        if (!success) sdk._bStartRequested = false;
        sdk.Write({{"callback", "sdk_initialized"}, {"success", success}});
        sdk._callbacks.SdkInitialized.Invoke(sdk.Configuration());
    });
}

SdkConfiguration DesktopAdMediationSdk::Configuration() {
    // No consent dialog applies on a desktop.
    return {_bInitialized, _bInitialized ? ConsentDialogState::DoesNotApply : ConsentDialogState::Unknown};
}

bool DesktopAdMediationSdk::Knows(const std::string& unit) const {
    return !unit.empty() && std::find(_adUnitIds.begin(), _adUnitIds.end(), unit) != _adUnitIds.end();
}

void DesktopAdMediationSdk::Load(const std::string& unit, AdFormat format) {
    Write({{"call", "load"}, {"format", AdFormatName(format)}, {"unit", unit}});
    Unit& u = _units[unit];
    if (u.State != UnitState::Idle && u.Format == format) return;  // already loading, ready or showing
    u.Format = format;
    // The refusal is reported a frame later through the load-failed callback. The start is checked
    // first: an unlisted id gives -1 before the start has succeeded and 404 after it.
    if (!_bInitialized || !Knows(unit)) {
        const AdErrorInfo error{_bInitialized ? 404 : -1,
                                _bInitialized ? "No such ad unit" : "The mediation has not started"};
        Later(0, [unit, format, error](DesktopAdMediationSdk& sdk) {
            sdk.Write(
                {{"callback", "load_failed"}, {"format", AdFormatName(format)}, {"unit", unit}, {"code", error.Code}});
            auto& list = format == AdFormat::Interstitial ? sdk._callbacks.InterstitialLoadFailed
                                                          : sdk._callbacks.RewardedLoadFailed;
            list.Invoke(unit, error);
        });
        return;
    }
    u.State = UnitState::Loading;
    // Read when the load is asked for and carried into the callback, so changing the fill mode
    // affects only later loads.
    const FillMode fill = _fill[static_cast<int>(format)];
    if (fill == FillMode::NeverFill) return;  // stays loading
    Later(LoadSeconds, [unit, format, fill](DesktopAdMediationSdk& sdk) {
        Unit& loaded = sdk._units[unit];
        if (loaded.State != UnitState::Loading) return;
        if (fill == FillMode::Fail) {
            loaded.State = UnitState::Idle;
            sdk.Write({{"callback", "load_failed"}, {"format", AdFormatName(format)}, {"unit", unit}, {"code", 204}});
            auto& failed = format == AdFormat::Interstitial ? sdk._callbacks.InterstitialLoadFailed
                                                            : sdk._callbacks.RewardedLoadFailed;
            failed.Invoke(unit, AdErrorInfo{204, "No fill"});
            return;
        }
        loaded.State = UnitState::Ready;
        loaded.Info = AdInfo{unit, format, std::string(NetworkName), "", format == AdFormat::Rewarded ? 0.02 : 0.01};
        sdk.Write({{"callback", "loaded"}, {"format", AdFormatName(format)}, {"unit", unit}});
        auto& list =
            format == AdFormat::Interstitial ? sdk._callbacks.InterstitialLoaded : sdk._callbacks.RewardedLoaded;
        list.Invoke(unit, loaded.Info);
    });
}

// Uses find so that asking about an unknown unit adds no entry. The format must match too: a unit
// loaded as rewarded is not ready as an interstitial.
bool DesktopAdMediationSdk::IsReady(const std::string& unit, AdFormat format) const {
    auto it = _units.find(unit);
    return _bInitialized && it != _units.end() && it->second.Format == format && it->second.State == UnitState::Ready;
}

void DesktopAdMediationSdk::Show(const std::string& unit, AdFormat format, const std::string& placement,
                                 const std::string& customData) {
    Write({{"call", "show"},
           {"format", AdFormatName(format)},
           {"unit", unit},
           {"placement", placement},
           {"custom_data", customData}});
    const bool ready = IsReady(unit, format);
    // One ad at a time across all units: an ad still waiting for its display frame blocks a second
    // show just as one on screen does.
    const bool another = std::any_of(_units.begin(), _units.end(), [](const auto& u) {
        return u.second.State == UnitState::Showing || u.second.State == UnitState::Displayed;
    });
    bool& failThis = _failNextDisplay[static_cast<int>(format)];
    // The forced failure is used up only by a show that would otherwise have gone ahead. A show
    // refused because no ad is ready or another is showing leaves it set for the next one of this
    // format.
    const bool failed = ready && !another && failThis;
    if (!ready || another || failed) {
        if (failed) {
            // The ad is spent by the failed display, as a real one would be.
            failThis = false;
            _units[unit].State = UnitState::Idle;
        }
        const AdErrorInfo error{
            -23, failed ? "The ad could not be displayed" : (ready ? "Another ad is showing" : "No ad is ready")};
        AdInfo info{unit, format, "", placement, 0};
        if (ready) info = _units[unit].Info;
        Later(0, [unit, format, error, info](DesktopAdMediationSdk& sdk) {
            sdk.Write({{"callback", "display_failed"}, {"format", AdFormatName(format)}, {"unit", unit}});
            auto& list = format == AdFormat::Interstitial ? sdk._callbacks.InterstitialDisplayFailed
                                                          : sdk._callbacks.RewardedDisplayFailed;
            list.Invoke(unit, error, info);
        });
        return;
    }
    Unit& u = _units[unit];
    u.State = UnitState::Showing;
    u.Info.Placement = placement;
    u.bCountdownOver = false;
    // The timers of this show carry this number. If show 1 is closed early and show 2 of the same
    // unit starts, the countdown from show 1 still fires, finds serial 2 and stops.
    const int serial = ++u.ShowSerial;
    Later(0, [unit, format, serial](DesktopAdMediationSdk& sdk) {
        Unit& shown = sdk._units[unit];
        if (shown.ShowSerial != serial || shown.State != UnitState::Showing) return;
        shown.State = UnitState::Displayed;
        shown.DisplayedAt = Engine::Time::UnscaledGameTime();
        // A rewarded ad can be closed early (for nothing); an interstitial's close comes after a moment.
        shown.bCloseShown = format == AdFormat::Rewarded;
        AdTestCards::EnsureShown();
        sdk.Write({{"callback", "displayed"}, {"format", AdFormatName(format)}, {"unit", unit}});
        auto& list =
            format == AdFormat::Interstitial ? sdk._callbacks.InterstitialDisplayed : sdk._callbacks.RewardedDisplayed;
        list.Invoke(unit, sdk._units[unit].Info);
        sdk.Later(CloseButtonSeconds, [unit, serial](DesktopAdMediationSdk& later) {
            Unit& shownLater = later._units[unit];
            if (shownLater.ShowSerial == serial && shownLater.State == UnitState::Displayed)
                shownLater.bCloseShown = true;
        });
        sdk.Later(CountdownSeconds, [unit, serial](DesktopAdMediationSdk& later) { later.EndCountdown(unit, serial); });
    });
}

// Reached from the timer or from SkipCountdown, whichever comes first; bCountdownOver makes the
// later call do nothing. Interstitials run the countdown as well, since it also decides when an ad
// closes by itself.
void DesktopAdMediationSdk::EndCountdown(const std::string& unit, int serial) {
    Unit& u = _units[unit];
    if (u.ShowSerial != serial || u.State != UnitState::Displayed || u.bCountdownOver) return;
    u.bCountdownOver = true;
    u.bCloseShown = true;
    if (u.Format == AdFormat::Rewarded && !_bRewardAfterHide) PayReward(unit);
    // An explicit _autoClose wins; left unset, the ad closes itself unless s_bPlayerClosesCards is
    // on. Hide checks serial and state again, since a reward listener may have closed the ad
    // already.
    if (_autoClose.value_or(!s_bPlayerClosesCards)) Hide(unit, serial);
}

void DesktopAdMediationSdk::PayReward(const std::string& unit) {
    Unit& u = _units[unit];
    if (u.bRewardPaid) return;
    u.bRewardPaid = true;
    Write({{"callback", "received_reward"}, {"unit", unit}, {"label", "coins"}, {"amount", 1}});
    _callbacks.RewardedReceivedReward.Invoke(unit, AdReward{"coins", 1}, u.Info);
}

// Does nothing when no ad is displayed. The id is copied and the loop left straight after the
// call, because listeners run inside it and may change the map.
void DesktopAdMediationSdk::SkipCountdown() {
    for (auto& [unit, u] : _units)
        if (u.State == UnitState::Displayed) {
            const std::string id = unit;
            EndCountdown(id, u.ShowSerial);
            return;
        }
}

// A rewarded ad closed before its countdown is over ends unpaid: it is no longer Displayed, so its
// countdown timer does nothing when it fires.
void DesktopAdMediationSdk::CloseShownAd() {
    for (auto& [unit, u] : _units)
        if (u.State == UnitState::Displayed) {
            const std::string id = unit;
            Hide(id, u.ShowSerial);
            return;
        }
}

void DesktopAdMediationSdk::Hide(const std::string& unit, int serial) {
    Unit& u = _units[unit];
    if (u.ShowSerial != serial || u.State != UnitState::Displayed) return;
    const AdInfo info = u.Info;
    const AdFormat format = u.Format;
    // Earned but not yet reported: the reward comes a frame after the hide.
    const bool rewardLate = format == AdFormat::Rewarded && u.bCountdownOver && !u.bRewardPaid;
    // Idle has to come before the callback so that a listener can load the next ad straight away;
    // with the unit still Displayed, Load would return early.
    u.State = UnitState::Idle;
    Write({{"callback", "hidden"}, {"format", AdFormatName(format)}, {"unit", unit}});
    auto& list = format == AdFormat::Interstitial ? _callbacks.InterstitialHidden : _callbacks.RewardedHidden;
    list.Invoke(unit, info);
    if (rewardLate)
        Later(0, [unit, serial](DesktopAdMediationSdk& sdk) {
            if (sdk._units[unit].ShowSerial == serial) sdk.PayReward(unit);
        });
}

// Custom data, colour and visibility may be set before CreateBanner: each call makes the entry if
// needed, and VisibleBanner passes over it until the banner is created.
void DesktopAdMediationSdk::SetBannerCustomData(const std::string& unit, const std::string& customData) {
    Write({{"call", "set_banner_custom_data"}, {"unit", unit}, {"custom_data", customData}});
    _banners[unit].CustomData = customData;
}

void DesktopAdMediationSdk::CreateBanner(const std::string& unit, BannerPosition position) {
    Write({{"call", "create_banner"},
           {"unit", unit},
           {"position", position == BannerPosition::BottomCenter ? "bottom_center" : "top_center"}});
    BannerView& banner = _banners[unit];
    banner.bCreated = true;
    banner.Position = position;
    if (!_bInitialized || !Knows(unit)) {
        Later(0, [unit](DesktopAdMediationSdk& sdk) {
            sdk.Write({{"callback", "load_failed"}, {"format", "banner"}, {"unit", unit}});
            sdk._callbacks.BannerLoadFailed.Invoke(unit, AdErrorInfo{404, "No banner for this unit"});
        });
        return;
    }
    Later(LoadSeconds, [unit](DesktopAdMediationSdk& sdk) {
        sdk.Write({{"callback", "loaded"}, {"format", "banner"}, {"unit", unit}});
        sdk._callbacks.BannerLoaded.Invoke(unit, AdInfo{unit, AdFormat::Banner, std::string(NetworkName), "", 0});
    });
}

void DesktopAdMediationSdk::ShowBanner(const std::string& unit) {
    Write({{"call", "show_banner"}, {"unit", unit}});
    _banners[unit].bVisible = true;
    AdTestCards::EnsureShown();
}

void DesktopAdMediationSdk::HideBanner(const std::string& unit) {
    Write({{"call", "hide_banner"}, {"unit", unit}});
    _banners[unit].bVisible = false;
}

void DesktopAdMediationSdk::SetBannerBackgroundColor(const std::string& unit, AdColor color) {
    Write({{"call", "set_banner_background_color"}, {"unit", unit}, {"color", ColorLine(color)}});
    _banners[unit].Background = color;
}

void DesktopAdMediationSdk::SetHasUserConsent(bool granted) {
    Write({{"call", "set_has_user_consent"}, {"granted", granted}});
    _bConsent = granted;
}

void DesktopAdMediationSdk::ShowMediationDebugger() {
    Write({{"call", "show_mediation_debugger"}});
    _bDebuggerOpen = true;
    AdTestCards::EnsureShown();
    Engine::Log::Info("Ad mediation debugger: local test ads only, units " + std::to_string(_adUnitIds.size()));
}

// Forget lets the coroutine run on its own after this call returns; its token belongs to
// _routines, which the destructor cancels.
void DesktopAdMediationSdk::RunAfterDelay(double seconds, std::function<void()> action) {
    RunDelayed(seconds, std::move(action), _routines.Token()).Forget();
}

DesktopAdMediationSdk::UnitState DesktopAdMediationSdk::StateOf(const std::string& unit) const {
    auto it = _units.find(unit);
    return it == _units.end() ? UnitState::Idle : it->second.State;
}

std::optional<AdInfo> DesktopAdMediationSdk::ShowingAd() const {
    for (const auto& [unit, u] : _units)
        if (u.State == UnitState::Displayed) return u.Info;
    return std::nullopt;
}

DesktopAdMediationSdk::BannerView DesktopAdMediationSdk::Banner(const std::string& unit) const {
    auto it = _banners.find(unit);
    return it == _banners.end() ? BannerView{} : it->second;
}

}  // namespace Services::AdMediation

namespace Services::AdMediation {

std::optional<DesktopAdMediationSdk::CardView> DesktopAdMediationSdk::Card() const {
    for (const auto& [unit, u] : _units) {
        if (u.State != UnitState::Displayed) continue;
        CardView card;
        card.Info = u.Info;
        const double passed = Engine::Time::UnscaledGameTime() - u.DisplayedAt;
        // DisplayedAt comes from the same clock, so the difference is the time on screen. Once the
        // countdown is over 0 is given outright, because SkipCountdown can end it with time still
        // left.
        card.SecondsLeft = u.bCountdownOver ? 0 : std::max(0.0, CountdownSeconds - passed);
        card.bCloseShown = u.bCloseShown;
        // True from the end of the countdown, even when the payment itself waits for the hide.
        card.bRewardEarned = u.Format == AdFormat::Rewarded && u.bCountdownOver;
        return card;
    }
    return std::nullopt;
}

// Lists the units in the order Initialize received them. An entry in _units gives its own format
// and state; a created banner counts as ready; otherwise the position decides. With three
// untouched units the first, at size 0, reads interstitial, the second, at size 1, rewarded, and
// the third keeps the banner default.
std::vector<DesktopAdMediationSdk::UnitView> DesktopAdMediationSdk::Units() const {
    std::vector<UnitView> out;
    for (const auto& id : _adUnitIds) {
        UnitView view{id, AdFormat::Banner, UnitState::Idle};
        auto it = _units.find(id);
        if (it != _units.end()) {
            view.Format = it->second.Format;
            view.State = it->second.State;
        } else if (auto banner = _banners.find(id); banner != _banners.end() && banner->second.bCreated) {
            view.State = UnitState::Ready;
        } else if (out.size() < 2) {
            // Started in the order interstitial, rewarded, banner.
            view.Format = out.empty() ? AdFormat::Interstitial : AdFormat::Rewarded;
        }
        out.push_back(view);
    }
    return out;
}

// Needs both flags, so a ShowBanner made before CreateBanner takes effect once the banner is
// created. With several visible, the first in the map's order is the one given.
std::optional<std::pair<std::string, AdColor>> DesktopAdMediationSdk::VisibleBanner() const {
    for (const auto& [unit, banner] : _banners)
        if (banner.bVisible && banner.bCreated) return std::make_pair(unit, banner.Background);
    return std::nullopt;
}

}  // namespace Services::AdMediation
