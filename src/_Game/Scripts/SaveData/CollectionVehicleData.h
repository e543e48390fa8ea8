#pragma once

#include <cstdint>
#include <string>

namespace Game::SaveData {

// One collected kind in the collection book.
struct CollectionVehicleData {
    std::string Type;  // an item type name; empty: none
    int32_t Count = 0;
    int32_t PrevCount = 0;
    bool IsCompleted = false;

    template <class V>
    void VisitFields(V& v) {
        v("Type", Type);
        v("Count", Count);
        v("PrevCount", PrevCount);
        v("IsCompleted", IsCompleted);
    }

    bool operator==(const CollectionVehicleData&) const = default;
};

}  // namespace Game::SaveData
