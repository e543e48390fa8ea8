/*
 * Shows ads through the provider's Max service and reports displayed ads and earned rewards to
 * Analytics. Interstitials and the banner first pass the no-ads flag, while rewarded ads ignore
 * it. The callback forms do the work, and the awaitable forms wrap them in a completion source. A
 * rewarded show keeps its state in a shared record, because its reward and its close arrive as
 * separate callbacks in either order.
 */
#include "_Game/Scripts/AdManager.h"

#include <memory>

#include "Engine/Async/CompletionSource.h"
#include "Engine/Log.h"
#include "QuillfenTeamKo7/Localization/Scripts/Runtime/LocalizationManager.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"
#include "_Game/Scripts/Analytics.h"

namespace Game {
namespace {

using QuillfenTeamKo7::Integration::SDKProvider;

// Holding the instance in a resettable pointer lets ResetInstance destroy it and the next Instance
// call build a new one.
std::unique_ptr<AdManager>& Slot() {
    static std::unique_ptr<AdManager> instance;
    return instance;
}

// What one rewarded show keeps until its close has run.
struct RewardShow {
    std::string LogName;
    std::function<void(bool)> OnClose;
    bool bRewarded = false;
    bool bClosed = false;
};

}  // namespace

AdManager& AdManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new AdManager());
    return *slot;
}

void AdManager::ResetInstance() { Slot().reset(); }

AdManager::AdManager() {
    auto& max = SDKProvider::Instance().Max();
    // The handlers capture nothing of this object, so they stay valid if the manager is reset
    // while the provider still holds them.
    max.OnInterstitialDisplayedEvent.Add(
        [](const Services::AdMediation::AdInfo& info) { Analytics::AdInterDisplay(info); });
    max.OnRewardedDisplayedEvent.Add(
        [](const Services::AdMediation::AdInfo& info) { Analytics::AdRewardDisplay(info); });
    max.OnAdReceivedRewardEvent.Add([](const Services::AdMediation::AdInfo&) {});
    (void)_crossPromoActive;
}

void AdManager::NoAds() {
    _bNoAds = true;
    SDKProvider::Instance().Max().NoAds();
}

void AdManager::ShowBanner() {
    if (_bNoAds) return;
    SDKProvider::Instance().Max().ShowBanner({1, 1, 1, 1});
}

// The no-ads flag is not checked here, so a banner already on screen can still be taken down after
// ads are turned off.
void AdManager::HideBanner() { SDKProvider::Instance().Max().HideBanner(); }

bool AdManager::IsInterstitialReady(std::optional<int32_t> level) {
    return SDKProvider::Instance().Max().IsInterstitialReady(level);
}

bool AdManager::IsInterstitialCanShow(int32_t level) {
    if (_bNoAds) return false;
    return SDKProvider::Instance().Max().IsInterstitialReady(level);
}

void AdManager::ShowInterstitial(std::function<void()> onClose) {
    if (_bNoAds) {
        // With ads off the close callback runs before this method returns, so a caller that
        // continues from it is not left waiting.
        if (onClose) onClose();
        return;
    }
    if (IsInterstitialReady(_level)) {
        SDKProvider::Instance().Max().ShowInterstitial(std::nullopt, std::move(onClose));
        return;
    }
    if (onClose) onClose();
}

Engine::Task<void> AdManager::ShowInterstitialAsync() {
    Engine::CompletionSource<> closed;
    // The callback may run inside this call, when ads are off or none is ready; the source is then
    // complete before the await below.
    ShowInterstitial([closed]() mutable { closed.SetResult(); });
    co_await closed.GetTask();
}

bool AdManager::IsRewardReady() { return SDKProvider::Instance().Max().IsRewardReady(); }

void AdManager::ShowReward(std::function<void(bool)> onClose, const std::string& logName,
                           UIGlobalToast::Position errMsgPos) {
    // Both callbacks share this record, which outlives this method for as long as one of them is
    // held.
    auto show = std::make_shared<RewardShow>();
    show->LogName = logName;
    show->OnClose = std::move(onClose);
    if (IsRewardReady()) {
        show->bRewarded = false;
        auto onRewarded = [show] {
            // Before the close, the reward is only noted here and onClosed reports it. After the
            // close, the caller has already been told false, so the reward goes out through
            // OnLateReward instead.
            show->bRewarded = true;
            if (!show->bClosed) return;
            // The show was given up before the ad displayed; the player watched it after all.
            Analytics::AdReceiveReward(show->LogName);
            // The slot is read directly because Instance would create a new manager after a reset,
            // one without listeners.
            if (auto* self = Slot().get()) self->OnLateReward.Invoke(show->LogName);
        };
        auto onClosed = [show] {
            show->bClosed = true;
            // Reward then close gives one analytics report and OnClose(true). Close then reward
            // gives OnClose(false) first, then one report and OnLateReward. Either way the reward
            // is reported once.
            if (show->bRewarded) Analytics::AdReceiveReward(show->LogName);
            if (show->OnClose) show->OnClose(show->bRewarded);
        };
        SDKProvider::Instance().Max().ShowReward(logName, onClosed, onRewarded);
        return;
    }
    auto toast = UIGlobalToast::Instance();
    if (toast)
        toast->Show(QuillfenTeamKo7::LocalizationManager::Instance().Get(NotReadyToastKey), errMsgPos,
                    NotReadyToastSeconds);
    else
        Engine::Log::Warning("No rewarded ad is ready, and there is no toast to say so");
    // The callback was moved into the record above, so it must be called from there and not
    // through the parameter.
    if (show->OnClose) show->OnClose(false);
}

Engine::Task<bool> AdManager::ShowRewardAsync(const std::string& logName, UIGlobalToast::Position errMsgPos) {
    Engine::CompletionSource<bool> closed;
    ShowReward([closed](bool rewarded) mutable { closed.SetResult(rewarded); }, logName, errMsgPos);
    co_return co_await closed.GetTask();
}

}  // namespace Game
