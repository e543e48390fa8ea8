/*
 * Feeds the game's events to the analytics service and reads tuning values back from it.
 * InitializeSDK starts two background coroutines: InitializeLazy, which waits for the service and
 * then asks for the remote configuration, and Loop, which keeps the play-time clock. LevelStart
 * stores the mode and level that LevelStatus and AdImpressionStatus report later, so it has to
 * come before the other calls of an attempt.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/ByteBrewSDKProvider.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "Engine/Application.h"
#include "Engine/Async/Wait.h"
#include "Engine/Time.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/PrefsWrapper.h"
#include "Services/GameAnalytics/GameAnalyticsSdk.h"

namespace QuillfenTeamKo7::Integration {
namespace {

using Game::PrefsWrapper;
using Services::GameAnalytics::AdKind;
using Services::GameAnalytics::GameAnalyticsSdk;
using Services::GameAnalytics::ProgressionStatus;
using Services::GameAnalytics::TextParameters;

std::string Decimal(int value) { return std::to_string(value); }
// The general text of a number: the shortest that reads back the same, with a point, whatever the language.
std::string General(float value) { return fmt::format("{}", value); }
// Kept apart from the float version: widened to double, a play time of 12.3f would print as
// 12.300000190734863.
std::string General(double value) { return fmt::format("{}", value); }

std::string OrUnknown(const std::string& text) { return text.empty() ? "unknown" : text; }

}  // namespace

const char* ByteBrewSDKProvider::RemoteConfigKeyName(RemoteConfigKey key) {
    switch (key) {
        case RemoteConfigKey::abkey:
            return "abkey";
        case RemoteConfigKey::iStartLevel:
            return "iStartLevel";
        case RemoteConfigKey::iStartTimer:
            return "iStartTimer";
        case RemoteConfigKey::iRvTimer:
            return "iRvTimer";
        case RemoteConfigKey::iTimer:
            return "iTimer";
        case RemoteConfigKey::review_lv:
            return "review_lv";
        case RemoteConfigKey::jamstcoin:
            return "jamstcoin";
        case RemoteConfigKey::pack:
            return "pack";
        case RemoteConfigKey::homemeta2:
            return "homemeta2";
        case RemoteConfigKey::collection:
            return "collection";
        case RemoteConfigKey::tournament:
            return "tournament";
        case RemoteConfigKey::lvptn6:
            return "lvptn6";
        case RemoteConfigKey::lvptn:
            return "lvptn";
    }
    return "";
}

// A key needs an entry here for GetRemoteValue to ask the service about it; jamstcoin to lvptn
// have none. Each text doubles as the fallback passed with the request.
ByteBrewSDKProvider::ByteBrewSDKProvider()
    : _remoteConfigParameters{
          {RemoteConfigKey::abkey, ""},      {RemoteConfigKey::iStartLevel, "9"}, {RemoteConfigKey::iStartTimer, "45"},
          {RemoteConfigKey::iRvTimer, "45"}, {RemoteConfigKey::iTimer, "45"},     {RemoteConfigKey::review_lv, "8"},
      } {}

// Both coroutines use a raw `self`, so their waits are cancelled before the members go.
ByteBrewSDKProvider::~ByteBrewSDKProvider() { _stop.Cancel(); }

void ByteBrewSDKProvider::InitializeSDK(bool analyticsEnabled) {
    (void)analyticsEnabled;
    // A start that failed further on may be run again; the clock and the remote-configuration request must not
    // be doubled by it.
    if (_bStarted) return;
    _bStarted = true;
    GameAnalyticsSdk::Current().Initialize();
    // Loaded before Loop starts, as the first save would otherwise replace the stored total with a
    // count from 0.
    _playTime = PrefsWrapper::GetPlayTime();
    InitializeLazy(this, _stop.Token()).Forget();
    Loop(this, _stop.Token()).Forget();
}

Engine::Task<void> ByteBrewSDKProvider::InitializeLazy(ByteBrewSDKProvider* self, Engine::CancellationToken stop) {
    auto finished = [] { return GameAnalyticsSdk::Current().IsInitializationFinished(); };
    // The request below is held back until the service says it has finished starting; cancelling
    // `stop` ends the wait without sending it.
    co_await Engine::Wait::Until(finished, stop);
    // The service keeps the callback for the life of the process; it must not reach a provider that is gone.
    std::weak_ptr<bool> alive = self->_alive;
    GameAnalyticsSdk::Current().RequestRemoteConfig([self, alive] {
        // OnInitializedLazy is looked up at each call, so it may be assigned after the start or
        // left empty.
        if (alive.lock() && self->OnInitializedLazy) self->OnInitializedLazy();
    });
}

// Adds every frame's time to _playTime but writes it only once the timer reaches the interval, so
// the stored value trails by up to about 5 s. With frames of 0.4 s the save comes at the 13th, at
// 5.2 s; resetting the timer to 0 drops the extra 0.2 from the spacing of saves, not from
// _playTime.
Engine::Task<void> ByteBrewSDKProvider::Loop(ByteBrewSDKProvider* self, Engine::CancellationToken stop) {
    float timer = 0;
    for (;;) {
        co_await Engine::Wait::NextFrame(stop);
        self->_playTime += Engine::Time::DeltaTime();
        timer += Engine::Time::DeltaTime();
        if (timer >= PlayTimeSaveInterval) {
            timer = 0;
            PrefsWrapper::SetPlayTime(self->_playTime);
        }
    }
}

void ByteBrewSDKProvider::SetCustomUserDataAttribute(const std::string& key, const std::string& val) {
    GameAnalyticsSdk::Current().SetUserAttribute(key, val);
}

std::string ByteBrewSDKProvider::GetRemoteValue(RemoteConfigKey key) {
    // Overrides are looked up first, so in a development build they win over the service and work
    // for keys without a default.
    if (Engine::Application::IsDevelopmentBuild()) {
        if (auto it = _debugValueMap.find(key); it != _debugValueMap.end()) return it->second;
    }
    auto it = _remoteConfigParameters.find(key);
    if (it == _remoteConfigParameters.end()) return "";
    return GameAnalyticsSdk::Current().GetRemoteValue(RemoteConfigKeyName(key), it->second);
}

// Trims white space, then accepts the text only when it is a whole number to its last character. "
// +45 " gives 45; "4.5" stops at the point and gives 0, as do an empty text and "3000000000",
// which overflows int. A result of 0 can therefore mean either a real 0 or an unusable value.
int ByteBrewSDKProvider::GetRemoteValueInt(RemoteConfigKey key) {
    const std::string text = GetRemoteValue(key);
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    // std::from_chars takes a leading minus but no plus, so the plus is skipped by hand. The
    // second test refuses "+-5", which would otherwise be read as -5.
    if (begin < end && text[begin] == '+') {
        ++begin;
        if (begin < end && text[begin] == '-') return 0;
    }
    int value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    if (first == last) return 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last ? value : 0;
}

void ByteBrewSDKProvider::SetRemoteDebugValue(RemoteConfigKey key, std::string value) {
    _debugValueMap[key] = std::move(value);
}

// Both counts are raised before the level ends, so the LevelSTATUS of this attempt already
// includes it. Starts in modes "Level", another one and "Level" again add 3 to the total count and
// 2 to the level count.
void ByteBrewSDKProvider::LevelStart(const std::string& mode, int level) {
    _mode = mode;
    _level = level;
    PrefsWrapper::SetTotalPlayCount(PrefsWrapper::GetTotalPlayCount() + 1);
    if (mode == "Level") PrefsWrapper::SetTotalLevelPlayCount(PrefsWrapper::GetTotalLevelPlayCount() + 1);
    GameAnalyticsSdk::Current().ProgressionEvent(ProgressionStatus::Started, mode, Decimal(level));
}

// A float holds whole scores exactly up to 16777216; larger ones may be rounded. The closing
// LevelStatus takes its level from the last LevelStart, not from `level`.
void ByteBrewSDKProvider::LevelComplete(const std::string& mode, const std::string& level, int score) {
    GameAnalyticsSdk::Current().ProgressionEvent(ProgressionStatus::Completed, mode, level, static_cast<float>(score));
    LevelStatus("win");
}

void ByteBrewSDKProvider::LevelFailed(const std::string& mode, const std::string& level, const std::string& reason) {
    GameAnalyticsSdk::Current().ProgressionEvent(ProgressionStatus::Failed, mode, level, reason);
    LevelStatus(reason);
}

// Reports the end of the old attempt only; the play counts rise when LevelStart is called for the
// new one.
void ByteBrewSDKProvider::LevelRetry(const std::string& mode, const std::string& level) {
    GameAnalyticsSdk::Current().CustomEvent("level_retry", TextParameters{{"mode", mode}, {"level", level}});
    LevelStatus("retry");
}

// Sends no LevelSTATUS, unlike win, failure and retry, so the attempt is not reported as ended.
void ByteBrewSDKProvider::LevelExpand(const std::string& mode, const std::string& level) {
    GameAnalyticsSdk::Current().CustomEvent("level_expand", TextParameters{{"mode", mode}, {"level", level}});
}

// A snapshot of the current state: Playtime is the running total in seconds, not the length of
// this attempt. Before the first LevelStart the level is 0 and no mode is known.
void ByteBrewSDKProvider::LevelStatus(const std::string& levelStatusEndReason) {
    GameAnalyticsSdk::Current().CustomEvent(
        "LevelSTATUS", TextParameters{
                           {"playerLevel", Decimal(_level)},
                           {"levelID", Decimal(_level)},
                           {"CurrencyBalanceNAME", ""},
                           {"Playtime", General(_playTime)},
                           {"levelDifficulty", ""},
                           {"levelType", _mode.value_or("")},
                           {"totalLevelsPlayed", Decimal(PrefsWrapper::GetTotalPlayCount())},
                           {"totalLevelsTypePlayed", Decimal(PrefsWrapper::GetTotalLevelPlayCount())},
                           {"endReason", levelStatusEndReason},
                       });
}

void ByteBrewSDKProvider::StarRating(const std::string& mode, const std::string& level, int starRating) {
    GameAnalyticsSdk::Current().CustomEvent(
        "star_rating", TextParameters{{"mode", mode}, {"level", level}, {"rating", Decimal(starRating)}});
}

void ByteBrewSDKProvider::AdReceiveReward(const std::string& logName) {
    GameAnalyticsSdk::Current().CustomEvent("ad_receive_reward", TextParameters{{"name", logName}});
}

// Amounts are sent as given here and in GiveCoins; the event name alone tells spending from
// earning.
void ByteBrewSDKProvider::UseCoins(int num, const std::string& reason) {
    GameAnalyticsSdk::Current().CustomEvent("use_coin", TextParameters{{"num", Decimal(num)}, {"reason", reason}});
}

void ByteBrewSDKProvider::GiveCoins(int num, const std::string& reason) {
    GameAnalyticsSdk::Current().CustomEvent("give_coin", TextParameters{{"num", Decimal(num)}, {"reason", reason}});
}

void ByteBrewSDKProvider::UseItem(const std::string& itemType, const std::string& mode, const std::string& level) {
    GameAnalyticsSdk::Current().CustomEvent("use_item",
                                            TextParameters{{"item_type", itemType}, {"mode", mode}, {"level", level}});
}

void ByteBrewSDKProvider::UseBooster(const std::string& boosterType, const std::string& mode,
                                     const std::string& level) {
    GameAnalyticsSdk::Current().CustomEvent(
        "use_booster", TextParameters{{"boosterType", boosterType}, {"mode", mode}, {"level", level}});
}

void ByteBrewSDKProvider::GiveRewards(const std::string& rewardType, int num, const std::string& reason) {
    GameAnalyticsSdk::Current().CustomEvent(
        "give_reward", TextParameters{{"reward_type", rewardType}, {"num", Decimal(num)}, {"reason", reason}});
}

void ByteBrewSDKProvider::ChangedProfileName() { GameAnalyticsSdk::Current().CustomEvent("changed_profile_name"); }

void ByteBrewSDKProvider::ChangedProfileIcon(int newIconId) {
    GameAnalyticsSdk::Current().CustomEvent("changed_profile_icon", TextParameters{{"icon", Decimal(newIconId)}});
}

void ByteBrewSDKProvider::ChangedProfileFrame(int newFrameId) {
    GameAnalyticsSdk::Current().CustomEvent("changed_profile_frame", TextParameters{{"frame", Decimal(newFrameId)}});
}

void ByteBrewSDKProvider::PurchasedShopProduct(const std::string& productName) {
    GameAnalyticsSdk::Current().CustomEvent("purchased_shop", productName);
}

void ByteBrewSDKProvider::GetDailyGift(int day) {
    GameAnalyticsSdk::Current().CustomEvent("daily_gift", static_cast<float>(day));
}

void ByteBrewSDKProvider::AdInterDisplay(const Services::AdMediation::AdInfo& adInfo) {
    AdDisplay(adInfo, AdKind::Interstitial);
}

void ByteBrewSDKProvider::AdRewardDisplay(const Services::AdMediation::AdInfo& adInfo) {
    AdDisplay(adInfo, AdKind::Reward);
}

// Sends two reports per ad: the service's own ad event, then the custom status event. Both replace
// an empty network or placement by "unknown", so the two can be matched.
void ByteBrewSDKProvider::AdDisplay(const Services::AdMediation::AdInfo& adInfo, AdKind adType) {
    GameAnalyticsSdk::Current().AdEvent(adType, OrUnknown(adInfo.NetworkName), adInfo.AdUnitIdentifier,
                                        OrUnknown(adInfo.Placement), adInfo.Revenue);
    AdImpressionStatus(adInfo, adType);
}

// Carries the level of the last LevelStart, even when the ad is shown between levels. Called
// directly, it skips the ad event of AdDisplay.
void ByteBrewSDKProvider::AdImpressionStatus(const Services::AdMediation::AdInfo& adInfo, AdKind adType) {
    GameAnalyticsSdk::Current().CustomEvent("adImpressionSTATUS",
                                            TextParameters{
                                                {"playerLevel", Decimal(_level)},
                                                {"LevelNumber", Decimal(_level)},
                                                {"CurrencyBalanceNAME", ""},
                                                {"Playtime", General(_playTime)},
                                                {"eCPM", ""},
                                                {"revenue", General(adInfo.Revenue)},
                                                {"network", OrUnknown(adInfo.NetworkName)},
                                                {"location", OrUnknown(adInfo.Placement)},
                                                {"adCount", ""},
                                                {"adTypeCount", ""},
                                                {"type", Services::GameAnalytics::AdKindName(adType)},
                                                {"Status", "Show"},
                                            });
}

}  // namespace QuillfenTeamKo7::Integration
