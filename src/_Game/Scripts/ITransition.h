#pragma once

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"

namespace Game {

// A step the enter/update/exit machine runs between leaving one state and entering another.
class ITransition {
public:
    virtual ~ITransition() = default;
    virtual Engine::Task<void> Transit(Engine::CancellationToken ct) = 0;
};

}  // namespace Game
