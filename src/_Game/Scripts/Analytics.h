#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Services/AdMediation/AdTypes.h"
#include "_Game/Scripts/Data/GameMode.h"
#include "_Game/Scripts/ItemType.h"
#include "_Game/Scripts/RewardType.h"

namespace Game {

// The game's one way into analytics: each method turns one happening into a call on the game-analytics provider
// and then, for the level events, an event of the mobile analytics, both reached through the service hub afresh
// on every call.
class Analytics {
public:
    // The rewarded-video shop's products.
    enum class ShopRVsProduct : int32_t {
        Coin100 = 0,
        ItemBundle = 1,
        Ticket3 = 2,
    };

    // Read only by UseItem; nothing in the game sets them (zeroed before the first scene).
    static inline int32_t Level = 0;
    static inline Game::GameMode GameMode = Game::GameMode::Level;

    static void LevelStart(Game::GameMode mode, int level);
    // The play time in seconds is rounded to the nearest whole number, halves to the even one, as the score.
    static void LevelComplete(Game::GameMode mode, int level, int starRating, float playTime);
    static void LevelFailed(Game::GameMode mode, int level, const std::string& reason);
    static void LevelExpand(Game::GameMode mode, int level);
    static void LevelRetry(Game::GameMode mode, int level);
    static void LevelExit(Game::GameMode mode, int level);
    static void StarRating(Game::GameMode mode, int level, int starRating);

    static void UseCoin(int num, const std::string& reason);
    static void GiveCoin(int num, const std::string& reason);
    static void UseItem(ItemType itemType);
    static void GiveRewards(RewardType rewardType, int num, const std::string& reason);
    static void PurchasedShopRvsProduct(ShopRVsProduct product);
    static void GetDailyGift(int day);

    static void AdReceiveReward(const std::string& logName);
    static void AdInterDisplay(const Services::AdMediation::AdInfo& adInfo);
    static void AdRewardDisplay(const Services::AdMediation::AdInfo& adInfo);

    // The two statics back to level 0 and mode Level (before the first scene).
    static void Reset();

    // The score of a win: the play time to the nearest whole number, halves to the even one (12.5 gives 12).
    static int ScoreOf(float playTime);
    // A member name in lower case ("UnlimitedBoosterWrecker" gives "unlimitedboosterwrecker").
    static std::string LowerCase(std::string_view name);
};

}  // namespace Game
