#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "Engine/Async/Cancellation.h"
#include "Engine/Time.h"

namespace Engine {

// The awaitable base of every wait that sits in the scheduler until a run of its phase lets it go: yields,
// frame counts, delays, condition waits, tween awaits, asset loads. Lives in the awaiting coroutine's frame and
// leaves the scheduler by itself if that frame is destroyed first.
//
// Each run of its phase the scheduler first looks at the token (cancelled: the wait ends with CancelledError)
// and then asks Poll(). A cancellation is therefore seen at the next poll, never inside Cancel().
class ParkedWait {
public:
    ParkedWait(FramePhase phase, CancellationToken token) : _token(std::move(token)), _phase(phase) {}
    // The frame update, without a token: change them through SetOption.
    ParkedWait() = default;
    // Moving is only for waits that are not parked yet (wrapping a wait into a task).
    ParkedWait(ParkedWait&& other) noexcept : _token(std::move(other._token)), _phase(other._phase) {}
    ParkedWait& operator=(ParkedWait&&) = delete;
    virtual ~ParkedWait() {
        if (_parked) Unpark();
        if (_outcome == Outcome::Failed) DropFailure();
    }

    FramePhase Phase() const { return _phase; }
    const CancellationToken& Token() const { return _token; }

    // A wait whose token is already cancelled fails at once, without suspending.
    bool await_ready() {
        if (_token.IsCancellationRequested()) {
            _outcome = Outcome::Cancelled;
            return true;
        }
        return IsOverAtOnce();
    }
    void await_suspend(std::coroutine_handle<> awaiting);  // parks the wait with the coroutine to resume
    void await_resume() {
        if (_outcome != Outcome::Over) RaiseFailure();
    }

protected:
    // Asked once per run of the phase while the token is live; true ends the wait. May throw: the wait then
    // ends with that failure.
    virtual bool Poll() = 0;
    // True when the wait has nothing to wait for (it then does not suspend at all).
    virtual bool IsOverAtOnce() { return false; }
    void SetOption(FramePhase phase) { _phase = phase; }
    void SetOption(const CancellationToken& token) { _token = token; }
    // For waits with an await_ready of their own: the failure await_resume raises.
    void SetFailure(std::exception_ptr error);

private:
    friend class TaskScheduler;

    enum class Outcome : uint8_t { Over, Cancelled, Failed };
    void RaiseFailure();
    void DropFailure() noexcept;
    void Unpark() noexcept;

    // Kept small: the scheduler touches these for every wait in every run (the coroutine to resume is kept in
    // the scheduler's list, beside the wait).
    CancellationToken _token;
    FramePhase _phase = FramePhase::FrameUpdate;
    Outcome _outcome = Outcome::Over;
    bool _parked = false;  // in one of the scheduler's lists
};

}  // namespace Engine
