#pragma once

#include <cstdint>

#include "_Game/Scripts/RewardType.h"

namespace Game {

// One reward to hand out: so many of one kind.
class RewardItem {
public:
    RewardItem(Game::RewardType rewardType, int32_t amount) : Amount(amount), _rewardType(rewardType) {}

    int32_t Amount;
    Game::RewardType RewardType() const { return _rewardType; }

private:
    Game::RewardType _rewardType;
};

}  // namespace Game
