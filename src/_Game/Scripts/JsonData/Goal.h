#pragma once

#include <cstdint>
#include <vector>

namespace Game::JsonData {

// One packing box of a level file: the item ids it wants, one goal per id.
struct Goal {
    std::vector<int32_t> Ids;

    template <class V>
    void VisitFields(V& v) {
        v("Ids", Ids);
    }
};

}  // namespace Game::JsonData
