#include "Engine/Async/Cancellation.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Engine {
namespace Detail {

struct CancelState {
    struct Entry {
        uint64_t Id;
        std::function<void()> Callback;
    };
    bool Cancelled = false;
    uint64_t NextId = 1;
    std::vector<Entry> Callbacks;

    uint64_t Add(std::function<void()> cb) {
        uint64_t id = NextId++;
        Callbacks.push_back({id, std::move(cb)});
        return id;
    }
    void Remove(uint64_t id) {
        auto it = std::find_if(Callbacks.begin(), Callbacks.end(), [id](const Entry& e) { return e.Id == id; });
        if (it != Callbacks.end()) Callbacks.erase(it);
    }
};

}  // namespace Detail

CancellationRegistration::CancellationRegistration(std::shared_ptr<Detail::CancelState> state, uint64_t id)
    : _state(state), _id(id) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Unregister();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() { Unregister(); }

void CancellationRegistration::Unregister() {
    if (_id == 0) return;
    if (auto state = _state.lock()) state->Remove(_id);
    _id = 0;
    _state.reset();
}

bool CancellationToken::IsCancellationRequested() const { return _state && _state->Cancelled; }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw CancelledError();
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

CancellationSource::CancellationSource() : _state(std::make_shared<Detail::CancelState>()) {}

CancellationSource::CancellationSource(const std::vector<CancellationToken>& parents) : CancellationSource() {
    // The links hold the child state weakly: a dropped child is never kept alive by its parents.
    std::weak_ptr<Detail::CancelState> weak = _state;
    for (const auto& parent : parents) {
        if (!parent.CanBeCancelled()) continue;
        if (parent.IsCancellationRequested()) {
            // Born cancelled: no link is needed, and none of the earlier ones either.
            _state->Cancelled = true;
            _parentLinks.clear();
            return;
        }
        _parentLinks.push_back(parent.Register([weak] {
            if (auto child = weak.lock()) CancellationSource::CancelState(child);
        }));
    }
}

CancellationSource& CancellationSource::operator=(CancellationSource&& other) noexcept {
    if (this != &other) {
        _parentLinks = std::move(other._parentLinks);
        _state = std::move(other._state);
    }
    return *this;
}

bool CancellationSource::IsCancellationRequested() const { return _state && _state->Cancelled; }

void CancellationSource::Cancel() {
    // A callback may drop or replace this very source (a state machine starting its next state): keep the
    // state alive through our own reference, never through the member.
    if (auto state = _state) CancelState(state);
}

void CancellationSource::CancelState(std::shared_ptr<Detail::CancelState> state) {
    if (state->Cancelled) return;
    state->Cancelled = true;
    // Callbacks may register or unregister others while we run them: take them out first. Every callback runs
    // even when an earlier one throws; the first failure is raised once all have run.
    auto callbacks = std::move(state->Callbacks);
    state->Callbacks.clear();
    std::exception_ptr first;
    for (auto& entry : callbacks) {
        try {
            entry.Callback();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace Engine
