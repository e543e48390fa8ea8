#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Assets/PrefabAsset.h"
#include "Engine/Async/Task.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneObject.h"
#include "_Game/Scripts/BeltController.h"
#include "_Game/Scripts/Data/Goals.h"
#include "_Game/Scripts/PackingBox.h"

namespace Game {

class InventoryThumbnailLoader;

// Carries a level's packing boxes, one behind another, past the packing point at x = 0: the box standing there
// is the current box, the one taps and the stock fill.
class Conveyor : public Engine::SceneComponent {
public:
    static constexpr float StartOffset = 1.5f;  // the first box's distance before the packing point
    static constexpr float Distance = 0.9f;     // spacing of the boxes, and the move per finished box

    // Replaces the boxes by the level's: box i stands at x = -1.5 - 0.9 i on the line of `_center`. A goal list
    // the box refuses (more than three ids) stops the set-up with that failure; the boxes made before it stay,
    // the refused one is taken off the belt.
    void Setup(const Data::Goals& goals, const InventoryThumbnailLoader& inventoryThumbnailLoader);

    // Each ends once the belt has stopped: the first box rolls in, the next box rolls in, the last box leaves.
    Engine::Task<void> MoveStart();
    Engine::Task<void> MoveNext();
    Engine::Task<void> MoveFinish();

    // The box at the packing point; throws std::out_of_range past the last box.
    Engine::Ref<PackingBox> CurrentPackingBox() const;
    int CurrentPackingBoxIndex() const { return _currentPackingBoxIndex; }
    // The level's last box is complete; throws std::out_of_range without boxes.
    bool IsCompleted() const;
    // How many boxes are complete.
    int32_t PackedCount() const;
    const std::vector<Engine::Ref<PackingBox>>& PackingBoxes() const { return _packingBoxes; }

    const Engine::Ref<BeltController>& Belt() const { return _beltController; }
    void SetPackingBoxTemplate(std::shared_ptr<Engine::PrefabAsset> prefab) {
        _packingBox3Template = std::move(prefab);
    }

    void VisitFields(Engine::FieldVisitor& v) override;

private:
    Engine::Task<void> MoveAsync(float distance, int indexStep, bool resetIndex);

    Engine::Ref<Engine::SceneObject> _center;
    Engine::Ref<BeltController> _beltController;
    std::shared_ptr<Engine::PrefabAsset> _packingBox3Template;
    int _currentPackingBoxIndex = 0;
    std::vector<Engine::Ref<PackingBox>> _packingBoxes;
};

}  // namespace Game
