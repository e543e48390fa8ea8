#include "_Game/Scripts/PickingController.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Engine/Log.h"
#include "QuillfenTeamKo7/Scripts/Runtime/VibrationManager.h"

namespace Game {

using Engine::Ref;
using Engine::Task;
using Engine::Vector3;
using Status = Inventory::Status;

namespace {
void PlaySelectionHaptic() { QuillfenTeamKo7::VibrationManager::Haptic(QuillfenTeamKo7::HapticType::Selection); }
}  // namespace

PickingController::PickingController(Ref<Stock> stock) : _targets(std::make_shared<Targets>()) {
    _targets->Slots = std::move(stock);
}

void PickingController::SetPackingBox(Ref<Game::PackingBox> packingBox) { _targets->Box = std::move(packingBox); }

void PickingController::Pick(const Ref<Inventory>& inventory) {
    if (!inventory || inventory->IsMoving()) return;
    const Ref<Game::Stock>& stock = _targets->Slots;
    if (!stock) return;
    if (stock->IsAllReserved()) {
        // Every usable slot is taken or about to be: nothing is accepted until one frees up or the stock fills.
        Engine::Log::Info("Stock is all reserved.");
        return;
    }
    const Status status = inventory->CurrentStatus();
    const Ref<Game::PackingBox>& box = _targets->Box;
    if ((status == Status::ShelfFront || status == Status::Stock) && box) {
        if (auto [ok, position] = box->Reserve(*inventory); ok) {
            PlaySelectionHaptic();
            PackToBoxAsync(inventory, position).Forget();
            return;
        }
    }
    if (status == Status::ShelfFront) {
        if (auto [ok, position, slot] = stock->Reserve(); ok) {
            PlaySelectionHaptic();
            PutToStockAsync(inventory, position, slot).Forget();
            return;
        }
    }
    if (status == Status::Shelf) {
        PlaySelectionHaptic();
        inventory->PlayCancel();
    }
}

void PickingController::PackFromStockIfPossible(const Ref<Inventory>& inventory) {
    if (!inventory || inventory->CurrentStatus() != Status::Stock) return;
    const Ref<Game::PackingBox>& box = _targets->Box;
    if (!box) return;
    if (auto [ok, position] = box->Reserve(*inventory); ok) PackToBoxAsync(inventory, position).Forget();
}

Task<void> PickingController::PackToBoxAsync(Ref<Inventory> inventory, Vector3 packPosition) {
    return PackToBox(_targets, std::move(inventory), packPosition);
}

Task<void> PickingController::PutToStockAsync(Ref<Inventory> inventory, Vector3 stockPosition, int slot) {
    return PutToStock(_targets, std::move(inventory), stockPosition, slot);
}

// Out of the shelf or slot along z to the box's depth, across to just above the goal, then down into it.
Task<void> PickingController::PackToBox(std::shared_ptr<Targets> targets, Ref<Inventory> inventory, Vector3 t) {
    const Vector3 p0 = inventory->Transform().Position();
    std::vector<Vector3> path{p0, {p0.x, p0.y, t.z}, {t.x, t.y + 0.5f, t.z}, t};
    // The slot frees at departure, so the stock can take another item while this one flies.
    if (inventory->CurrentStatus() == Status::Stock && targets->Slots) targets->Slots->Pick(*inventory);
    co_await inventory->MovePath(std::move(path), MovingDuration, 1.0f);
    // The box that was booked is still the current one: it cannot complete before this flight lands.
    if (const Ref<Game::PackingBox>& box = targets->Box) {
        box->PlayIn();
        box->Pack(*inventory);
    }
    inventory->NotifyPack();
    inventory->Object().SetActive(false);
}

// Out of the shelf along z to the stock's depth, then across into the slot, shrinking to at most 0.25 wide.
Task<void> PickingController::PutToStock(std::shared_ptr<Targets> targets, Ref<Inventory> inventory, Vector3 s,
                                         int slot) {
    const Vector3 p0 = inventory->Transform().Position();
    std::vector<Vector3> path{p0, {p0.x, p0.y, s.z}, s};
    const float finishScale = std::min(0.25f / inventory->Width(), 1.0f);
    co_await inventory->MovePath(std::move(path), MovingDuration, finishScale);
    inventory->NotifyStock();
    if (targets->Slots) targets->Slots->Put(inventory, slot);
}

}  // namespace Game
