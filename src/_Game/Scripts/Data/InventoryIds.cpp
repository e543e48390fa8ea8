/*
 * Copies the ids as given, with order and duplicates kept.
 */
#include "_Game/Scripts/Data/InventoryIds.h"

namespace Game::Data {

InventoryIds::InventoryIds(const std::vector<int32_t>& ids) : Ids(ids) {}

}  // namespace Game::Data
