#pragma once

#include <map>
#include <string>

#include "Engine/Async/Cancellation.h"
#include "Services/AdMediation/IAdMediationSdk.h"
#include "Services/Shared/ServiceRecorder.h"

namespace Services::AdMediation {

// A scriptable mediation for tests: it answers what the test sets, records every call in order ("LoadInterstitial
// (inter-1)", "ShowRewardedAd(rv-1, debug, )"), and raises a callback only when the test says so, through
// CompleteInitialization or Events().X.Invoke(...). Delayed routines run in scaled game time like the real
// runner's.
class RecordingAdMediationSdk : public IAdMediationSdk {
public:
    // What the mediation answers.
    bool bInitialized = false;
    ConsentDialogState ConsentDialog = ConsentDialogState::DoesNotApply;
    std::map<std::string, bool> Ready;  // by ad unit id; absent: not ready

    ~RecordingAdMediationSdk() override { _routines.Cancel(); }

    bool IsInitialized() override { return bInitialized; }
    void SetSdkKey(const std::string& key) override;
    void SetUserId(const std::string& userId) override { _recorder.Record("SetUserId", {userId}); }
    void SetVerboseLogging(bool verbose) override {
        _recorder.Record("SetVerboseLogging", {verbose ? "true" : "false"});
    }
    void Initialize(const std::vector<std::string>& adUnitIds) override;
    SdkConfiguration Configuration() override { return {bInitialized, ConsentDialog}; }

    void LoadInterstitial(const std::string& unit) override { _recorder.Record("LoadInterstitial", {unit}); }
    bool IsInterstitialReady(const std::string& unit) override;
    void ShowInterstitial(const std::string& unit, const std::string& placement,
                          const std::string& customData) override {
        _recorder.Record("ShowInterstitial", {unit, placement, customData});
    }
    void LoadRewardedAd(const std::string& unit) override { _recorder.Record("LoadRewardedAd", {unit}); }
    bool IsRewardedAdReady(const std::string& unit) override;
    void ShowRewardedAd(const std::string& unit, const std::string& placement, const std::string& customData) override {
        _recorder.Record("ShowRewardedAd", {unit, placement, customData});
    }

    void SetBannerCustomData(const std::string& unit, const std::string& customData) override {
        _recorder.Record("SetBannerCustomData", {unit, customData});
    }
    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void ShowBanner(const std::string& unit) override { _recorder.Record("ShowBanner", {unit}); }
    void HideBanner(const std::string& unit) override { _recorder.Record("HideBanner", {unit}); }
    void SetBannerBackgroundColor(const std::string& unit, AdColor color) override;

    void SetHasUserConsent(bool granted) override {
        _recorder.Record("SetHasUserConsent", {granted ? "true" : "false"});
    }
    void ShowMediationDebugger() override { _recorder.Record("ShowMediationDebugger"); }
    void RunAfterDelay(double seconds, std::function<void()> action) override;

    // The mediation reports its start: sets the answer of IsInitialized and raises SdkInitialized now.
    void CompleteInitialization(bool success);

    ServiceRecorder& Recorder() { return _recorder; }
    // The key handed to SetSdkKey (the recorder keeps only whether there was one).
    const std::string& SdkKey() const { return _sdkKey; }

private:
    ServiceRecorder _recorder;
    std::string _sdkKey;
    Engine::CancellationSource _routines;
};

}  // namespace Services::AdMediation
