#include "_Game/Scripts/Inventory/InventorySensor.h"

#include <limits>

#include "Engine/Layers.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "_Game/Scripts/Inventory/Inventory.h"

namespace Game {

using Engine::Vector3;

InventorySensor::InventorySensor(Inventory& inventory)
    : _inventory(inventory), _layerMask(Engine::Layers::Mask("Inventory")) {}

Vector3 InventorySensor::ProbeCentre() const {
    const Engine::SceneObject& item = _inventory.Transform();
    return item.Position() + 0.2f * item.Forward() + 0.1f * item.Up();
}

Vector3 InventorySensor::ProbeHalfExtents() const { return {_inventory.Width() / 2, 0.05f, 0.2f}; }

void InventorySensor::Detect() {
    const Vector3 centre = ProbeCentre();
    const int count = Engine::PhysicsWorld::CollidersInBox(centre, ProbeHalfExtents(), _colliders, _layerMask);

    _detectedInventory.Reset();
    _isInventoryDetected = false;

    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        Engine::Collider* collider = _colliders[static_cast<size_t>(i)].Get();
        if (!collider) continue;
        Engine::Ref<Inventory> found = collider->GetComponentInParent<Inventory>(true);
        if (!found || found.Get() == &_inventory) continue;
        const float distance = glm::distance(centre, collider->Transform().Position());
        // Strictly nearer only: at equal distance the collider the query gave first stays.
        if (distance < best) {
            best = distance;
            _detectedInventory = found;
            _isInventoryDetected = true;
        }
    }
    // Handles left in the buffer would only keep stale colliders readable; the pass is over.
    for (int i = 0; i < count; ++i) _colliders[static_cast<size_t>(i)].Reset();
    // Wraps instead of overflowing on a board left running for years.
    _frameCount = static_cast<int32_t>(static_cast<uint32_t>(_frameCount) + 1u);
}

void InventorySensor::MyFixedUpdate(float) { Detect(); }

}  // namespace Game
