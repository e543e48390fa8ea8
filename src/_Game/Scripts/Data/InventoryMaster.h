#pragma once

#include <vector>

#include "_Game/Scripts/Data/InventoryMasterData.h"
#include "_Game/Scripts/JsonData/InventoryMaster.h"

namespace Game::Data {

// The item master file as the game reads it: every item id with its type, in file order.
struct InventoryMaster {
    std::vector<InventoryMasterData> Inventories;

    InventoryMaster() = default;
    explicit InventoryMaster(const JsonData::InventoryMaster& master);
};

}  // namespace Game::Data
