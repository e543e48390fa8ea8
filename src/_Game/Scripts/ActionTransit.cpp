#include "_Game/Scripts/ActionTransit.h"

namespace Game {

Engine::Task<void> ActionTransit::Transit(Engine::CancellationToken ct) {
    // Calling an empty callback raises std::bad_function_call into the returned task.
    co_await _onTransit(ct);
}

}  // namespace Game
