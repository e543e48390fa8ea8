#pragma once

#include "_Game/Scripts/Inventory/InventoryType.h"
#include "_Game/Scripts/SaveData/CollectionVehicleData.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Game::SaveData {

// The collection book: collected kinds in the order added and the groups completed. Nothing in this build fills it,
// but it is saved with the others.
class CollectionData {
public:
    static constexpr std::string_view SaveKey = "CollectionData";

    // Kind to position in the list, built on first use. Two entries of one kind make it fail (std::runtime_error).
    const std::unordered_map<InventoryType, std::size_t>& VehicleTable();

    // Appends `data` unless its kind is already collected.
    void AddVehicleData(const CollectionVehicleData& data);
    // The entry of that kind, or null; the pointer holds until the next AddVehicleData.
    CollectionVehicleData* GetVehicleData(const InventoryType& type);
    // A copy of every entry, in the order added.
    std::vector<CollectionVehicleData> GetExistingAllVehicleData();

    bool IsCompleteGroup(int32_t packLevel) const;
    void SetCompleteGroup(int32_t packLevel);

    template <class V>
    void VisitFields(V& v) {
        v("_vehicleList", _vehicleList);
        v("_completeGroupList", _completeGroupList);
    }

private:
    std::vector<CollectionVehicleData> _vehicleList;
    std::vector<int32_t> _completeGroupList;
    std::optional<std::unordered_map<InventoryType, std::size_t>> _vehicleTable;  // never saved
};

}  // namespace Game::SaveData
