#pragma once

#include <cstdint>
#include <string>

#include "_Game/Scripts/Data/Goals.h"
#include "_Game/Scripts/Data/InventoryIds.h"
#include "_Game/Scripts/JsonData/Level.h"

namespace Game::Data {

// A level as the game plays it: the shelf seed, the alignment name, the boxes and the shelf's item ids.
struct Level {
    int32_t Seed = 0;
    std::string Alignment;
    Data::Goals Goals;
    Data::InventoryIds InventoryIds;

    Level() = default;
    explicit Level(const JsonData::Level& level);
};

}  // namespace Game::Data
