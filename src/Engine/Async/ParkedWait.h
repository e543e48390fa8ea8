#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "Engine/Async/Cancellation.h"
#include "Engine/Time.h"

namespace Engine {

namespace Detail {

// A link of the scheduler's intrusive lists; a lone link points at itself.
struct WaitLink {
    WaitLink* Prev = this;
    WaitLink* Next = this;

    WaitLink() = default;
    WaitLink(const WaitLink&) = delete;
    WaitLink& operator=(const WaitLink&) = delete;
    ~WaitLink() { Unlink(); }

    bool IsLinked() const { return Next != this; }
    void Unlink() {
        Prev->Next = Next;
        Next->Prev = Prev;
        Prev = Next = this;
    }
    // Appends `link` to the list this sentinel heads.
    void PushBack(WaitLink& link) {
        link.Prev = Prev;
        link.Next = this;
        Prev->Next = &link;
        Prev = &link;
    }
    // Moves every link of `other` (a sentinel) to the end (or the front) of this list.
    void SpliceBack(WaitLink& other);
    void SpliceFront(WaitLink& other);
};

}  // namespace Detail

// The awaitable base of every wait that sits in the scheduler until a run of its phase lets it go: yields,
// frame counts, delays, condition waits, tween awaits. Lives in the awaiting coroutine's frame and leaves the
// scheduler by itself when that frame is destroyed first.
//
// Each run of its phase the scheduler first looks at the token (cancelled: the wait ends with CancelledError)
// and then asks Poll(). A cancellation is therefore seen at the next poll, never inside Cancel().
class ParkedWait : private Detail::WaitLink {
public:
    ParkedWait(FramePhase phase, CancellationToken token) : _phase(phase), _token(std::move(token)) {}
    // Moving is only for waits that are not parked yet (wrapping a wait into a task).
    ParkedWait(ParkedWait&& other) noexcept : _phase(other._phase), _token(std::move(other._token)) {}
    virtual ~ParkedWait() = default;

    FramePhase Phase() const { return _phase; }
    const CancellationToken& Token() const { return _token; }

    // A wait whose token is already cancelled fails at once, without suspending.
    bool await_ready() {
        if (_token.IsCancellationRequested()) {
            _error = std::make_exception_ptr(CancelledError());
            return true;
        }
        return IsOverAtOnce();
    }
    void await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() {
        if (_error) std::rethrow_exception(std::exchange(_error, {}));
    }

protected:
    // Asked once per run of the phase while the token is live; true ends the wait. May throw: the wait then
    // ends with that failure.
    virtual bool Poll() = 0;
    // True when the wait has nothing to wait for (it then does not suspend at all).
    virtual bool IsOverAtOnce() { return false; }
    // For waits with an await_ready of their own: the failure await_resume raises.
    void SetFailure(std::exception_ptr error) { _error = std::move(error); }

private:
    friend class TaskScheduler;

    FramePhase _phase;
    CancellationToken _token;
    std::exception_ptr _error;
    std::coroutine_handle<> _awaiting;
};

}  // namespace Engine
