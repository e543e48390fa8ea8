/*
 * Keeps a box's goals as pairs of counters and moves items through them in two steps: a reserve
 * call books a goal and returns where to fly, and the matching pack call counts it down on
 * landing. Setup must run first, as it builds the goals and dresses the panels. Goal and panel
 * share an index in the later calls, which is how a landing reaches the right panel. Completion is
 * read from the counters alone, not from the animations.
 */
#include "_Game/Scripts/PackingBox.h"

#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Fields.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Loader/InventoryThumbnailLoader.h"

namespace Game {

namespace {}

// The id is looked up on the first call and kept for later ones.
int PackingBox::AnimationHash::In() {
    static const int id = Engine::StateAnimator::NameToId("In");
    return id;
}
int PackingBox::AnimationHash::Close() {
    static const int id = Engine::StateAnimator::NameToId("Close");
    return id;
}
int PackingBox::AnimationHash::CloseMiss() {
    static const int id = Engine::StateAnimator::NameToId("CloseMiss");
    return id;
}

void PackingBox::VisitFields(Engine::FieldVisitor& v) {
    v.Field("_animator", _animator);
    v.Field("_goalPanels", _goalPanels);
}

// Needs the item master loaded and the thumbnails of these kinds preloaded, because both lookups
// throw for what they do not have.
void PackingBox::Setup(const std::vector<int32_t>& goalTargets,
                       const InventoryThumbnailLoader& inventoryThumbnailLoader) {
    if (goalTargets.size() > MaxGoals) {
        throw std::runtime_error(fmt::format("ゴールの数が多すぎます: {0}", goalTargets.size()));
    }
    _packingInventories.clear();
    for (int32_t id : goalTargets) _packingInventories.push_back({InventoryMaster::GetInventoryType(id), 1, 0});

    size_t k = 0;
    for (const Engine::Ref<PackingBoxGoalPanel>& panel : _goalPanels) {
        if (!panel) continue;
        if (k < _packingInventories.size()) {
            const PackingInventory& goal = _packingInventories[k];
            panel->Setup(goal.Num, inventoryThumbnailLoader.GetTexture(goal.InventoryType));
            ++k;
        } else {
            panel->Object().SetActive(false);
        }
    }
}

PackingBox::ReserveResult PackingBox::Reserve(const Inventory& inventory) {
    for (size_t i = 0; i < _packingInventories.size(); ++i) {
        PackingInventory& goal = _packingInventories[i];
        // A goal is free while fewer items are booked than wanted. With goals A, B, A, the first A
        // books goal 0, the second goal 2, and a third gets Ok = false.
        if (goal.InventoryType == inventory.InventoryType() && goal.ReservedNum < goal.Num) {
            ++goal.ReservedNum;
            return {true, PickPositionOf(i)};
        }
    }
    return {};
}

void PackingBox::Pack(const Inventory& inventory) {
    for (size_t i = 0; i < _packingInventories.size(); ++i) {
        PackingInventory& goal = _packingInventories[i];
        if (goal.InventoryType == inventory.InventoryType() && goal.Num > 0) {
            // Both counters drop together, so a landing never frees a booking: 1 wanted and 1
            // booked become 0 and 0, which still fails the check in Reserve.
            --goal.Num;
            --goal.ReservedNum;
            if (i < _goalPanels.size() && _goalPanels[i]) _goalPanels[i]->SetNum(goal.Num);
            return;
        }
    }
}

PackingBox::ReserveResult PackingBox::ReserveFromRight(const Inventory&) {
    // The index is tested before it is decremented, so the unsigned counter stops after goal 0 and
    // an empty list is skipped.
    for (size_t i = _packingInventories.size(); i-- > 0;) {
        PackingInventory& goal = _packingInventories[i];
        if (goal.ReservedNum < goal.Num) {
            ++goal.ReservedNum;
            return {true, PickPositionOf(i)};
        }
    }
    return {};
}

// True means the item matched the goal it landed in; false means a miss or that no goal was open.
// With goals A, B, an item of kind A lands in B, uses it up and returns false.
bool PackingBox::PackFromRight(const Inventory& inventory) {
    for (size_t i = _packingInventories.size(); i-- > 0;) {
        PackingInventory& goal = _packingInventories[i];
        if (goal.Num <= 0) continue;
        --goal.Num;
        --goal.ReservedNum;
        const Engine::Ref<PackingBoxGoalPanel> panel = i < _goalPanels.size() ? _goalPanels[i] : nullptr;
        if (goal.InventoryType == inventory.InventoryType()) {
            if (panel) panel->SetNum(goal.Num);
            return true;
        }
        // The goal is used up by the wrong item: its count and check mark stay as they were.
        if (panel) panel->PlayMiss();
        return false;
    }
    return false;
}

// Booked items still in flight count as wanted, so the box is not complete until they land.
bool PackingBox::IsCompleted() const {
    for (const PackingInventory& goal : _packingInventories)
        if (goal.Num != 0) return false;
    return true;
}

void PackingBox::PlayIn() { SetTrigger(AnimationHash::In()); }
void PackingBox::PlayClose() { SetTrigger(AnimationHash::Close()); }
void PackingBox::PlayCloseMiss() { SetTrigger(AnimationHash::CloseMiss()); }

void PackingBox::SetTrigger(int id) {
    if (_animator) _animator->SetTrigger(id);
}

// A goal needs a panel of its own (the box template carries three); without one the flight ends at the box.
Engine::Vector3 PackingBox::PickPositionOf(size_t goal) const {
    // Falls back to the box's own position when the goal has no panel.
    if (goal < _goalPanels.size() && _goalPanels[goal]) return _goalPanels[goal]->GetPickPosition();
    return Transform().Position();
}

}  // namespace Game
