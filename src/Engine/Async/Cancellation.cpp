#include "Engine/Async/Cancellation.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Engine {
namespace Detail {

uint64_t CancelState::Add(std::function<void()> cb) {
    uint64_t id = NextId++;
    Callbacks.push_back({id, std::move(cb)});
    return id;
}

void CancelState::Remove(uint64_t id) {
    auto it = std::find_if(Callbacks.begin(), Callbacks.end(), [id](const Entry& e) { return e.Id == id; });
    if (it != Callbacks.end()) Callbacks.erase(it);
    // Dropped while a cancel runs the callbacks: it must not run after its owner let it go. The entry stays
    // in place (it may be the one running now) and is only marked.
    if (Running)
        for (auto& e : *Running)
            if (e.Id == id) e.Id = 0;
}

void CancelState::LastStrongGone() {
    // Nothing can cancel it any more: let the callbacks go (they may hold references of their own).
    auto callbacks = std::move(Callbacks);
    Callbacks.clear();
    callbacks.clear();
    ReleaseWeak();
}

namespace {

// A weak reference to a state, for callbacks that must not keep it alive.
class WeakCancelRef {
public:
    explicit WeakCancelRef(CancelState* state) : _state(state) { _state->AddWeak(); }
    WeakCancelRef(const WeakCancelRef& other) : _state(other._state) { _state->AddWeak(); }
    WeakCancelRef& operator=(const WeakCancelRef&) = delete;
    ~WeakCancelRef() { _state->ReleaseWeak(); }
    CancelState* Alive() const { return _state->Strong > 0 ? _state : nullptr; }

private:
    CancelState* _state;
};

}  // namespace
}  // namespace Detail

CancellationRegistration::CancellationRegistration(Detail::CancelState* state, uint64_t id) : _state(state), _id(id) {
    _state->AddWeak();
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Unregister();
        _state = std::exchange(other._state, nullptr);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void CancellationRegistration::Unregister() {
    auto* state = std::exchange(_state, nullptr);
    if (!state) return;
    if (state->Strong > 0) state->Remove(_id);
    _id = 0;
    state->ReleaseWeak();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return {};
    if (_state->Cancelled) {
        callback();
        return {};
    }
    uint64_t id = _state->Add(std::move(callback));
    return CancellationRegistration(_state, id);
}

CancellationSource::CancellationSource() : _token(new Detail::CancelState) {}

CancellationSource::CancellationSource(const std::vector<CancellationToken>& parents) : CancellationSource() {
    for (const auto& parent : parents) {
        if (!parent.CanBeCancelled()) continue;
        if (parent.IsCancellationRequested()) {
            // Born cancelled: no link is needed, and none of the earlier ones either.
            _token._state->Cancelled = true;
            _parentLinks.clear();
            return;
        }
        // The links hold the child weakly: a dropped child is never kept alive by its parents.
        _parentLinks.push_back(parent.Register([child = Detail::WeakCancelRef(_token._state)] {
            if (auto* alive = child.Alive()) {
                alive->AddStrong();
                CancellationSource::CancelState(CancellationToken(alive));
            }
        }));
    }
}

CancellationSource& CancellationSource::operator=(CancellationSource&& other) noexcept {
    if (this != &other) {
        _parentLinks = std::move(other._parentLinks);
        _token = std::move(other._token);
    }
    return *this;
}

void CancellationSource::Cancel() {
    // A callback may drop or replace this very source (a state machine starting its next state): keep the
    // state alive through our own reference, never through the member.
    if (_token.CanBeCancelled()) CancelState(_token);
}

void CancellationSource::CancelState(CancellationToken token) {
    Detail::CancelState* state = token._state;
    if (state->Cancelled) return;
    state->Cancelled = true;
    // The parked waits first: telling them runs no code of the game, so none of them can change the ring.
    Detail::CancelListener& head = state->Listeners;
    while (head.Next != &head) {
        Detail::CancelListener* listener = head.Next;
        listener->StopListening();
        listener->Notify(*listener);
    }
    // Callbacks may register or unregister others while we run them: take them out first. Every callback runs
    // even when an earlier one throws; the first failure is raised once all have run.
    auto callbacks = std::move(state->Callbacks);
    state->Callbacks.clear();
    state->Running = &callbacks;
    std::exception_ptr first;
    for (size_t i = 0; i < callbacks.size(); ++i) {
        if (callbacks[i].Id == 0) continue;  // unregistered by an earlier callback
        try {
            callbacks[i].Callback();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    state->Running = nullptr;
    if (first) std::rethrow_exception(first);
}

}  // namespace Engine
