#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "_Game/Scripts/JsonData/Goal.h"

namespace Game::JsonData {

// A level file as written: the shelf seed, the shelf alignment's name, the shelf's item ids and the boxes.
struct Level {
    int32_t Seed = 0;
    std::string Alignment;
    std::vector<int32_t> InventoryIds;
    std::vector<Goal> Goals;

    template <class V>
    void VisitFields(V& v) {
        v("Seed", Seed);
        v("Alignment", Alignment);
        v("InventoryIds", InventoryIds);
        v("Goals", Goals);
    }
};

}  // namespace Game::JsonData
