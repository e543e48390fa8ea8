#pragma once

#include <cstdint>
#include <vector>

#include "_Game/Scripts/JsonData/Goal.h"

namespace Game::Data {

// A level's packing boxes in conveyor order, each the list of item ids it wants; one inner list per box.
struct Goals {
    std::vector<std::vector<int32_t>> Ids;

    Goals() = default;
    explicit Goals(const std::vector<JsonData::Goal>& goals);
};

}  // namespace Game::Data
