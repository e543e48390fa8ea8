/*
 * Keeps collected kinds in a list, with a lazily built table from kind to list position for
 * lookups. AddVehicleData extends both together so they stay in step.
 */
#include "_Game/Scripts/SaveData/CollectionData.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Game::SaveData {

const std::unordered_map<InventoryType, std::size_t>& CollectionData::VehicleTable() {
    if (!_vehicleTable) {
        std::unordered_map<InventoryType, std::size_t> table;
        for (std::size_t i = 0; i < _vehicleList.size(); ++i) {
            if (!table.emplace(InventoryType(_vehicleList[i].Type), i).second) {
                throw std::runtime_error(fmt::format("The collection lists the kind {0} twice.", _vehicleList[i].Type));
            }
        }
        // Stored only once complete: a duplicate kind throws above, leaves the table unset, and
        // makes the next call throw again.
        _vehicleTable = std::move(table);
    }
    return *_vehicleTable;
}

void CollectionData::AddVehicleData(const CollectionVehicleData& data) {
    // Builds the table if needed; the lines below dereference the optional directly.
    VehicleTable();
    const InventoryType type(data.Type);
    if (_vehicleTable->contains(type)) return;
    _vehicleList.push_back(data);
    // Positions stay right when the list reallocates, where pointers would not.
    _vehicleTable->emplace(type, _vehicleList.size() - 1);
}

CollectionVehicleData* CollectionData::GetVehicleData(const InventoryType& type) {
    const auto& table = VehicleTable();
    const auto found = table.find(type);
    return found == table.end() ? nullptr : &_vehicleList[found->second];
}

std::vector<CollectionVehicleData> CollectionData::GetExistingAllVehicleData() {
    // Called for its check alone: a list with a duplicate kind throws instead of being copied.
    VehicleTable();
    return _vehicleList;
}

bool CollectionData::IsCompleteGroup(int32_t packLevel) const {
    return std::find(_completeGroupList.begin(), _completeGroupList.end(), packLevel) != _completeGroupList.end();
}

void CollectionData::SetCompleteGroup(int32_t packLevel) {
    if (!IsCompleteGroup(packLevel)) _completeGroupList.push_back(packLevel);
}

}  // namespace Game::SaveData
