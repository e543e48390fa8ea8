#pragma once

#include <memory>

#include "Engine/Async/Task.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/PackingBox.h"
#include "_Game/Scripts/Stock.h"

namespace Game {

// The tap rules: a front item flies into the current box when a goal of its kind is free, else into a free stock
// slot; an item still behind another shakes its refusal. Stocked items fly into the box as soon as it wants them.
// Each flight books its goal or slot when it starts and lands 0.5 s later.
class PickingController {
public:
    static constexpr float MovingDuration = 0.5f;  // seconds of every flight

    explicit PickingController(Engine::Ref<Game::Stock> stock);

    // The box that picks go to (the conveyor's current box after each move).
    void SetPackingBox(Engine::Ref<Game::PackingBox> packingBox);
    const Engine::Ref<Game::PackingBox>& CurrentPackingBox() const { return _targets->Box; }

    // Applies the tap rules to a tapped item.
    void Pick(const Engine::Ref<Inventory>& inventory);
    // Starts the flight of a stocked item into the box when the box has a free goal of its kind.
    void PackFromStockIfPossible(const Engine::Ref<Inventory>& inventory);

    // The flights; started without being awaited by the rules above.
    Engine::Task<void> PackToBoxAsync(Engine::Ref<Inventory> inventory, Engine::Vector3 packPosition);
    Engine::Task<void> PutToStockAsync(Engine::Ref<Inventory> inventory, Engine::Vector3 stockPosition, int slot);

private:
    // What flights read when they land. Shared with them so that a flight still under way when the controller
    // goes never reaches into it.
    struct Targets {
        Engine::Ref<Game::PackingBox> Box;
        Engine::Ref<Game::Stock> Slots;
    };

    static Engine::Task<void> PackToBox(std::shared_ptr<Targets> targets, Engine::Ref<Inventory> inventory,
                                        Engine::Vector3 packPosition);
    static Engine::Task<void> PutToStock(std::shared_ptr<Targets> targets, Engine::Ref<Inventory> inventory,
                                         Engine::Vector3 stockPosition, int slot);

    std::shared_ptr<Targets> _targets;
};

}  // namespace Game
