#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "Engine/Async/Cancellation.h"
#include "Engine/Time.h"

namespace Engine {

namespace Detail {
struct WaitQueues;
}

// The awaitable base of every wait that sits in the scheduler until a run of its phase lets it go: yields,
// frame counts, delays, condition waits, tween awaits, asset loads. Lives in the awaiting coroutine's frame and
// leaves the scheduler by itself if that frame is destroyed first.
//
// The scheduler knows when yields and frame counts are over by the frame, and keeps delays in a timer order
// per clock, told of their token's cancel; only the other waits are asked Poll() at each run of their phase.
// A cancelled token ends the wait with CancelledError at the next run of its phase, in its place among the
// others, never inside Cancel().
class ParkedWait {
public:
    // How the scheduler tells that the wait is over.
    enum class Kind : uint8_t {
        Polled,  // asked Poll() at every run of its phase
        Yield,   // over at the next run of its phase
        Frames,  // over at the first run in its frame (Wait::FrameWait)
        Delay,   // over once its clock has run its length (Wait::DelayWait)
    };

    ParkedWait(FramePhase phase, CancellationToken token) : _token(std::move(token)), _phase(phase) {}
    // The frame update, without a token: change them through SetOption.
    ParkedWait() = default;
    // Moving is only for waits that are not parked yet (wrapping a wait into a task).
    ParkedWait(ParkedWait&& other) noexcept
        : _token(std::move(other._token)), _phase(other._phase), _kind(other._kind) {}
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
    explicit ParkedWait(Kind kind) : _kind(kind) {}
    // Asked once per run of the phase while the token is live (polled waits only); true ends the wait. May
    // throw: the wait then ends with that failure.
    virtual bool Poll() { return true; }
    // True when the wait has nothing to wait for (it then does not suspend at all).
    virtual bool IsOverAtOnce() { return false; }
    void SetOption(FramePhase phase) { _phase = phase; }
    void SetOption(const CancellationToken& token) { _token = token; }
    // For waits with an await_ready of their own: the failure await_resume raises.
    void SetFailure(std::exception_ptr error);

private:
    friend class TaskScheduler;
    friend struct Detail::WaitQueues;

    enum class Outcome : uint8_t { Over, Cancelled, Failed };
    void RaiseFailure();
    void DropFailure() noexcept;
    void Unpark() noexcept;

    // Kept small: every wait of a task that waits each frame is made, parked and resumed each frame.
    CancellationToken _token;
    uint64_t _seq = 0;  // its place in the order of parking, while parked
    FramePhase _phase = FramePhase::FrameUpdate;
    Outcome _outcome = Outcome::Over;
    Kind _kind = Kind::Polled;
    bool _parked = false;  // in the scheduler
};

}  // namespace Engine
