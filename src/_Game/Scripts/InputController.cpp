/*
 * Recognises item taps with two awaited loops, each returning the state to run next. OnStarted
 * caches the camera and layer mask and registers both loops before Setup begins Idle. IdleLoop
 * keeps the pressed item in _inventory, and PressLoop compares it with the item under the release.
 * Both loops use the same screen-element check and raycast.
 */
#include "_Game/Scripts/InputController.h"

#include <limits>

#include "Engine/Async/Wait.h"
#include "Engine/Fields.h"
#include "Engine/Input.h"
#include "Engine/Layers.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "_Game/Scripts/Inventory/Inventory.h"

namespace Game {

namespace {}

using Engine::CancellationToken;
using Engine::Ref;
using Engine::Task;

std::string_view ToString(InputController::State state) {
    switch (state) {
        case InputController::State::None:
            return "None";
        case InputController::State::Idle:
            return "Idle";
        case InputController::State::Press:
            return "Press";
    }
    return "?";
}

void InputController::VisitFields(Engine::FieldVisitor& v) { v.Field("_raycastDistance", _raycastDistance); }

void InputController::OnStarted() {
    _camera = Engine::Camera::MainCamera();
    _layerMask = Engine::Layers::MaskOf("Inventory");
    // The registered actions capture this, so the machine is given the object's own destroy token.
    _sm = std::make_unique<StateMachine::AsyncStateMachine<State>>(Object().DestroyToken());
    _sm->RegisterAction(State::Idle, [this](CancellationToken token) { return IdleLoop(std::move(token)); });
    _sm->RegisterAction(State::Press, [this](CancellationToken token) { return PressLoop(std::move(token)); });
    Setup();
}

void InputController::Setup() {
    if (!_sm) return;  // before the start: the start begins in Idle itself
    _sm->End();
    _sm->Begin(State::Idle);
}

Task<InputController::State> InputController::IdleLoop(CancellationToken token) {
    while (true) {
        if (token.IsCancellationRequested()) co_return State::None;
        co_await Engine::Wait::NextFrame(token);
        // Only the frame of the press is tested: a press that starts on empty space and slides
        // onto an item stays in Idle.
        if (Engine::Input::PointerWentDown() && !IsPointerOverUI()) {
            _inventory = RaycastByMouse();
            if (_inventory) co_return State::Press;
        }
    }
}

Task<InputController::State> InputController::PressLoop(CancellationToken token) {
    while (true) {
        if (token.IsCancellationRequested()) co_return State::None;
        co_await Engine::Wait::NextFrame(token);
        // A press that wanders onto a button is the screen's, wherever it is released.
        if (IsPointerOverUI()) co_return State::Idle;
        if (Engine::Input::PointerWentUp()) {
            // The ray is cast again at release, so ending on another item gives no tap, while
            // sliding off and back still does.
            if (RaycastByMouse() == _inventory && OnClickInventory) OnClickInventory(_inventory);
            co_return State::Idle;
        }
    }
}

bool InputController::IsPointerOverUI() {
    if (Engine::ScreenPointer::IsPointerOverElement()) return true;
    // With a finger down, one element hit at the first touch's position is enough to count as over
    // the screen.
    if (Engine::Input::TouchCount() > 0) {
        Engine::ScreenPointer::HitAll(Engine::Input::GetTouch(0).Position, _uiResults);
        return !_uiResults.empty();
    }
    return false;
}

Ref<Inventory> InputController::RaycastByMouse() {
    if (!_camera) return {};
    const Engine::Ray ray = _camera->RayThroughScreen(Engine::Input::PointerPosition());
    // Every hit counts: on a deep shelf the ray can cross more items than a small buffer holds, and the nearest
    // one must never be among those left out.
    const std::vector<Engine::RayHit> hits = Engine::PhysicsWorld::EveryHitAlongRay(ray, _raycastDistance, _layerMask);
    const Engine::RayHit* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Engine::RayHit& hit : hits) {
        // Hits may come in any order: distances 7, 3, 5 leave 3. On a tie the earlier hit stays.
        if (!hit.Collider || hit.Distance >= best) continue;
        best = hit.Distance;
        nearest = &hit;
    }
    if (!nearest) return {};
    // The collider may sit on a child object, so the item is looked up through its parents. If the
    // nearest hit belongs to no item, the result is empty, even with an item behind it.
    return nearest->Collider->Object().GetComponentInParent<Inventory>(true);
}

}  // namespace Game
