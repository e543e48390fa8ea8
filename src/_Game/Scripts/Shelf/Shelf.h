#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Async/Task.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneObject.h"
#include "_Game/Scripts/Data/InventoryIds.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Loader/AlignmentLoader.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"
#include "_Game/Scripts/Shelf/Alignment.h"
#include "_Game/Scripts/Shelf/Visual.h"

namespace Game::Shelf {

// The shelf of the level being played: it makes the level's items, instantiates the level's alignment and lays
// the items out in its slots and rows, and steps the items' probes in each physics step.
class Shelf : public Engine::SceneComponent {
public:
    // Builds the shelf of one level: an item per id (named "{n}_{type}" in shelf order, n from 1), the alignment
    // named `alignment`, and the layout of `seed` (the first level's fixed layout with `bTutorial`). Completes
    // within the call; an id or template the caches do not know ends the task with that failure, and the items
    // made before it stay in Inventories().
    Engine::Task<void> InstantiateInventories(const InventoryLoader& inventoryLoader,
                                              const AlignmentLoader& alignmentLoader,
                                              const Data::InventoryIds& inventoryIds, const std::string& alignment,
                                              int32_t seed, bool bTutorial);
    // Removes the level's alignment and items (at the end of the frame, before the next physics step).
    void Destroy();
    // Once per physics step, right after physics has been simulated: every item probes.
    void MyFixedUpdate(float dt);

    // The level's items in the order they were made.
    const std::vector<Engine::Ref<Inventory>>& Inventories() const { return _inventories; }
    // The alignment instance of the level, or none.
    const Engine::Ref<Game::Shelf::Alignment>& CurrentAlignment() const { return _alignment; }

    void VisitFields(Engine::FieldVisitor& v) override;

private:
    void Build(const InventoryLoader& inventoryLoader, const AlignmentLoader& alignmentLoader,
               const Data::InventoryIds& inventoryIds, const std::string& alignment, int32_t seed, bool bTutorial);

    Engine::Ref<Visual> _visual;
    Engine::Ref<Game::Shelf::Alignment> _alignment;
    std::vector<Engine::Ref<Inventory>> _inventories;
    Engine::Ref<Engine::SceneObject> _inventoryObject;
};

}  // namespace Game::Shelf
