#include "_Game/Scripts/Inventory/Inventory.h"

#include <stdexcept>
#include <utility>

#include "Engine/Async/Wait.h"
#include "Engine/Fields.h"
#include "Engine/Tween/Tween.h"
#include "QuillfenTeamKo7/Scripts/Runtime/Extensions/TweenExtensions.h"
#include "_Game/Scripts/Inventory/InventoryModel.h"

namespace Game {

namespace {}

using Engine::CancellationToken;
using Engine::Ref;
using Engine::Task;
using Engine::Tween;
using Engine::Vector3;
using Engine::Wait;
using QuillfenTeamKo7::TweenExtensions;

Inventory::Inventory() : _sensor(*this) {}

void Inventory::VisitFields(Engine::FieldVisitor& v) { v.Field("_inventoryWidth", _inventoryWidth); }

Ref<InventoryModel> Inventory::Model() {
    if (!_model) _model = GetComponentInChildren<InventoryModel>(true);
    return _model;
}

Ref<Engine::StateAnimator> Inventory::Animator() {
    if (!_animator) _animator = GetComponentInChildren<Engine::StateAnimator>(true);
    return _animator;
}

void Inventory::PlayCancel() {
    if (Ref<Engine::StateAnimator> animator = Animator()) animator->SetTrigger("Cancel");
}

void Inventory::Setup(const Game::InventoryType& inventoryType) {
    if (_bSetup) throw std::runtime_error("Already inventory setup.");
    _inventoryType = inventoryType;
    MainLoop(Object().DestroyToken()).Forget();
    _bSetup = true;
}

void Inventory::MyFixedUpdate(float) {
    if (_currentStatus == Status::Shelf) _sensor.Detect();
}

void Inventory::NotifyStock() { _currentStatus = Status::Stock; }

void Inventory::NotifyPack() { _currentStatus = Status::Pack; }

// Every wait below observes the item's destroy token, so a board torn down mid-level takes its loops with it
// instead of leaving them polling items that are gone.
Task<void> Inventory::MainLoop(CancellationToken token) {
    _currentStatus = Status::Shelf;
    if (Ref<InventoryModel> model = Model()) model->ChangeMaterial(false);

    // Nothing is known about the row in front before the first probe.
    co_await Wait::While([this] { return _sensor.FrameCount() == 0; }, token);

    while (true) {
        if (token.IsCancellationRequested()) co_return;

        // An item in front that is still sliding may yet stop in front of this one: decide once it has settled.
        co_await Wait::While(
            [this] {
                if (!_sensor.IsInventoryDetected()) return false;
                Inventory* front = _sensor.DetectedInventory().Get();
                return front != nullptr && front->IsMoving();
            },
            token);

        if (!_sensor.IsInventoryDetected()) {
            if (Ref<InventoryModel> model = Model()) model->ChangeMaterial(true);
            _currentStatus = Status::ShelfFront;
            co_return;
        }

        Ref<Inventory> front = _sensor.DetectedInventory();
        if (!front) continue;
        float frontZ = front->Transform().Position().z;

        // Follow the item in front until it leaves the probe; slide to where it stood when it became the front.
        while (!token.IsCancellationRequested()) {
            co_await Wait::NextFrame(token);
            if (!_sensor.IsInventoryDetected()) break;
            const Ref<Inventory>& detected = _sensor.DetectedInventory();
            if (detected != front && detected) {
                front = detected;
                frontZ = front->Transform().Position().z;
            }
        }

        _isMoving = true;
        Tween slide = Tween::MoveZ(Object().Self(), frontZ, MoveForwardDuration).SetEasing(Engine::Easing::Linear);
        co_await TweenExtensions::ToTask(slide, token);
        _isMoving = false;
    }
}

Task<void> Inventory::MovePath(std::vector<Vector3> path, float duration, float finishScale) {
    CancellationToken token = Object().DestroyToken();
    _isMoving = true;
    Ref<Engine::SceneObject> self = Object().Self();
    Tween::Scale(self, Vector3(finishScale), duration).SetEasing(Engine::Easing::QuadOut);
    Tween flight = Tween::Path(self, std::move(path), duration).SetEasing(Engine::Easing::QuadOut);
    co_await TweenExtensions::ToTask(flight, token);
    _isMoving = false;
}

}  // namespace Game
