/*
 * Converts the parsed rows one by one, neither sorting them nor merging repeated ids.
 */
#include "_Game/Scripts/Data/InventoryMaster.h"

namespace Game::Data {

InventoryMaster::InventoryMaster(const JsonData::InventoryMaster& master) {
    Inventories.reserve(master.Inventories.size());
    for (const JsonData::InventoryMasterData& row : master.Inventories) Inventories.emplace_back(row);
}

}  // namespace Game::Data
