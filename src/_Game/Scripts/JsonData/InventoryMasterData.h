#pragma once

#include <cstdint>
#include <string>

namespace Game::JsonData {

// One row of the item master file: an item id and the name of its type.
struct InventoryMasterData {
    int32_t Id = 0;
    std::string Type;

    template <class V>
    void VisitFields(V& v) {
        v("Id", Id);
        v("Type", Type);
    }
};

}  // namespace Game::JsonData
