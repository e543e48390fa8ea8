#include "_Game/Scripts/ActionState.h"

namespace Game {

// Coroutines, so that a callback that throws fails the returned task instead of the caller.
Engine::Task<void> ActionState::EnterAsync(Engine::CancellationToken ct) {
    if (_onEnter) co_await _onEnter(ct);
}

Engine::Task<void> ActionState::ExitAsync(Engine::CancellationToken ct) {
    if (_onExit) co_await _onExit(ct);
}

}  // namespace Game
