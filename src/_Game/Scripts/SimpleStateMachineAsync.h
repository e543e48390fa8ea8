#pragma once

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "_Game/Scripts/ActionState.h"
#include "_Game/Scripts/ActionTransit.h"
#include "_Game/Scripts/Context.h"
#include "_Game/Scripts/IStateAsync.h"
#include "_Game/Scripts/ITransition.h"
#include "_Game/Scripts/StateActions.h"
#include "_Game/Scripts/StateMachine/StateName.h"

namespace Game {

// A state machine of enter / per-frame / per-physics-step / exit states, driven by its owner: the owner asks for
// changes and passes its frame and physics steps on. A change exits the old state, runs the transition
// registered for the pair, then enters the new state; it runs fire-and-forget, and its failures go to the
// unobserved-failure log. A change can also be reserved for the next Tick. Every step gets the constructor's
// token; once it is cancelled no change is accepted and Tick does nothing.
//
// Without a context the machine is SimpleStateMachineAsync<TState> and its constructor takes only the token.
template <class TState, class TContext = std::shared_ptr<Context>>
class SimpleStateMachineAsync {
public:
    SimpleStateMachineAsync(TContext context, Engine::CancellationToken ct)
        : _context(std::move(context)), _cancellationToken(std::move(ct)) {}
    explicit SimpleStateMachineAsync(
        Engine::CancellationToken ct) requires std::is_same_v<TContext, std::shared_ptr<Context>>
        : SimpleStateMachineAsync(nullptr, std::move(ct)) {}
    SimpleStateMachineAsync(const SimpleStateMachineAsync&) = delete;
    SimpleStateMachineAsync& operator=(const SimpleStateMachineAsync&) = delete;
    // A change still running when the machine goes away stops touching it at its next step.
    ~SimpleStateMachineAsync() { *_alive = false; }

    TState State() const { return _state; }
    TState PrevState() const { return _prevState; }
    const TContext& Context() const { return _context; }

    // An empty state object is accepted: entering it runs nothing and leaves no state to tick.
    void RegisterState(TState tstate, std::shared_ptr<IStateAsync> state) {
        if (FindState(tstate))
            throw std::runtime_error(
                fmt::format("State is already exists. state={0}", StateMachine::StateName(tstate)));
        _states.push_back({tstate, std::move(state)});
    }

    void RegisterAction(TState tstate, EnterAction onEnter, UpdateAction onUpdate, ExitAction onExit,
                        FixedUpdateAction onFixedUpdate) {
        if (FindState(tstate))
            throw std::runtime_error(
                fmt::format("State is already exists. state={0}", StateMachine::StateName(tstate)));
        _states.push_back({tstate, std::make_shared<ActionState>(std::move(onEnter), std::move(onUpdate),
                                                                 std::move(onExit), std::move(onFixedUpdate))});
    }

    void RegisterTransition(TState fromState, TState toState, std::shared_ptr<ITransition> transition) {
        ThrowIfTransitionExists(fromState, toState);
        _transitions.push_back({fromState, toState, std::move(transition)});
    }

    void RegisterTransitionAction(TState fromState, TState toState, TransitAction onTransit) {
        ThrowIfTransitionExists(fromState, toState);
        _transitions.push_back({fromState, toState, std::make_shared<ActionTransit>(std::move(onTransit))});
    }

    // Starts a change now (even while another runs), or reserves it for the next Tick.
    void ChangeState(TState tstate, bool immediately = true) {
        if (_cancellationToken.IsCancellationRequested()) throw std::runtime_error("Already cancelled");
        if (_isReserved)
            throw std::runtime_error(
                fmt::format("Can not Change State. Duplicate request. NewState={0}, ReservedState={1}, CurState={2}",
                            StateMachine::StateName(tstate), StateMachine::StateName(_reservedState),
                            StateMachine::StateName(_state)));
        if (immediately) {
            changeStateAsync(tstate).Forget();
            return;
        }
        _isReserved = true;
        _reservedState = tstate;
    }

    // Once per frame: starts a reserved change when no change runs, then ticks the current state.
    void Tick(float dt) {
        if (_cancellationToken.IsCancellationRequested()) return;
        if (_isReserved && !_isChanging) {
            _isReserved = false;
            changeStateAsync(_reservedState).Forget();
        }
        if (_currentState) _currentState->Tick(dt);
    }

    // Once per physics step.
    void FixedTick(float dt) {
        if (_currentState) _currentState->FixedTick(dt);
    }

private:
    struct StateEntry {
        TState Key;
        std::shared_ptr<IStateAsync> State;
    };
    struct TransitionEntry {
        TState From, To;
        std::shared_ptr<ITransition> Transition;
    };

    Engine::Task<void> changeStateAsync(TState tstate) {
        const std::shared_ptr<bool> alive = _alive;
        _isChanging = true;
        try {
            const std::shared_ptr<IStateAsync> previous = std::exchange(_currentState, nullptr);
            if (previous) {
                co_await previous->ExitAsync(_cancellationToken);
                if (!*alive) co_return;
                if (const TransitionEntry* t = FindTransition(_state, tstate)) {
                    const std::shared_ptr<ITransition> transition = t->Transition;
                    co_await transition->Transit(_cancellationToken);
                    if (!*alive) co_return;
                }
            }
            const StateEntry* entry = FindState(tstate);
            if (!entry)
                throw std::runtime_error(fmt::format("State not found. state={0}", StateMachine::StateName(tstate)));
            _prevState = _state;
            _state = tstate;
            _currentState = entry->State;
            if (const std::shared_ptr<IStateAsync> entered = _currentState) {
                co_await entered->EnterAsync(_cancellationToken);
                if (!*alive) co_return;
            }
        } catch (...) {
            // A failed change must not block reserved changes for good: it is over, so no change runs.
            if (*alive) _isChanging = false;
            throw;
        }
        _isChanging = false;
    }

    void ThrowIfTransitionExists(const TState& fromState, const TState& toState) const {
        if (FindTransition(fromState, toState))
            throw std::runtime_error(fmt::format("Transition is already exists. fromState={0}, toState={1}",
                                                 StateMachine::StateName(fromState), StateMachine::StateName(toState)));
    }

    const StateEntry* FindState(const TState& key) const {
        for (const auto& e : _states)
            if (e.Key == key) return &e;
        return nullptr;
    }
    const TransitionEntry* FindTransition(const TState& from, const TState& to) const {
        for (const auto& e : _transitions)
            if (e.From == from && e.To == to) return &e;
        return nullptr;
    }

    TContext _context;
    std::vector<StateEntry> _states;
    std::vector<TransitionEntry> _transitions;
    std::shared_ptr<IStateAsync> _currentState;
    TState _reservedState{};
    TState _state{};
    TState _prevState{};
    bool _isReserved = false;
    bool _isChanging = false;
    Engine::CancellationToken _cancellationToken;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Game
