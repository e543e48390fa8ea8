#pragma once

#include <cstdint>
#include <string>

namespace Game {

// The player's coin balance, kept in the saved coin record.
class CoinUtils {
public:
    static int32_t GetCoin();
    // Sets the balance to `num` (not a difference), saves it and reports what was spent or given; the same
    // balance again changes nothing and reports nothing.
    static void SaveCoin(int32_t num, const std::string& reason);
    // `balance` plus `amount`, held within what a balance can hold rather than wrapping round.
    static int32_t ClampedSum(int32_t balance, int64_t amount);
};

}  // namespace Game
