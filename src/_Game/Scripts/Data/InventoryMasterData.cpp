/*
 * Turns one parsed master row into an id and type pair.
 */
#include "_Game/Scripts/Data/InventoryMasterData.h"

namespace Game::Data {

InventoryMasterData::InventoryMasterData(const JsonData::InventoryMasterData& data) : Id(data.Id), Type(data.Type) {}

}  // namespace Game::Data
