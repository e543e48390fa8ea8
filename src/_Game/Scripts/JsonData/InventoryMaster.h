#pragma once

#include <vector>

#include "_Game/Scripts/JsonData/InventoryMasterData.h"

namespace Game::JsonData {

// The item master file as written: every item id of the game with its type name, in file order.
struct InventoryMaster {
    std::vector<InventoryMasterData> Inventories;

    template <class V>
    void VisitFields(V& v) {
        v("Inventories", Inventories);
    }
};

}  // namespace Game::JsonData
