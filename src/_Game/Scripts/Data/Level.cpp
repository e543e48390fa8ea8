/*
 * Converts a parsed level, leaving its lists to the Goals and InventoryIds constructors.
 */
#include "_Game/Scripts/Data/Level.h"

namespace Game::Data {

Level::Level(const JsonData::Level& level)
    : Seed(level.Seed), Alignment(level.Alignment), Goals(level.Goals), InventoryIds(level.InventoryIds) {}

}  // namespace Game::Data
