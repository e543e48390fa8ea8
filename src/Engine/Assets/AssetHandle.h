#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Async/Cancellation.h"
#include "Engine/Async/ParkedWait.h"

namespace Engine {

enum class AssetLoadStatus {
    Loading,    // not finished yet
    Succeeded,  // every asset it found was delivered
    Failed,     // ended by an error (see Error()) or stopped by a runtime reset
    Released,   // let go of by its owner
};

namespace Detail {
struct AssetLoadState;
}

// A load of the asset store, running or finished: what it delivered and how it ended. Copies share one load.
// The handle keeps the delivered assets alive until it is released; releasing a load that still runs stops it.
//
//     AssetHandle handle = AssetStore::Load<PrefabAsset>(key);
//     _loadHandles.push_back(handle);
//     auto prefab = co_await handle.Wait<PrefabAsset>(token);
class AssetHandle {
public:
    AssetHandle() = default;  // no load
    explicit AssetHandle(std::shared_ptr<Detail::AssetLoadState> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    AssetLoadStatus Status() const;
    // Succeeded or failed (a released load also counts as done).
    bool IsDone() const;
    // The key asked for (the first of a list).
    const std::string& Key() const;

    // What was delivered, in the order it was delivered; empty once released.
    const std::vector<std::shared_ptr<Asset>>& Assets() const;
    // The first delivered asset, or null.
    std::shared_ptr<Asset> Result() const;
    template <class T>
    std::shared_ptr<T> ResultAs() const {
        return std::dynamic_pointer_cast<T>(Result());
    }
    // Keys of a union load that named nothing.
    const std::vector<std::string>& MissingKeys() const;
    // Why it failed; empty unless Failed.
    std::exception_ptr Error() const;
    std::string ErrorMessage() const;

    // Runs once the load is done (at once when it already is).
    void OnCompleted(std::function<void(const AssetHandle&)> callback) const;

    // Lets go of what it delivered; every copy of the handle reads Released afterwards. Releasing twice does
    // nothing.
    void Release();

    // co_await handle.Wait(token): resumes in the frame update once the load is done, with the first delivered
    // asset, or raises the load's error; a cancelled token ends the wait (not the load) with CancelledError at its
    // next poll, at once when it is cancelled already.
    class Waiter;
    Waiter Wait(CancellationToken token = {}) const;
    template <class T>
    class TypedWaiter;
    template <class T>
    TypedWaiter<T> Wait(CancellationToken token = {}) const;

    bool operator==(const AssetHandle& other) const { return _state == other._state; }

private:
    std::shared_ptr<Detail::AssetLoadState> _state;
};

class AssetHandle::Waiter : public ParkedWait {
public:
    Waiter(std::shared_ptr<Detail::AssetLoadState> state, CancellationToken token);
    std::shared_ptr<Asset> await_resume();

protected:
    bool Poll() override;
    bool IsOverAtOnce() override { return Poll(); }

private:
    std::shared_ptr<Detail::AssetLoadState> _state;
};

template <class T>
class AssetHandle::TypedWaiter : public Waiter {
public:
    using Waiter::Waiter;
    std::shared_ptr<T> await_resume() { return std::dynamic_pointer_cast<T>(Waiter::await_resume()); }
};

template <class T>
AssetHandle::TypedWaiter<T> AssetHandle::Wait(CancellationToken token) const {
    return TypedWaiter<T>(_state, std::move(token));
}

}  // namespace Engine
