#pragma once

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Tween/Tween.h"

namespace QuillfenTeamKo7 {

// Awaiting tweens inside the game's async loops.
class TweenExtensions {
public:
    // Finishes when the tween stops (for self-ending tweens: when it reaches its end). Cancelling the token
    // kills the tween where it stands, without completing it, and ends the task cancelled. An already cancelled
    // token gives a cancelled task at once (and kills the tween); a tween no longer active, a finished one.
    static Engine::Task<void> ToTask(Engine::Tween tween, Engine::CancellationToken cancellationToken);
};

}  // namespace QuillfenTeamKo7
