/*
 * Numbers the kinds of reward and maps each one to its text name. RewardUtils switches on these
 * values when granting, and puts the name in the error for a bad amount.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace Game {

// What a reward hands out.
enum class RewardType : int32_t {
    Coin = 0,
    Hint = 1,
    Return = 2,
    Shuffle = 3,
    Speedup = 4,
    Ticket = 5,
    UnlimitedLife = 6,
    UnlimitedBoosterWrecker = 7,
    UnlimitedBoosterTimer = 8,
    BoosterWrecker = 9,
    BoosterTimer = 10,
    DoubleBonusEventVehicle = 11,
};

// The view points at a string literal, so it stays valid for the whole run. A value outside the
// list, such as RewardType(12), matches no case and gives an empty view; a new kind needs its own
// case here.
constexpr std::string_view RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::Coin:
            return "Coin";
        case RewardType::Hint:
            return "Hint";
        case RewardType::Return:
            return "Return";
        case RewardType::Shuffle:
            return "Shuffle";
        case RewardType::Speedup:
            return "Speedup";
        case RewardType::Ticket:
            return "Ticket";
        case RewardType::UnlimitedLife:
            return "UnlimitedLife";
        case RewardType::UnlimitedBoosterWrecker:
            return "UnlimitedBoosterWrecker";
        case RewardType::UnlimitedBoosterTimer:
            return "UnlimitedBoosterTimer";
        case RewardType::BoosterWrecker:
            return "BoosterWrecker";
        case RewardType::BoosterTimer:
            return "BoosterTimer";
        case RewardType::DoubleBonusEventVehicle:
            return "DoubleBonusEventVehicle";
    }
    return "";
}

}  // namespace Game
