#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace Detail {
struct CancelState;
}

// Raised into a task whose token was cancelled. Derive from it for more specific cancellations.
class CancelledError : public std::runtime_error {
public:
    CancelledError() : std::runtime_error("The operation was cancelled.") {}
    explicit CancelledError(const std::string& message) : std::runtime_error(message) {}
};

// Keeps a callback registered on a token; unregisters it when dropped.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::shared_ptr<Detail::CancelState> state, uint64_t id);
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration();

    void Unregister();
    bool IsRegistered() const { return _id != 0 && !_state.expired(); }

private:
    std::weak_ptr<Detail::CancelState> _state;
    uint64_t _id = 0;
};

// A read-only view of a cancellation source. The default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCancelled() const { return _state != nullptr; }
    // Throws CancelledError when cancelled.
    void ThrowIfCancellationRequested() const;
    // Runs the callback inside the cancel call (or at once when already cancelled).
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const { return _state == other._state; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancelState> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::CancelState> _state;
};

// Owns a token and cancels it. A linked source is cancelled with any of its parents and unregisters from
// them when it is dropped.
class CancellationSource {
public:
    CancellationSource();
    explicit CancellationSource(const std::vector<CancellationToken>& parents);
    static CancellationSource LinkedTo(CancellationToken parent) { return CancellationSource({parent}); }
    CancellationSource(CancellationSource&&) noexcept = default;
    CancellationSource& operator=(CancellationSource&&) noexcept;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;
    ~CancellationSource() = default;

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const;
    // Runs every callback registered on the token, inside this call (a failing callback does not stop the
    // others; the first failure is raised afterwards). Cancelling twice does nothing.
    void Cancel();

private:
    static void CancelState(std::shared_ptr<Detail::CancelState> state);

    std::shared_ptr<Detail::CancelState> _state;
    std::vector<CancellationRegistration> _parentLinks;
};

}  // namespace Engine
