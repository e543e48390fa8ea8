#pragma once

#include <vector>

#include "Engine/Animation/StateAnimator.h"
#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "_Game/Scripts/Inventory/InventorySensor.h"
#include "_Game/Scripts/Inventory/InventoryType.h"
#include "_Game/Scripts/Inventory/InventoryWidth.h"

namespace Game {

class InventoryModel;

// One product on the board. It stands on the shelf dimmed while another item is in front of it, slides forward
// as the row before it empties, turns lit and tappable at the front, and flies into a box or a stock slot.
class Inventory : public Engine::SceneComponent {
public:
    enum class Status : int32_t {
        Shelf = 0,       // another item stands in front of it: cannot be taken
        ShelfFront = 1,  // nothing in front: can be taken
        Stock = 2,       // parked in a stock slot
        Pack = 3,        // packed into a box
    };

    static constexpr float MoveForwardDuration = 0.3f;  // seconds of one slide towards the front

    Inventory();

    // 0.2, 0.3, 0.4 or 0.6 world units.
    float Width() const { return static_cast<float>(static_cast<int32_t>(_inventoryWidth)) / 100.0f; }
    const Game::InventoryType& InventoryType() const { return _inventoryType; }
    Game::InventoryWidth InventoryWidth() const { return _inventoryWidth; }
    Status CurrentStatus() const { return _currentStatus; }
    bool IsMoving() const { return _isMoving; }
    // The first model and animator on the item or its children, looked up on first use.
    Engine::Ref<InventoryModel> Model();
    Engine::Ref<Engine::StateAnimator> Animator();
    const InventorySensor& Sensor() const { return _sensor; }

    // Gives the item its kind and starts its shelf loop; a second call throws "Already inventory setup.".
    void Setup(const Game::InventoryType& inventoryType);
    // Once per physics step (the shelf calls it after physics has been simulated): probes while on the shelf.
    void MyFixedUpdate(float dt);
    // Flies the item through `path` (its current position first) while it scales to `finishScale`. Ends
    // cancelled, with IsMoving still true, when the item is destroyed on the way.
    Engine::Task<void> MovePath(std::vector<Engine::Vector3> path, float duration, float finishScale);
    // The short refusal shake of an item that cannot be taken yet.
    void PlayCancel();
    // Arrival of a flight: into a stock slot, or into a box.
    void NotifyStock();
    void NotifyPack();

    void VisitFields(Engine::FieldVisitor& v) override;

private:
    Engine::Task<void> MainLoop(Engine::CancellationToken token);

    Game::InventoryWidth _inventoryWidth = Game::InventoryWidth::W20;
    Engine::Ref<Engine::StateAnimator> _animator;
    bool _bSetup = false;
    Game::InventoryType _inventoryType;
    Engine::Ref<InventoryModel> _model;
    InventorySensor _sensor;
    Status _currentStatus = Status::Shelf;
    bool _isMoving = false;
};

}  // namespace Game
