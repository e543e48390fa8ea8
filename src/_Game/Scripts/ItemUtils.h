#pragma once

#include <cstdint>

#include "_Game/Scripts/ItemType.h"

namespace Game {

// The hint item: its count in the saved item record, its price and the level it unlocks at. Every operation but
// GetCoinPrice takes only ItemType::Hint and refuses any other type (ArgumentOutOfRangeException naming
// "itemType").
class ItemUtils {
public:
    static int32_t GetRequiredCoinNum(ItemType itemType);
    static int32_t GetItemNum(ItemType itemType);
    // Uses one: lowers the count, saves it and (when asked) reports it. With none left the use is refused with
    // a warning and nothing changes; the answer says whether one was used.
    static bool UseItem(ItemType itemType, bool bAnalytics);
    // Adds `num` (above 0, else ArgumentOutOfRangeException naming "num") and saves.
    static void GiveItem(ItemType itemType, int32_t num);
    static bool IsUnlocked(ItemType itemType, int32_t playerLevel);
    static int32_t GetUnlockLevel(ItemType itemType);
    static int32_t GetCoinPrice(ItemType itemType);
};

}  // namespace Game
