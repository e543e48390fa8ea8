/*
 * Turns game events into calls on two providers, ByteBrew through GA and Firebase through MA.
 * Level start, complete, failed, expand, retry and exit go to both, ByteBrew first; star ratings,
 * coins, items, rewards, purchases, gifts and ads go to ByteBrew alone. Small helpers turn modes,
 * levels and enum names into the text the providers take. The only state is the static level and
 * mode, which UseItem reads.
 */
#include "_Game/Scripts/Analytics.h"

#include <cctype>
#include <cmath>

#include "QuillfenTeamKo7/Scripts/Runtime/Integration/AnalyticsGameEvent.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/SDKProvider.h"

namespace Game {
namespace {

using QuillfenTeamKo7::Integration::AnalyticsGameEvent;
using QuillfenTeamKo7::Integration::ByteBrewSDKProvider;
using QuillfenTeamKo7::Integration::FirebaseSDKProvider;
using QuillfenTeamKo7::Integration::SDKProvider;

ByteBrewSDKProvider& GA() { return SDKProvider::Instance().ByteBrew(); }
FirebaseSDKProvider& MA() { return SDKProvider::Instance().Firebase(); }

std::string ModeText(GameMode mode) { return std::string(GameModeName(mode)); }
std::string LevelText(int level) { return std::to_string(level); }

// Every level event of the mobile analytics starts with the mode and the level.
AnalyticsGameEvent::Params LevelParams(GameMode mode, int level) {
    // Callers append their own parameters after these two, so mode and level stay in front.
    return {{"mode", ModeText(mode)}, {"level", LevelText(level)}};
}

const char* ShopProductName(Analytics::ShopRVsProduct product) {
    switch (product) {
        case Analytics::ShopRVsProduct::Coin100:
            return "Coin100";
        case Analytics::ShopRVsProduct::ItemBundle:
            return "ItemBundle";
        case Analytics::ShopRVsProduct::Ticket3:
            return "Ticket3";
    }
    // Reached only by a value outside the enum, such as a cast number; the product is then
    // reported with an empty name.
    return "";
}

}  // namespace

void Analytics::Reset() {
    Level = 0;
    GameMode = Game::GameMode::Level;
}

// The widening to double is exact, so it does not shift a half: 13.5 gives 14 and 12.6 gives 13.
int Analytics::ScoreOf(float playTime) {
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<int>(std::nearbyint(static_cast<double>(playTime)));
}

std::string Analytics::LowerCase(std::string_view name) {
    std::string text(name);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can become.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void Analytics::LevelStart(Game::GameMode mode, int level) {
    // ByteBrew takes the level as a number here, but as text in the other level calls.
    GA().LevelStart(ModeText(mode), level);
    MA().LogEvent(AnalyticsGameEvent("level_start", LevelParams(mode, level)));
}

void Analytics::LevelComplete(Game::GameMode mode, int level, int starRating, float playTime) {
    // Worked out once so that both providers get the same number: a play time of 61.7 seconds is
    // sent as 62 to each.
    const int score = ScoreOf(playTime);
    GA().LevelComplete(ModeText(mode), LevelText(level), score);
    auto params = LevelParams(mode, level);
    // The star rating goes to Firebase only; ByteBrew gets it through the separate StarRating
    // call.
    params.emplace_back("star_rating", int32_t{starRating});
    params.emplace_back("time", int32_t{score});
    MA().LogEvent(AnalyticsGameEvent("level_complete", std::move(params)));
}

void Analytics::LevelFailed(Game::GameMode mode, int level, const std::string& reason) {
    GA().LevelFailed(ModeText(mode), LevelText(level), reason);
    auto params = LevelParams(mode, level);
    params.emplace_back("reason", reason);
    MA().LogEvent(AnalyticsGameEvent("level_failed", std::move(params)));
}

void Analytics::LevelExpand(Game::GameMode mode, int level) {
    GA().LevelExpand(ModeText(mode), LevelText(level));
    MA().LogEvent(AnalyticsGameEvent("level_expand", LevelParams(mode, level)));
}

void Analytics::LevelRetry(Game::GameMode mode, int level) {
    GA().LevelRetry(ModeText(mode), LevelText(level));
    MA().LogEvent(AnalyticsGameEvent("level_retry", LevelParams(mode, level)));
}

void Analytics::LevelExit(Game::GameMode mode, int level) {
    // The game analytics hears of a leave as a retry.
    GA().LevelRetry(ModeText(mode), LevelText(level));
    // Firebase can still tell a leave from a retry, since the event has its own name.
    MA().LogEvent(AnalyticsGameEvent("level_exit", LevelParams(mode, level)));
}

void Analytics::StarRating(Game::GameMode mode, int level, int starRating) {
    // There is no Firebase event here, because level_complete already carries the rating there.
    GA().StarRating(ModeText(mode), LevelText(level), starRating);
}

void Analytics::UseCoin(int num, const std::string& reason) { GA().UseCoins(num, reason); }
void Analytics::GiveCoin(int num, const std::string& reason) { GA().GiveCoins(num, reason); }

void Analytics::UseItem(ItemType itemType) {
    // The mode and level come from the two statics and not from arguments, so the report shows
    // whatever they hold at the time of the call. Inside this class GameMode names the static,
    // which is why the type is written Game::GameMode elsewhere.
    GA().UseItem(LowerCase(ItemTypeName(itemType)), ModeText(GameMode), LevelText(Level));
}

void Analytics::GiveRewards(RewardType rewardType, int num, const std::string& reason) {
    // Enum names are sent in lower case, as for items and shop products, so renaming a member
    // changes the name reported.
    GA().GiveRewards(LowerCase(RewardTypeName(rewardType)), num, reason);
}

void Analytics::PurchasedShopRvsProduct(ShopRVsProduct product) {
    // Coin100 is sent as "coin100", for example.
    GA().PurchasedShopProduct(LowerCase(ShopProductName(product)));
}

void Analytics::GetDailyGift(int day) { GA().GetDailyGift(day); }
void Analytics::AdReceiveReward(const std::string& logName) { GA().AdReceiveReward(logName); }
void Analytics::AdInterDisplay(const Services::AdMediation::AdInfo& adInfo) { GA().AdInterDisplay(adInfo); }
void Analytics::AdRewardDisplay(const Services::AdMediation::AdInfo& adInfo) { GA().AdRewardDisplay(adInfo); }

}  // namespace Game
