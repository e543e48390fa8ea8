/*
 * Builds, steps and clears the items of one level's shelf. InstantiateInventories runs Build and
 * turns an exception into a failed task; Build makes the items under one container, then the
 * alignment, and lets a ShelfLayouter move the items last, since that needs both the item widths
 * and the slot positions. Build appends to the item list without clearing it, so Destroy has to
 * run before another level is built.
 */
#include "_Game/Scripts/Shelf/Shelf.h"

#include <exception>

#include <fmt/format.h>

#include "Engine/Assets/Instantiator.h"
#include "Engine/Fields.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Shelf/ShelfLayouter.h"

namespace Game::Shelf {

namespace {}

using Engine::Ref;
using Engine::SceneObject;

void Shelf::VisitFields(Engine::FieldVisitor& v) { v.Field("_visual", _visual); }

Engine::Task<void> Shelf::InstantiateInventories(const InventoryLoader& inventoryLoader,
                                                 const AlignmentLoader& alignmentLoader,
                                                 const Data::InventoryIds& inventoryIds, const std::string& alignment,
                                                 int32_t seed, bool bTutorial) {
    // Nothing here waits, so the work is done before the call returns and the task only carries the outcome.
    try {
        Build(inventoryLoader, alignmentLoader, inventoryIds, alignment, seed, bTutorial);
    } catch (...) {
        return Engine::Task<void>::FromFailure(std::current_exception());
    }
    return Engine::Task<void>::Completed();
}

void Shelf::Build(const InventoryLoader& inventoryLoader, const AlignmentLoader& alignmentLoader,
                  const Data::InventoryIds& inventoryIds, const std::string& alignment, int32_t seed, bool bTutorial) {
    // The container stays at the world origin, so the layout's world positions are the items' local ones.
    Ref<SceneObject> container = SceneObject::Create("Inventories");
    container->SetParent(&Transform(), true);
    // Stored before the first item is made, so Destroy can still reach the container when a later
    // step throws.
    _inventoryObject = container;

    int n = 1;
    for (int32_t id : inventoryIds.Ids) {
        const InventoryType type = InventoryMaster::GetInventoryType(id);
        Ref<Inventory> prefab = inventoryLoader.GetInventoryTemplate(type);
        Ref<Inventory> inventory = Engine::Instantiator::Instantiate(*prefab, container);
        inventory->Object().SetName(fmt::format("{0}_{1}", n, type));
        inventory->Setup(type);
        // An item is listed only after Setup has returned, so the layout and MyFixedUpdate work on
        // items that are set up.
        _inventories.push_back(inventory);
        ++n;
    }

    // Comes after the item loop, so a failure here leaves the full item list behind.
    Ref<Game::Shelf::Alignment> alignmentPrefab = alignmentLoader.GetAlignmentTemplate(alignment);
    _alignment = Engine::Instantiator::Instantiate(*alignmentPrefab, &Transform());

    ShelfLayouter layouter(*_alignment, seed);
    if (bTutorial) {
        layouter.LayoutForTutorial(_inventories);
    } else {
        layouter.Layout(_inventories);
    }
}

void Shelf::Destroy() {
    // Both handles are tested before use, so a call before the first build, or a second call in a
    // row, finds nothing to remove.
    if (_alignment) _alignment->Object().Destroy();
    _alignment.Reset();
    // Drops the handles only; the item objects go with their container below.
    _inventories.clear();
    if (_inventoryObject) _inventoryObject->Destroy();
    _inventoryObject.Reset();
}

void Shelf::MyFixedUpdate(float dt) {
    // A handle turns empty when its item is destroyed during the level; it stays in the list and
    // is skipped.
    for (const Ref<Inventory>& inventory : _inventories)
        if (inventory) inventory->MyFixedUpdate(dt);
}

}  // namespace Game::Shelf
