#pragma once

#include <array>
#include <cstdint>

#include "Engine/Math.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Ref.h"

namespace Game {

class Inventory;

// The probe an item on the shelf sends ahead of itself each physics step: a box one row deep and as wide as the
// item, which finds the item standing directly in front of it (the one that keeps it from being picked).
class InventorySensor {
public:
    static constexpr int BufferSize = 10;

    // `inventory` owns the sensor, so the sensor never outlives it.
    explicit InventorySensor(Inventory& inventory);

    // One probe pass against the poses of the last physics simulate.
    void Detect();
    // The same pass as a per-step entry of its own.
    void MyFixedUpdate(float dt);

    int32_t FrameCount() const { return _frameCount; }
    bool IsInventoryDetected() const { return _isInventoryDetected; }
    // The item found by the last pass; reads empty once that item is destroyed.
    const Engine::Ref<Inventory>& DetectedInventory() const { return _detectedInventory; }

    // The probe box of the item where it stands now: its centre and its half extents along the world axes.
    Engine::Vector3 ProbeCentre() const;
    Engine::Vector3 ProbeHalfExtents() const;

private:
    std::array<Engine::Ref<Engine::Collider>, BufferSize> _colliders;
    Inventory& _inventory;
    uint32_t _layerMask;
    int32_t _frameCount = 0;
    bool _isInventoryDetected = false;
    Engine::Ref<Inventory> _detectedInventory;
};

}  // namespace Game
