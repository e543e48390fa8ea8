#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Camera.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/UI/ScreenPointer.h"
#include "_Game/Scripts/StateMachine/AsyncStateMachine.h"

namespace Game {

class Inventory;

// Turns a press and a release of the finger on the same item, never over a screen element in between, into one
// tap, reported through OnClickInventory in the frame of the release.
class InputController : public Engine::SceneComponent {
public:
    enum class State : int32_t { None = 0, Idle = 1, Press = 2 };

    // Raised for each tap; the owner of the board stores the item for its next frame.
    std::function<void(Engine::Ref<Inventory>)> OnClickInventory;

    // Restarts the recognition from Idle (dropping a press under way).
    void Setup();
    Engine::Task<State> IdleLoop(Engine::CancellationToken token);
    Engine::Task<State> PressLoop(Engine::CancellationToken token);

    // The finger (or mouse) is over a screen element: the tap belongs to the screen, not to the board.
    bool IsPointerOverUI();
    // The item under the pointer: the nearest item hit along the camera's ray, or none.
    Engine::Ref<Inventory> RaycastByMouse();

    State CurrentState() const { return _sm ? _sm->State() : State::None; }
    const Engine::Ref<Engine::Camera>& Camera() const { return _camera; }

    void VisitFields(Engine::FieldVisitor& v) override;

protected:
    void OnStarted() override;

private:
    float _raycastDistance = 200;
    std::vector<Engine::PointerHit> _uiResults;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Inventory> _inventory;
    uint32_t _layerMask = 0;
    std::unique_ptr<StateMachine::AsyncStateMachine<State>> _sm;
};

std::string_view ToString(InputController::State state);

}  // namespace Game
