/*
 * Guards the saved hint count behind a type check and writes the record out after each change.
 * Using and giving hints both alter the shared record in memory first, then save it, while prices
 * and the unlock level are read from Global.
 */
#include "_Game/Scripts/ItemUtils.h"

#include <string>

#include "Engine/ArgumentOutOfRangeException.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Logging.h"
#include "_Game/Scripts/Analytics.h"
#include "_Game/Scripts/CoinUtils.h"
#include "_Game/Scripts/Data/Global.h"
#include "_Game/Scripts/SaveData/ItemDataSaver.h"

namespace Game {
namespace {

// A number cast to ItemType that matches no member is refused too, with an empty name in the
// exception.
void RequireHint(ItemType itemType) {
    if (itemType != ItemType::Hint)
        throw Engine::ArgumentOutOfRangeException("itemType", std::string(ItemTypeName(itemType)));
}

}  // namespace

int32_t ItemUtils::GetRequiredCoinNum(ItemType itemType) {
    RequireHint(itemType);
    return Global::Item::RequiredCoinHint;
}

int32_t ItemUtils::GetItemNum(ItemType itemType) {
    RequireHint(itemType);
    return SaveData::ItemDataSaver::Instance().Data().ItemHintNum;
}

bool ItemUtils::UseItem(ItemType itemType, bool bAnalytics) {
    RequireHint(itemType);
    auto& saver = SaveData::ItemDataSaver::Instance();
    // A negative count in the record is refused like zero, so it is not lowered further.
    if (saver.Data().ItemHintNum <= 0) {
        QuillfenTeamKo7::Logging::Warning("No hint left to use; the hint count stays at " +
                                          std::to_string(saver.Data().ItemHintNum));
        return false;
    }
    saver.Data().ItemHintNum -= 1;
    saver.Save();
    // Reached only once the lowered count has been passed to Save; a refused use is not reported.
    if (bAnalytics) Analytics::UseItem(ItemType::Hint);
    return true;
}

void ItemUtils::GiveItem(ItemType itemType, int32_t num) {
    // Checked before the type, so None with 0 fails naming "num", not "itemType".
    if (num <= 0) throw Engine::ArgumentOutOfRangeException("num", std::to_string(num));
    RequireHint(itemType);
    auto& saver = SaveData::ItemDataSaver::Instance();
    saver.Data().ItemHintNum = CoinUtils::ClampedSum(saver.Data().ItemHintNum, num);
    saver.Save();
}

// The unlock level itself counts: if it were 5, player level 5 would pass and 4 would not.
bool ItemUtils::IsUnlocked(ItemType itemType, int32_t playerLevel) { return playerLevel >= GetUnlockLevel(itemType); }

int32_t ItemUtils::GetUnlockLevel(ItemType itemType) {
    RequireHint(itemType);
    return Global::Item::UnlockLevelHint;
}

// The type is ignored, so None gets the same price as Hint.
int32_t ItemUtils::GetCoinPrice(ItemType itemType) {
    (void)itemType;
    return Global::Item::Price;
}

}  // namespace Game
