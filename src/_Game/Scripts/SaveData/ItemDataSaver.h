#pragma once

#include "_Game/Scripts/SaveData/ItemData.h"
#include "_Game/Scripts/SaveData/SaverBase.h"

namespace Game::SaveData {

// The saver of the item and booster counts.
class ItemDataSaver : public SaverBase<ItemDataSaver, ItemData> {
    friend class SaverBase<ItemDataSaver, ItemData>;
    ItemDataSaver();
};

}  // namespace Game::SaveData
