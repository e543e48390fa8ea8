#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Async/Cancellation.h"
#include "Services/AdMediation/IAdMediationSdk.h"
#include "Services/Shared/ServiceLog.h"

namespace Services::AdMediation {

// The mediation a player runs on the desktop: nothing leaves the machine. It starts on the next frame (or as the
// "ad-mediation" switch says), fills every load with a local test ad after half a second, and shows a shown ad as
// a test card over the game (AdTestCards): an interstitial gets its close button after CloseButtonSeconds, a
// rewarded ad counts CountdownSeconds down and grants its reward at zero (closed earlier, it grants nothing).
// In a window the player closes the card; headless runs (and tests) close it themselves at the end of the
// countdown, so the states are the same without anyone to tap. Every call and callback is a line of
// "services/ad-mediation.jsonl"; the key is never written.
//
// Each ad unit goes through: idle -> loading -> ready -> showing -> displayed -> idle (hidden), or back to idle
// from loading (load failed) and from showing (display failed). Tests and tools can close the card, skip the
// countdown, make loads fail or never fill, make the next display fail, and have a reward reported after the hide.
class DesktopAdMediationSdk : public IAdMediationSdk, public std::enable_shared_from_this<DesktopAdMediationSdk> {
public:
    static constexpr std::string_view ServiceName = "ad-mediation";
    static constexpr double LoadSeconds = 0.5;
    static constexpr double CountdownSeconds = 5.0;
    static constexpr double CloseButtonSeconds = 2.0;
    static constexpr std::string_view NetworkName = "Local test ads";

    enum class UnitState { Idle, Loading, Ready, Showing, Displayed };
    // How loads of a format end: with an ad, with a failure, or never.
    enum class FillMode { Fill, Fail, NeverFill };

    // What the card of the shown ad says.
    struct CardView {
        AdInfo Info;
        double SecondsLeft = 0;      // of the countdown
        bool bCloseShown = false;    // the close button is on the card
        bool bRewardEarned = false;  // a rewarded ad's countdown is over
    };
    struct UnitView {
        std::string Id;
        AdFormat Format = AdFormat::Interstitial;
        UnitState State = UnitState::Idle;
    };

    struct BannerView {
        bool bCreated = false;
        bool bVisible = false;
        BannerPosition Position = BannerPosition::BottomCenter;
        AdColor Background;
        std::string CustomData;
    };

    DesktopAdMediationSdk();
    ~DesktopAdMediationSdk() override;

    bool IsInitialized() override { return _bInitialized; }
    void SetSdkKey(const std::string& key) override;
    void SetUserId(const std::string& userId) override;
    void SetVerboseLogging(bool verbose) override;
    void Initialize(const std::vector<std::string>& adUnitIds) override;
    SdkConfiguration Configuration() override;

    void LoadInterstitial(const std::string& unit) override { Load(unit, AdFormat::Interstitial); }
    bool IsInterstitialReady(const std::string& unit) override { return IsReady(unit, AdFormat::Interstitial); }
    void ShowInterstitial(const std::string& unit, const std::string& placement,
                          const std::string& customData) override {
        Show(unit, AdFormat::Interstitial, placement, customData);
    }
    void LoadRewardedAd(const std::string& unit) override { Load(unit, AdFormat::Rewarded); }
    bool IsRewardedAdReady(const std::string& unit) override { return IsReady(unit, AdFormat::Rewarded); }
    void ShowRewardedAd(const std::string& unit, const std::string& placement, const std::string& customData) override {
        Show(unit, AdFormat::Rewarded, placement, customData);
    }

    void SetBannerCustomData(const std::string& unit, const std::string& customData) override;
    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void SetBannerBackgroundColor(const std::string& unit, AdColor color) override;

    void SetHasUserConsent(bool granted) override;
    void ShowMediationDebugger() override;
    void RunAfterDelay(double seconds, std::function<void()> action) override;

    // What the window draws.
    UnitState StateOf(const std::string& unit) const;
    std::optional<AdInfo> ShowingAd() const;
    BannerView Banner(const std::string& unit) const;
    bool HasUserConsent() const { return _bConsent; }
    bool IsDebuggerOpen() const { return _bDebuggerOpen; }
    std::optional<CardView> Card() const;
    // Every ad unit the start named, in order, with its state.
    std::vector<UnitView> Units() const;
    // The banner on screen, if any: its unit and background colour.
    std::optional<std::pair<std::string, AdColor>> VisibleBanner() const;

    // The card's close button: ends the shown ad now (a rewarded ad grants its reward only when its countdown is
    // over).
    void CloseShownAd();
    void CloseMediationDebugger() { _bDebuggerOpen = false; }
    // Ends the shown ad's countdown now, as if its time had run out.
    void SkipCountdown();
    // Loads of `format` from now on end so.
    void SetFill(AdFormat format, FillMode mode) { _fill[static_cast<int>(format)] = mode; }
    // The next show of `format` fails to display.
    void FailNextDisplay(AdFormat format) { _failNextDisplay[static_cast<int>(format)] = true; }
    // A rewarded ad reports its reward a frame after its hide, as some networks do.
    void SetRewardAfterHide(bool after) { _bRewardAfterHide = after; }
    // Off: a shown ad stays until CloseShownAd, as in a window where the player closes it.
    void SetAutoClose(bool autoClose) { _autoClose = autoClose; }
    // Whether new desktop mediations leave their cards for the player to close (the windowed game says so).
    static void SetPlayerClosesCards(bool playerCloses) { s_bPlayerClosesCards = playerCloses; }

private:
    struct Unit {
        AdFormat Format = AdFormat::Interstitial;
        UnitState State = UnitState::Idle;
        AdInfo Info;
        int ShowSerial = 0;
        bool bCountdownOver = false;
        bool bCloseShown = false;
        bool bRewardPaid = false;
        double DisplayedAt = 0;  // unscaled game time
    };

    void Load(const std::string& unit, AdFormat format);
    bool IsReady(const std::string& unit, AdFormat format) const;
    void Show(const std::string& unit, AdFormat format, const std::string& placement, const std::string& customData);
    void Hide(const std::string& unit, int serial);
    void EndCountdown(const std::string& unit, int serial);
    void PayReward(const std::string& unit);
    void Write(ServiceLog::Line line) const;
    // Runs `action` on this mediation on a later frame, if it still exists then.
    void Later(double seconds, std::function<void(DesktopAdMediationSdk&)> action);
    bool Knows(const std::string& unit) const;

    bool _bStartRequested = false;
    bool _bInitialized = false;
    bool _bVerbose = false;
    bool _bConsent = false;
    bool _bDebuggerOpen = false;
    std::optional<bool> _autoClose;  // unset: as SetPlayerClosesCards says
    bool _bRewardAfterHide = false;
    FillMode _fill[3] = {FillMode::Fill, FillMode::Fill, FillMode::Fill};
    bool _failNextDisplay[3] = {false, false, false};
    static inline bool s_bPlayerClosesCards = false;
    std::vector<std::string> _adUnitIds;
    std::map<std::string, Unit> _units;
    std::map<std::string, BannerView> _banners;
    Engine::CancellationSource _routines;
};

}  // namespace Services::AdMediation
