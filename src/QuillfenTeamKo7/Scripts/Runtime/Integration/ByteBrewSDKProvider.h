#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Services/AdMediation/AdTypes.h"
#include "Services/GameAnalytics/IGameAnalyticsSdk.h"

namespace QuillfenTeamKo7::Integration {

// The game-analytics provider: starts the service, keeps a play-time clock that survives restarts (the stored
// "play_time", written every 5 s of scaled time), counts level starts, sends the game's progression, custom and
// ad events, sets user attributes, and answers remote-configuration values with built-in defaults (and, in a
// development build, overrides). Texts of numbers never depend on the player's language.
class ByteBrewSDKProvider {
public:
    // The remote-configuration keys; the key text is the member name.
    enum class RemoteConfigKey : int32_t {
        abkey = 0,
        iStartLevel = 1,
        iStartTimer = 2,
        iRvTimer = 3,
        iTimer = 4,
        review_lv = 5,
        jamstcoin = 6,
        pack = 7,
        homemeta2 = 8,
        collection = 9,
        tournament = 10,
        lvptn6 = 11,
        lvptn = 12,
    };
    static const char* RemoteConfigKeyName(RemoteConfigKey key);

    static constexpr float PlayTimeSaveInterval = 5.0f;

    ByteBrewSDKProvider();
    ~ByteBrewSDKProvider();
    ByteBrewSDKProvider(const ByteBrewSDKProvider&) = delete;
    ByteBrewSDKProvider& operator=(const ByteBrewSDKProvider&) = delete;

    // Run each time the service reports its remote configuration updated.
    std::function<void()> OnInitializedLazy;

    // Starts the service, the remote-configuration request and the play-time clock; returns at once. The flag
    // changes nothing. A second call starts nothing again.
    void InitializeSDK(bool analyticsEnabled);
    static void SetCustomUserDataAttribute(const std::string& key, const std::string& val);

    std::string GetRemoteValue(RemoteConfigKey key);
    // The whole-number parse of the remote value (optional sign and surrounding white space), 0 when it is not
    // a whole number.
    int GetRemoteValueInt(RemoteConfigKey key);
    int GetInterstitialStartLevel() { return GetRemoteValueInt(RemoteConfigKey::iStartLevel); }
    int GetInterstitialStartTimer() { return GetRemoteValueInt(RemoteConfigKey::iStartTimer); }
    int GetInterstitialRvTimer() { return GetRemoteValueInt(RemoteConfigKey::iRvTimer); }
    int GetInterstitialTimer() { return GetRemoteValueInt(RemoteConfigKey::iTimer); }
    void SetRemoteDebugValue(RemoteConfigKey key, std::string value);

    // Level events.
    void LevelStart(const std::string& mode, int level);
    void LevelComplete(const std::string& mode, const std::string& level, int score);
    void LevelFailed(const std::string& mode, const std::string& level, const std::string& reason);
    void LevelRetry(const std::string& mode, const std::string& level);
    void LevelExpand(const std::string& mode, const std::string& level);
    void LevelStatus(const std::string& levelStatusEndReason);

    // Other custom events.
    void StarRating(const std::string& mode, const std::string& level, int starRating);
    void AdReceiveReward(const std::string& logName);
    void UseCoins(int num, const std::string& reason);
    void GiveCoins(int num, const std::string& reason);
    void UseItem(const std::string& itemType, const std::string& mode, const std::string& level);
    void UseBooster(const std::string& boosterType, const std::string& mode, const std::string& level);
    void GiveRewards(const std::string& rewardType, int num, const std::string& reason);
    void ChangedProfileName();
    void ChangedProfileIcon(int newIconId);
    void ChangedProfileFrame(int newFrameId);
    void PurchasedShopProduct(const std::string& productName);
    void GetDailyGift(int day);

    // Ad events.
    void AdInterDisplay(const Services::AdMediation::AdInfo& adInfo);
    void AdRewardDisplay(const Services::AdMediation::AdInfo& adInfo);
    void AdImpressionStatus(const Services::AdMediation::AdInfo& adInfo, Services::GameAnalytics::AdKind adType);

    float PlayTime() const { return _playTime; }

private:
    static Engine::Task<void> InitializeLazy(ByteBrewSDKProvider* self, Engine::CancellationToken stop);
    static Engine::Task<void> Loop(ByteBrewSDKProvider* self, Engine::CancellationToken stop);
    void AdDisplay(const Services::AdMediation::AdInfo& adInfo, Services::GameAnalytics::AdKind adType);

    std::map<RemoteConfigKey, std::string> _remoteConfigParameters;
    std::map<RemoteConfigKey, std::string> _debugValueMap;
    int32_t _level = 0;
    std::optional<std::string> _mode;
    float _playTime = 0;
    bool _bStarted = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Ends the waiting start and the clock when the provider goes (a fresh engine).
    Engine::CancellationSource _stop;
};

}  // namespace QuillfenTeamKo7::Integration
