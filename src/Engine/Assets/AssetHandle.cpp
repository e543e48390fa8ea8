/*
 * Reads and ends a load through a state that all copies of a handle share. Status, key, callbacks
 * and waiting need a load and throw std::logic_error without one, while the result getters answer
 * with empty values. Release and the waiter both rely on the state's status: releasing a running
 * load cancels it and runs its callbacks, and a waiter then ends with CancelledError.
 */
#include "Engine/Assets/AssetHandle.h"

#include <stdexcept>

#include "Engine/Assets/AssetLoadState.h"

namespace Engine {
namespace {

Detail::AssetLoadState& StateOf(const std::shared_ptr<Detail::AssetLoadState>& state) {
    if (!state) throw std::logic_error("This asset handle belongs to no load");
    return *state;
}

// Static empties, so getters that return references have something lasting to refer to.
const std::vector<std::shared_ptr<Asset>> s_none;
const std::vector<std::string> s_noKeys;
const std::string s_noKey;

}  // namespace

AssetLoadStatus AssetHandle::Status() const { return StateOf(_state).Status; }

bool AssetHandle::IsDone() const { return StateOf(_state).IsDone(); }

const std::string& AssetHandle::Key() const {
    auto& keys = StateOf(_state).Keys;
    return keys.empty() ? s_noKey : keys.front();
}

const std::vector<std::shared_ptr<Asset>>& AssetHandle::Assets() const { return _state ? _state->Assets : s_none; }

std::shared_ptr<Asset> AssetHandle::Result() const {
    return _state && !_state->Assets.empty() ? _state->Assets.front() : nullptr;
}

const std::vector<std::string>& AssetHandle::MissingKeys() const { return _state ? _state->Missing : s_noKeys; }

std::exception_ptr AssetHandle::Error() const { return _state ? _state->Error : nullptr; }

std::string AssetHandle::ErrorMessage() const {
    if (!_state || !_state->Error) return {};
    try {
        std::rethrow_exception(_state->Error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

void AssetHandle::OnCompleted(std::function<void(const AssetHandle&)> callback) const {
    auto& state = StateOf(_state);
    if (state.IsDone()) {
        callback(*this);
    } else {
        state.OnCompleted.push_back(std::move(callback));
    }
}

void AssetHandle::Release() {
    if (!_state || _state->Status == AssetLoadStatus::Released) return;
    // Keeps the state alive to the end of this method.
    auto state = _state;  // a completion callback may drop this handle
    // Has to be read before the status changes, since a released load counts as done.
    bool wasRunning = !state->IsDone();
    // Set before the callbacks run, so they see Released and a nested Release returns at once.
    state->Status = AssetLoadStatus::Released;
    state->Assets.clear();
    state->OnEach = nullptr;
    if (wasRunning) {
        state->Stop.Cancel();
        // Moved out first, so the loop walks a list that no callback can change through the state.
        auto callbacks = std::move(state->OnCompleted);
        state->OnCompleted.clear();
        for (auto& cb : callbacks) cb(*this);
    }
}

AssetHandle::Waiter AssetHandle::Wait(CancellationToken token) const {
    StateOf(_state);
    return Waiter(_state, std::move(token));
}

AssetHandle::Waiter::Waiter(std::shared_ptr<Detail::AssetLoadState> state, CancellationToken token)
    : ParkedWait(FramePhase::FrameUpdate, std::move(token)), _state(std::move(state)) {
    // Checks the member, because the parameter has already been moved from.
    StateOf(_state);
}

bool AssetHandle::Waiter::Poll() { return _state->IsDone(); }

std::shared_ptr<Asset> AssetHandle::Waiter::await_resume() {
    ParkedWait::await_resume();
    // A load's own error comes before the release check; a load that succeeded but delivered
    // nothing gives null.
    if (_state->Error) std::rethrow_exception(_state->Error);
    if (_state->Status == AssetLoadStatus::Released)
        throw CancelledError("The load of " + (_state->Keys.empty() ? std::string() : _state->Keys.front()) +
                             " was released");
    return _state->Assets.empty() ? nullptr : _state->Assets.front();
}

}  // namespace Engine
