#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "_Game/Scripts/StateMachine/AsyncStateMachineContext.h"
#include "_Game/Scripts/StateMachine/StateName.h"

namespace Game::StateMachine {

// Runs one awaited action per state. Entering a state starts its action with a token of its own (linked to the
// owner's); the state the action returns is entered next. A change from outside, End, or the owner's token
// cancels the running action's token, and an action whose token was cancelled never picks the next state.
//
// Changes are fire-and-forget: by the time Begin or ChangeState returns, State() is the new state and its action
// has run up to its first suspension. A failed change (unknown state, cancelled machine, a failing action) goes
// to the unobserved-failure log, never to the caller.
//
// Without a context the machine is AsyncStateMachine<TState> and its constructor takes only the token.
template <class TState, class TContext = std::shared_ptr<AsyncStateMachineContext>>
class AsyncStateMachine {
public:
    using AsyncStateMachineAction = std::function<Engine::Task<TState>(Engine::CancellationToken)>;

    AsyncStateMachine(Engine::CancellationToken cancellationToken, TContext context)
        : _initialCancellationToken(std::move(cancellationToken)), _context(std::move(context)) {}
    explicit AsyncStateMachine(Engine::CancellationToken cancellationToken) requires
        std::is_same_v<TContext, std::shared_ptr<AsyncStateMachineContext>>
        : AsyncStateMachine(std::move(cancellationToken), nullptr) {}
    AsyncStateMachine(const AsyncStateMachine&) = delete;
    AsyncStateMachine& operator=(const AsyncStateMachine&) = delete;
    // A machine that goes away stops its running action, so that action can never come back into it.
    ~AsyncStateMachine() {
        if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    }

    // Raises "State is already exists. state={0}" for a state that has an action; the first one stays.
    void RegisterAction(TState tstate, AsyncStateMachineAction action) {
        if (FindAction(tstate))
            throw std::runtime_error(fmt::format("State is already exists. state={0}", StateName(tstate)));
        _actionMap.emplace_back(tstate, std::move(action));
    }

    // Raises "Already started" until End is called.
    void Begin(TState tstate) {
        if (!_isFirst) throw std::runtime_error("Already started");
        _isFirst = false;
        ChangeStateAsync(tstate);
    }

    void End() {
        if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
        // Dropping the source also takes it off the owner's token.
        _cancellationTokenSource.reset();
        _cancellationToken = Engine::CancellationToken::None();
        _prevState = TState{};
        _state = TState{};
        _isFirst = true;
    }

    void ChangeState(TState tstate) { ChangeStateAsync(tstate); }

    TState State() const { return _state; }
    TState PrevState() const { return _prevState; }
    const TContext& Context() const { return _context; }

private:
    // Starts a change without waiting for it. An action that finishes without suspending hands the state it
    // returns to the ChangeStateAsync that entered it, which enters it as soon as that action's change has
    // unwound: nothing happens in between, so the order of events is the same as entering it on the spot, but
    // a run of such actions no longer deepens the stack state by state.
    void ChangeStateAsync(TState tstate) {
        std::optional<TState> pending = tstate;
        std::optional<TState>* outer = std::exchange(_pendingSuccessor, &pending);
        while (pending) {
            const TState next = *pending;
            pending.reset();
            RunChange(next).Forget();
        }
        _pendingSuccessor = outer;
    }

    Engine::Task<void> RunChange(TState tstate) {
        if (_cancellationToken.IsCancellationRequested()) throw std::runtime_error("Already cancelled");
        AsyncStateMachineAction* found = FindAction(tstate);
        if (!found) throw std::runtime_error(fmt::format("State not found. state={0}", StateName(tstate)));
        // Copied before the old state is cancelled: its cancel callbacks may register further states, which can
        // move the map's entries. The copy is also held for the whole action, since a capturing lambda's
        // captures live in it.
        AsyncStateMachineAction run = *found;
        if (_cancellationTokenSource) {
            _cancellationTokenSource->Cancel();
            // Dropping the source also takes it off the owner's token.
            _cancellationTokenSource.reset();
        }
        _prevState = _state;
        _state = tstate;
        _cancellationTokenSource.emplace(Engine::CancellationSource::LinkedTo(_initialCancellationToken));
        _cancellationToken = _cancellationTokenSource->Token();
        const Engine::CancellationToken token = _cancellationToken;

        Engine::Task<TState> running = run(token);
        const bool finishedAtOnce = running.IsDone();
        const TState next = co_await std::move(running);
        if (token.IsCancellationRequested()) co_return;
        if (finishedAtOnce && _pendingSuccessor) {
            *_pendingSuccessor = next;
        } else {
            ChangeStateAsync(next);
        }
    }

    AsyncStateMachineAction* FindAction(const TState& tstate) {
        for (auto& [state, action] : _actionMap)
            if (state == tstate) return &action;
        return nullptr;
    }

    std::vector<std::pair<TState, AsyncStateMachineAction>> _actionMap;
    Engine::CancellationToken _cancellationToken;
    std::optional<Engine::CancellationSource> _cancellationTokenSource;
    Engine::CancellationToken _initialCancellationToken;
    bool _isFirst = true;
    TState _prevState{};
    TState _state{};
    TContext _context;

    // Where the innermost ChangeStateAsync on the stack takes the successor of an action that finished at once.
    std::optional<TState>* _pendingSuccessor = nullptr;
};

}  // namespace Game::StateMachine
