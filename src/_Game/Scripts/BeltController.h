#pragma once

#include <cstdint>

#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneObject.h"

namespace Game {

// Moves the belt's root (which carries the packing boxes) along x by a given distance at a constant speed, and
// wraps the two belt pieces so that the belt looks endless.
class BeltController : public Engine::SceneComponent {
public:
    enum class State : int32_t { None = 0, Idle = 1, Move = 2 };

    static constexpr float BeltSize = 2;  // world units of one belt piece
    static constexpr float Speed = 2;     // world units per second

    // Heads for the root's current x plus `distance` (replacing a target still being moved to).
    void MoveNext(float distance);
    bool IsMoving() const { return _state == State::Move; }
    State CurrentState() const { return _state; }
    float NextX() const { return _nextX; }

    void VisitFields(Engine::FieldVisitor& v) override;

protected:
    void OnFrameUpdate() override;

private:
    void Wrap(const Engine::Ref<Engine::SceneObject>& belt);

    Engine::Ref<Engine::SceneObject> _belt1;
    Engine::Ref<Engine::SceneObject> _belt2;
    float _nextX = 0;
    State _state = State::None;
};

}  // namespace Game
