#pragma once

#include <functional>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"

namespace Game {

// The callbacks a state or transition of the enter/update/exit machine can be made of; each may be empty.
using EnterAction = std::function<Engine::Task<void>(Engine::CancellationToken ct)>;
using UpdateAction = std::function<void(float dt)>;
using FixedUpdateAction = std::function<void(float dt)>;
using ExitAction = std::function<Engine::Task<void>(Engine::CancellationToken ct)>;
using TransitAction = std::function<Engine::Task<void>(Engine::CancellationToken ct)>;

}  // namespace Game
