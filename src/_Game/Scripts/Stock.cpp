/*
 * Tracks a booking flag and an item for each slot. Reserve sets the flag and returns an anchor
 * position with the slot's index, Put stores the item under that index, and Pick clears both.
 */
#include "_Game/Scripts/Stock.h"

#include <stdexcept>

#include "Engine/Fields.h"
#include "_Game/Scripts/Inventory/Inventory.h"

namespace Game {

namespace {}

void Stock::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_positions", _positions);
    v.Field("_expands", _expands);
}

void Stock::Setup() {
    for (size_t i = 0; i < SlotCount; ++i) {
        _inventories[i].Reset();
        _reserved[i] = false;
    }
    for (const Engine::Ref<Engine::SceneObject>& expand : _expands)
        if (expand) expand->SetActive(false);
    _maxStockNum = Global::Stock::DefaultNum;
}

void Stock::Expand() {
    if (_maxStockNum >= Global::Stock::MaxNum) throw std::runtime_error("Can not expand");
    for (size_t i = 0; i < 2 && i < _expands.size(); ++i)
        if (_expands[i]) _expands[i]->SetActive(true);
    _maxStockNum += 2;
}

Stock::ReserveResult Stock::Reserve() {
    for (int i = 0; i < SlotCount; ++i) {
        const size_t slot = static_cast<size_t>(i);
        // With five usable slots, indices 5 and 6 are skipped until Expand raises the limit to
        // seven.
        if (_reserved[slot] || i >= _maxStockNum || _inventories[slot]) continue;
        const Engine::Ref<Engine::SceneObject>& anchor = _positions.at(slot);
        // Checked before the flag is set, so a throw leaves the slot unbooked.
        if (!anchor) throw std::runtime_error("A stock slot has no anchor");
        _reserved[slot] = true;
        return {true, anchor->Position(), i};
    }
    return {};
}

void Stock::Put(const Engine::Ref<Inventory>& inventory, int slot) {
    _inventories.at(static_cast<size_t>(slot)) = inventory;
}

void Stock::Pick(const Inventory& inventory) {
    for (size_t i = 0; i < SlotCount; ++i) {
        // Matched by object identity; an item that no slot holds changes nothing.
        if (_inventories[i].Get() == &inventory) {
            _inventories[i].Reset();
            _reserved[i] = false;
            return;
        }
    }
}

bool Stock::IsFull() const {
    int occupied = 0;
    for (const Engine::Ref<Inventory>& inventory : _inventories)
        if (inventory) ++occupied;
    return occupied >= _maxStockNum;
}

// Bookings include flights still under way, so this can hold before IsFull does: with five usable
// slots, five booked and three landed give true here and false there.
bool Stock::IsAllReserved() const {
    int booked = 0;
    for (bool reserved : _reserved)
        if (reserved) ++booked;
    return booked >= _maxStockNum;
}

}  // namespace Game
