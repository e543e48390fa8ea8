#pragma once

#include "_Game/Scripts/IStateAsync.h"
#include "_Game/Scripts/StateActions.h"

namespace Game {

// A state made of callbacks; an empty enter or exit finishes at once, an empty tick does nothing.
class ActionState : public IStateAsync {
public:
    ActionState(EnterAction onEnter, UpdateAction onUpdate, ExitAction onExit, FixedUpdateAction onFixedUpdate)
        : _onEnter(std::move(onEnter)),
          _onUpdate(std::move(onUpdate)),
          _onFixedUpdate(std::move(onFixedUpdate)),
          _onExit(std::move(onExit)) {}

    Engine::Task<void> EnterAsync(Engine::CancellationToken ct) override;
    void Tick(float dt) override {
        if (_onUpdate) _onUpdate(dt);
    }
    void FixedTick(float dt) override {
        if (_onFixedUpdate) _onFixedUpdate(dt);
    }
    Engine::Task<void> ExitAsync(Engine::CancellationToken ct) override;

private:
    EnterAction _onEnter;
    UpdateAction _onUpdate;
    FixedUpdateAction _onFixedUpdate;
    ExitAction _onExit;
};

}  // namespace Game
