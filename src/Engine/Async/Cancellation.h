#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {

// A wait parked on a token: linked into the token's shared state while it waits and told inside Cancel(), before
// the callbacks run. Only the task scheduler listens, and it only moves the wait to the next run of its phase:
// nothing resumes inside the cancel. Unlinking is O(1), however many waits share the token.
struct CancelListener {
    CancelListener* Prev = nullptr;
    CancelListener* Next = nullptr;
    void (*Notify)(CancelListener&) noexcept = nullptr;

    bool IsListening() const { return Next != nullptr; }
    void StopListening() noexcept {
        if (!Next) return;
        Prev->Next = Next;
        Next->Prev = Prev;
        Prev = Next = nullptr;
    }
};

// What a source and its tokens share: the flag and the callbacks still registered. Counted by hand, without
// atomics: tokens belong to the main thread, and a wait copies its token every time it waits.
struct CancelState {
    struct Entry {
        uint64_t Id;
        std::function<void()> Callback;
    };
    uint32_t Strong = 1;  // sources and tokens
    uint32_t Weak = 1;    // registrations and links, plus one for all strong owners together
    bool Cancelled = false;
    uint64_t NextId = 1;
    std::vector<Entry> Callbacks;
    std::vector<Entry>* Running = nullptr;  // the callbacks a cancel is running right now
    CancelListener Listeners;               // the ring of parked waits; this entry is its head

    CancelState() { Listeners.Prev = Listeners.Next = &Listeners; }
    CancelState(const CancelState&) = delete;
    CancelState& operator=(const CancelState&) = delete;

    uint64_t Add(std::function<void()> cb);
    void Remove(uint64_t id);
    void AddStrong() { ++Strong; }
    // Inline: every wait drops a copy of its token when it ends.
    void ReleaseStrong() {
        if (--Strong == 0) [[unlikely]]
            LastStrongGone();
    }
    void LastStrongGone();
    void AddWeak() { ++Weak; }
    void ReleaseWeak() {
        if (--Weak == 0) delete this;
    }
};

}  // namespace Detail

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
    CancellationRegistration(CancellationRegistration&& other) noexcept
        : _state(std::exchange(other._state, nullptr)), _id(std::exchange(other._id, 0)) {}
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Unregister(); }

    void Unregister();
    // True while the callback waits on a token that can still be cancelled.
    bool IsRegistered() const { return _state && _state->Strong > 0 && !_state->Cancelled; }

private:
    friend class CancellationToken;
    // Takes a weak reference on `state`.
    CancellationRegistration(Detail::CancelState* state, uint64_t id);

    Detail::CancelState* _state = nullptr;
    uint64_t _id = 0;
};

// A read-only view of a cancellation source. The default token is never cancelled. Main thread only.
class CancellationToken {
public:
    CancellationToken() = default;
    CancellationToken(const CancellationToken& other) noexcept : _state(other._state) {
        if (_state) _state->AddStrong();
    }
    CancellationToken(CancellationToken&& other) noexcept : _state(std::exchange(other._state, nullptr)) {}
    CancellationToken& operator=(const CancellationToken& other) noexcept {
        CancellationToken copy(other);
        std::swap(_state, copy._state);
        return *this;
    }
    CancellationToken& operator=(CancellationToken&& other) noexcept {
        if (this != &other) {
            Release();
            _state = std::exchange(other._state, nullptr);
        }
        return *this;
    }
    ~CancellationToken() { Release(); }

    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->Cancelled; }
    bool CanBeCancelled() const { return _state != nullptr; }
    // Throws CancelledError when cancelled.
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw CancelledError();
    }
    // Runs the callback inside the cancel call (or at once when already cancelled).
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;
    // For the task scheduler: tells `listener` inside Cancel() unless it stops listening first. The listener must
    // hold a copy of this token while it listens. Does nothing on the empty or an already cancelled token.
    void Listen(Detail::CancelListener& listener) const noexcept {
        if (!_state || _state->Cancelled) return;
        Detail::CancelListener& head = _state->Listeners;
        listener.Next = &head;
        listener.Prev = head.Prev;
        head.Prev->Next = &listener;
        head.Prev = &listener;
    }

    bool operator==(const CancellationToken& other) const { return _state == other._state; }

private:
    friend class CancellationSource;
    friend struct Detail::CancelState;
    // Adopts one strong reference.
    explicit CancellationToken(Detail::CancelState* adopted) noexcept : _state(adopted) {}
    void Release() noexcept {
        if (auto* s = std::exchange(_state, nullptr)) s->ReleaseStrong();
    }

    Detail::CancelState* _state = nullptr;
};

// Owns a token and cancels it. A linked source is cancelled with any of its parents and unregisters from
// them when it is dropped (or replaced). Main thread only.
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

    CancellationToken Token() const { return _token; }
    bool IsCancellationRequested() const { return _token.IsCancellationRequested(); }
    // Runs every callback registered on the token, inside this call (a failing callback does not stop the
    // others; the first failure is raised afterwards). Cancelling twice does nothing.
    void Cancel();

private:
    static void CancelState(CancellationToken state);

    CancellationToken _token;
    std::vector<CancellationRegistration> _parentLinks;
};

}  // namespace Engine
