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
// "ad-mediation" switch says), fills every load with a local test ad after half a second, and plays a shown ad
// for a countdown (a rewarded one grants its reward at the end) before it reports it hidden; the window draws the
// test card from ShowingAd() and its close button calls CloseShownAd(). Every call and callback is a line of
// "services/ad-mediation.jsonl"; the key is never written.
//
// Each ad unit goes through: idle -> loading -> ready -> showing -> displayed -> idle (hidden), or back to idle
// from loading (load failed) and from showing (display failed).
class DesktopAdMediationSdk : public IAdMediationSdk, public std::enable_shared_from_this<DesktopAdMediationSdk> {
public:
    static constexpr std::string_view ServiceName = "ad-mediation";
    static constexpr double LoadSeconds = 0.5;
    static constexpr double CountdownSeconds = 5.0;
    static constexpr std::string_view NetworkName = "Local test ads";

    enum class UnitState { Idle, Loading, Ready, Showing, Displayed };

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
    // The test card's close button: ends the shown ad now (a rewarded ad grants its reward only when its
    // countdown is over).
    void CloseShownAd();
    // Off: a shown ad stays until CloseShownAd (a window that draws the card turns this off).
    void SetAutoClose(bool autoClose) { _bAutoClose = autoClose; }

private:
    struct Unit {
        AdFormat Format = AdFormat::Interstitial;
        UnitState State = UnitState::Idle;
        AdInfo Info;
        int ShowSerial = 0;
        bool bCountdownOver = false;
    };

    void Load(const std::string& unit, AdFormat format);
    bool IsReady(const std::string& unit, AdFormat format) const;
    void Show(const std::string& unit, AdFormat format, const std::string& placement, const std::string& customData);
    void Hide(const std::string& unit, int serial);
    void Write(ServiceLog::Line line) const;
    // Runs `action` on this mediation on a later frame, if it still exists then.
    void Later(double seconds, std::function<void(DesktopAdMediationSdk&)> action);
    bool Knows(const std::string& unit) const;

    bool _bStartRequested = false;
    bool _bInitialized = false;
    bool _bVerbose = false;
    bool _bConsent = false;
    bool _bDebuggerOpen = false;
    bool _bAutoClose = true;
    std::vector<std::string> _adUnitIds;
    std::map<std::string, Unit> _units;
    std::map<std::string, BannerView> _banners;
    Engine::CancellationSource _routines;
};

}  // namespace Services::AdMediation
