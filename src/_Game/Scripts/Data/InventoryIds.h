#pragma once

#include <cstdint>
#include <vector>

namespace Game::Data {

// The item ids of a level's shelf, in shelf order.
struct InventoryIds {
    std::vector<int32_t> Ids;

    InventoryIds() = default;
    explicit InventoryIds(const std::vector<int32_t>& ids);
};

}  // namespace Game::Data
