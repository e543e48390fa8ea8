/*
 * Grants rewards by changing the matching balance and then reports each grant to Analytics. A list
 * is handled as one GiveReward call per entry, so coins are saved once per coin entry.
 */
#include "_Game/Scripts/RewardUtils.h"

#include <fmt/format.h>

#include "Engine/ArgumentOutOfRangeException.h"
#include "_Game/Scripts/Analytics.h"
#include "_Game/Scripts/CoinUtils.h"
#include "_Game/Scripts/ItemUtils.h"
#include "_Game/Scripts/SaveData/CoinDataSaver.h"

namespace Game {

void RewardUtils::GiveReward(const RewardItem& rewardItem, const std::string& reason) {
    const Game::RewardType type = rewardItem.RewardType();
    // Checked before the switch, so a zero or negative amount throws with no balance changed and
    // nothing reported.
    if (rewardItem.Amount <= 0)
        throw RewardAmountError(fmt::format("Reward amount is 0 or less. type={0}", RewardTypeName(type)));
    switch (type) {
        case RewardType::Hint:
            ItemUtils::GiveItem(ItemType::Hint, rewardItem.Amount);
            break;
        case RewardType::Coin: {
            auto& saver = SaveData::CoinDataSaver::Instance();
            saver.Data().Coin = CoinUtils::ClampedSum(saver.Data().Coin, rewardItem.Amount);
            saver.Save();
            break;
        }
        default:
            // Throwing here skips the Analytics call below, so a kind that was not granted is
            // never reported.
            throw Engine::ArgumentOutOfRangeException("");
    }
    Analytics::GiveRewards(type, rewardItem.Amount, reason);
}

void RewardUtils::GiveAndSaveRewards(const std::vector<RewardItem>& rewardItems, const std::string& reason) {
    for (const auto& item : rewardItems) GiveReward(item, reason);
}

}  // namespace Game
