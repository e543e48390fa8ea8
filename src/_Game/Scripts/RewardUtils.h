#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "_Game/Scripts/RewardItem.h"

namespace Game {

// A reward whose amount is 0 or less.
class RewardAmountError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Hands out rewards: coins and hints can be granted; every grant is saved and reported.
class RewardUtils {
public:
    static void GiveReward(const RewardItem& rewardItem, const std::string& reason);
    // In list order; a failing item stops the walk and the ones before it stay granted.
    static void GiveAndSaveRewards(const std::vector<RewardItem>& rewardItems, const std::string& reason);
};

}  // namespace Game
