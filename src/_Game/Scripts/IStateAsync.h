/*
 * Declares the contract of a state whose entry and exit are awaitable, cancellable tasks, while
 * its two ticks are plain synchronous calls.
 */
#pragma once

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"

namespace Game {

// One state of the enter/update/exit machine.
class IStateAsync {
public:
    virtual ~IStateAsync() = default;
    virtual Engine::Task<void> EnterAsync(Engine::CancellationToken ct) = 0;
    virtual void Tick(float dt) = 0;
    virtual void FixedTick(float dt) = 0;
    virtual Engine::Task<void> ExitAsync(Engine::CancellationToken ct) = 0;
};

}  // namespace Game
