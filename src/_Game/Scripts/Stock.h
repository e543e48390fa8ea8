#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneObject.h"
#include "_Game/Scripts/Data/Global.h"

namespace Game {

class Inventory;

// The row of parking slots for items no box wants yet: seven in all, five usable until the one-time expansion by
// two. A slot is booked when a flight towards it starts, holds the item once it lands, and is freed when the item
// leaves for a box.
class Stock : public Engine::SceneComponent {
public:
    static constexpr int SlotCount = Global::Stock::MaxNum;

    // Where a booked flight goes: the slot's anchor and its index.
    struct ReserveResult {
        bool Ok = false;
        Engine::Vector3 Position{0, 0, 0};
        int Index = -1;
    };

    // Empties and unbooks every slot, hides the extra slots and makes five usable.
    void Setup();
    // Shows the two extra slots and makes them usable; throws "Can not expand" when they already are.
    void Expand();
    // Books the lowest usable slot that is neither booked nor occupied.
    ReserveResult Reserve();
    // A flight has landed in the slot booked for it; the slot stays booked.
    void Put(const Engine::Ref<Inventory>& inventory, int slot);
    // The slot holding the item becomes empty and unbooked.
    void Pick(const Inventory& inventory);
    // The occupied slots reach the usable count.
    bool IsFull() const;
    // The booked slots reach the usable count: no tap can be taken.
    bool IsAllReserved() const;

    const std::array<Engine::Ref<Inventory>, SlotCount>& Inventories() const { return _inventories; }
    int MaxStockNum() const { return _maxStockNum; }
    bool IsReserved(int slot) const { return _reserved.at(static_cast<size_t>(slot)); }
    const std::vector<Engine::Ref<Engine::SceneObject>>& Positions() const { return _positions; }
    const std::vector<Engine::Ref<Engine::SceneObject>>& Expands() const { return _expands; }

    void VisitFields(Engine::FieldVisitor& v) override;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> _positions;
    std::vector<Engine::Ref<Engine::SceneObject>> _expands;
    std::array<Engine::Ref<Inventory>, SlotCount> _inventories;
    int _maxStockNum = Global::Stock::DefaultNum;
    std::array<bool, SlotCount> _reserved{};
};

}  // namespace Game
