#pragma once

#include <cstdint>

#include "_Game/Scripts/Inventory/InventoryType.h"
#include "_Game/Scripts/JsonData/InventoryMasterData.h"

namespace Game::Data {

// One item id of the game and its type.
struct InventoryMasterData {
    int32_t Id = 0;
    InventoryType Type;

    InventoryMasterData() = default;
    explicit InventoryMasterData(const JsonData::InventoryMasterData& data);
};

}  // namespace Game::Data
