#pragma once

namespace Game::StateMachine {

// Names the context type of a machine that has none; nothing creates one.
class AsyncStateMachineContext {
public:
    AsyncStateMachineContext() = default;
};

}  // namespace Game::StateMachine
