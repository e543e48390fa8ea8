#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Engine/Animation/StateAnimator.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "_Game/PackingBoxGoalPanel.h"
#include "_Game/Scripts/Inventory/InventoryType.h"

namespace Game {

class Inventory;
class InventoryThumbnailLoader;

// One box on the conveyor with up to three goals, each wanting one item of a kind. A goal is booked when an item
// starts flying towards it and counted down when the item lands; the box is complete once every goal is done.
class PackingBox : public Engine::SceneComponent {
public:
    static constexpr int MaxGoals = 3;

    // One goal: the kind wanted, how many are still wanted, and how many of those are in flight.
    struct PackingInventory {
        Game::InventoryType InventoryType;
        int32_t Num = 1;
        int32_t ReservedNum = 0;
    };

    // The box's animator triggers, hashed once.
    struct AnimationHash {
        static int In();         // an item dropped in
        static int Close();      // the box is done
        static int CloseMiss();  // the box is done with a wrong item in it
    };

    // Where a booked flight goes: the pick position of the goal's panel.
    struct ReserveResult {
        bool Ok = false;
        Engine::Vector3 Position{0, 0, 0};
    };

    // Builds one goal per id, in order (the same id twice gives two goals of one kind), and shows the panels of
    // the goals in use; the others are hidden. More than three ids throw "ゴールの数が多すぎます: {0}" with the
    // count, keeping no goals and leaving the panels alone.
    void Setup(const std::vector<int32_t>& goalTargets, const InventoryThumbnailLoader& inventoryThumbnailLoader);

    // Books the first goal, in goal order, of the item's kind that still has an unbooked item.
    ReserveResult Reserve(const Inventory& inventory);
    // Counts down the first goal, in goal order, of the item's kind that still wants one.
    void Pack(const Inventory& inventory);
    // Right-first variants that ignore the item's kind, so that a wrong item can go in and show as a miss.
    ReserveResult ReserveFromRight(const Inventory& inventory);
    bool PackFromRight(const Inventory& inventory);

    // Every goal is done (a box without goals is complete at once).
    bool IsCompleted() const;

    void PlayIn();
    void PlayClose();
    void PlayCloseMiss();

    const std::vector<PackingInventory>& PackingInventories() const { return _packingInventories; }
    const std::vector<Engine::Ref<PackingBoxGoalPanel>>& GoalPanels() const { return _goalPanels; }
    const Engine::Ref<Engine::StateAnimator>& Animator() const { return _animator; }

    void VisitFields(Engine::FieldVisitor& v) override;

private:
    void SetTrigger(int id);
    Engine::Vector3 PickPositionOf(size_t goal) const;

    Engine::Ref<Engine::StateAnimator> _animator;
    std::vector<Engine::Ref<PackingBoxGoalPanel>> _goalPanels;
    std::vector<PackingInventory> _packingInventories;
};

}  // namespace Game
