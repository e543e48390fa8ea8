#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Async/Task.h"
#include "Services/Shared/CallbackList.h"
#include "_Game/UI/Scripts/UIGlobalToast.h"

namespace Game {

// The game's way to ads: its own no-ads flag (interstitials and the banner stay away, rewarded ads do not), the
// player level for the interstitial gate, a toast when no rewarded ad is ready, awaitable shows, and the
// analytics of displayed ads and earned rewards. Created on first use; it hears the ad provider's displayed
// events for as long as the provider lives.
class AdManager {
public:
    static AdManager& Instance();
    // Back to "not created yet" (before the first scene).
    static void ResetInstance();

    void Initialize(bool bNoAds) { _bNoAds = bNoAds; }
    void SetLevel(int32_t level) { _level = level; }
    void NoAds();
    bool IsNoAds() const { return _bNoAds; }
    int32_t Level() const { return _level; }

    void ShowBanner();
    void HideBanner();

    // The provider's gate, whatever the no-ads flag says.
    bool IsInterstitialReady(std::optional<int32_t> level = std::nullopt);
    // False while ads are off; otherwise the provider's gate for `level`.
    bool IsInterstitialCanShow(int32_t level);
    // Shows an interstitial when the gate for the current level lets one through; `onClose` runs once either way.
    void ShowInterstitial(std::function<void()> onClose);
    Engine::Task<void> ShowInterstitialAsync();

    bool IsRewardReady();
    // `onClose(true)` only when the player earned the reward; without a ready ad a toast says so at `errMsgPos`
    // and `onClose(false)` runs at once.
    void ShowReward(std::function<void(bool)> onClose, const std::string& logName, UIGlobalToast::Position errMsgPos);
    Engine::Task<bool> ShowRewardAsync(const std::string& logName, UIGlobalToast::Position errMsgPos);

    // A reward earned in a rewarded ad that was displayed only after its show had been given up (its caller was
    // already told false): the placement, so the game can still pay the player.
    Services::CallbackList<const std::string&> OnLateReward;

    static constexpr float NotReadyToastSeconds = 1.5f;
    static constexpr const char* NotReadyToastKey = "TOAST_AD_NOT_READY";

private:
    AdManager();

    bool _bNoAds = false;
    bool _crossPromoActive = false;
    int32_t _level = 0;
};

}  // namespace Game
