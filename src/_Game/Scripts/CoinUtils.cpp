/*
 * Reads and writes the saved coin balance. SaveCoin takes the new balance, not a change, and
 * derives from the difference whether coins were used or given.
 */
#include "_Game/Scripts/CoinUtils.h"

#include <algorithm>
#include <limits>

#include "_Game/Scripts/Analytics.h"
#include "_Game/Scripts/SaveData/CoinDataSaver.h"

namespace Game {

using SaveData::CoinDataSaver;

int32_t CoinUtils::GetCoin() { return CoinDataSaver::Instance().Data().Coin; }

void CoinUtils::SaveCoin(int32_t num, const std::string& reason) {
    auto& saver = CoinDataSaver::Instance();
    const int32_t old = saver.Data().Coin;
    // An unchanged balance is neither saved nor reported.
    if (num == old) return;
    saver.Data().Coin = num;
    saver.Save();
    // The difference of two balances can be wider than a balance: it is worked out wide and reported clamped.
    const int64_t change = static_cast<int64_t>(num) - static_cast<int64_t>(old);
    // Going from -2000000000 to 2000000000 is a change of 4000000000, reported as 2147483647.
    const auto amount =
        static_cast<int32_t>(std::min<int64_t>(change < 0 ? -change : change, std::numeric_limits<int32_t>::max()));
    if (change < 0)
        Analytics::UseCoin(amount, reason);
    else
        Analytics::GiveCoin(amount, reason);
}

int32_t CoinUtils::ClampedSum(int32_t balance, int64_t amount) {
    // Adding in 64 bits lets the clamp see the true sum: 2147483600 plus 100 gives 2147483647
    // instead of overflowing.
    const int64_t sum = static_cast<int64_t>(balance) + amount;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace Game
