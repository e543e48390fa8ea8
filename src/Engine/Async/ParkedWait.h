#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "Engine/Async/Cancellation.h"
#include "Engine/Time.h"

namespace Engine {

class TaskScheduler;

namespace Detail {
struct WaitQueues;
class WaitCore;

// A parked wait and the coroutine it resumes.
struct ParkedEntry {
    WaitCore* Wait;  // null: its frame was destroyed
    std::coroutine_handle<> Awaiting;
};

// Parked waits in order: a plain growing array, so that adding one is a handful of instructions inlined where a
// task parks, its growth out of line.
class ParkedEntries {
public:
    ParkedEntries() = default;
    ParkedEntries(ParkedEntries&& other) noexcept
        : _begin(std::exchange(other._begin, nullptr)),
          _end(std::exchange(other._end, nullptr)),
          _limit(std::exchange(other._limit, nullptr)) {}
    ParkedEntries& operator=(ParkedEntries&& other) noexcept {
        std::swap(_begin, other._begin);
        std::swap(_end, other._end);
        std::swap(_limit, other._limit);
        return *this;
    }
    ParkedEntries(const ParkedEntries&) = delete;
    ParkedEntries& operator=(const ParkedEntries&) = delete;
    ~ParkedEntries() { ::operator delete(_begin); }

    ParkedEntry* begin() const { return _begin; }
    ParkedEntry* end() const { return _end; }
    ParkedEntry* data() const { return _begin; }
    size_t size() const { return static_cast<size_t>(_end - _begin); }
    size_t capacity() const { return static_cast<size_t>(_limit - _begin); }
    bool empty() const { return _end == _begin; }
    ParkedEntry& operator[](size_t i) const { return _begin[i]; }
    void clear() { _end = _begin; }

    void push_back(const ParkedEntry& e) {
        if (_end != _limit) [[likely]] {
            *_end++ = e;
            return;
        }
        GrowAndAdd(e);
    }
    void reserve(size_t count);
    // Adds [first, last) at the end.
    void Append(const ParkedEntry* first, const ParkedEntry* last);
    // Drops the entries whose wait is null, keeping the others in order.
    void DropEmpty();

private:
    [[gnu::noinline]] void GrowAndAdd(ParkedEntry e);

    ParkedEntry* _begin = nullptr;
    ParkedEntry* _end = nullptr;
    ParkedEntry* _limit = nullptr;
};

// The part of the scheduler that parking a wait other than a delay touches, seen here so that parking is
// inlined into the waiting coroutine (a task that waits every frame parks every frame). The scheduler owns it
// (it is the base of its queues) and makes it on first use; it is never destroyed.
struct ParkingLot {
    struct PhaseWaits {
        ParkedEntries Waits;  // in the order of parking
        // Delays parked for the phase. While there are none, the waits parked in the queue need no number of
        // their own (0): they come before any delay parked later, which is all a number is for.
        int Delays = 0;
    };
    PhaseWaits* Lists[FramePhaseCount] = {};  // each phase's, inside the scheduler's queues
    uint64_t NextSeq = 1;                     // the number of the next wait parked while its phase has delays

    static ParkingLot& Get() {
        if (s_lot) [[likely]]
            return *s_lot;
        return Make();
    }

private:
    static ParkingLot& Make();
    static constinit inline ParkingLot* s_lot = nullptr;
};

// The base of every wait that sits in the scheduler until a run of its phase lets it go: yields, frame counts,
// delays, and the polled waits (ParkedWait). Lives in the awaiting coroutine's frame and leaves the scheduler by
// itself if that frame is destroyed first. Not polymorphic: a task that waits every frame makes, parks and ends
// one of these every frame, so it carries no table and nothing of it is virtual.
//
// The scheduler knows when yields and frame counts are over by the frame, and keeps delays in a timer order
// per clock, told of their token's cancel; only polled waits are asked Poll() at each run of their phase.
// A cancelled token ends the wait with CancelledError at the next run of its phase, in its place among the
// others, never inside Cancel().
class WaitCore {
public:
    // How the scheduler tells that the wait is over.
    enum class Kind : uint8_t {
        Polled,  // a ParkedWait, asked Poll() at every run of its phase
        Yield,   // over at the next run of its phase
        Frames,  // over at the first run in its frame (Wait::FrameWait)
        Delay,   // over once its clock has run its length (Wait::DelayWait)
    };

    WaitCore& operator=(WaitCore&&) = delete;

    FramePhase Phase() const { return _phase; }
    const CancellationToken& Token() const { return _token; }

    // A wait whose token is already cancelled fails at once, without suspending.
    bool await_ready() {
        if (_token.IsCancellationRequested()) [[unlikely]] {
            _outcome = Outcome::Cancelled;
            return true;
        }
        return false;
    }
    // Parks the wait with the coroutine to resume.
    void await_suspend(std::coroutine_handle<> awaiting) {
        if (_kind == Kind::Delay) [[unlikely]]
            return ParkDelay(awaiting);
        ParkingLot& lot = ParkingLot::Get();
        ParkingLot::PhaseWaits& list = *lot.Lists[static_cast<int>(_phase)];
        _parked = true;
        _seq = list.Delays ? lot.NextSeq++ : 0;
        list.Waits.push_back({this, awaiting});
    }
    void await_resume() {
        if (_outcome != Outcome::Over) [[unlikely]]
            RaiseFailure();
    }

protected:
    WaitCore(Kind kind, FramePhase phase, CancellationToken token)
        : _token(std::move(token)), _phase(phase), _kind(kind) {}
    explicit WaitCore(Kind kind) : _kind(kind) {}
    // Moving is only for waits that are not parked yet (wrapping a wait into a task).
    WaitCore(WaitCore&& other) noexcept : _token(std::move(other._token)), _phase(other._phase), _kind(other._kind) {}
    ~WaitCore() {
        if (_parked) Unpark();
        if (_outcome == Outcome::Failed) [[unlikely]]
            DropFailure();
    }

    void SetOption(FramePhase phase) { _phase = phase; }
    void SetOption(const CancellationToken& token) { _token = token; }
    // For waits with an await_ready of their own: the failure await_resume raises.
    void SetFailure(std::exception_ptr error);

private:
    friend class Engine::TaskScheduler;
    friend struct WaitQueues;

    enum class Outcome : uint8_t { Over, Cancelled, Failed };
    void RaiseFailure();
    void DropFailure() noexcept;
    void Unpark() noexcept;
    void ParkDelay(std::coroutine_handle<> awaiting);

    // Kept small: every wait of a task that waits each frame is made, parked and resumed each frame.
    CancellationToken _token;
    uint64_t _seq;  // its place in the order of parking, set when it parks
    FramePhase _phase = FramePhase::FrameUpdate;
    Outcome _outcome = Outcome::Over;
    Kind _kind;
    bool _parked = false;  // in the scheduler
};

}  // namespace Detail

// The awaitable base of the waits that only know they are over when asked: condition waits, tween awaits, asset
// loads. The scheduler asks Poll() at each run of the wait's phase while its token is live.
class ParkedWait : public Detail::WaitCore {
public:
    ParkedWait(FramePhase phase, CancellationToken token) : WaitCore(Kind::Polled, phase, std::move(token)) {}
    // The frame update, without a token: change them through SetOption.
    ParkedWait() : WaitCore(Kind::Polled) {}
    ParkedWait(ParkedWait&& other) noexcept = default;
    virtual ~ParkedWait() = default;

    // A wait whose token is already cancelled fails at once, without suspending.
    bool await_ready() { return WaitCore::await_ready() || IsOverAtOnce(); }

protected:
    // Asked once per run of the phase while the token is live; true ends the wait. May throw: the wait then ends
    // with that failure.
    virtual bool Poll() { return true; }
    // True when the wait has nothing to wait for (it then does not suspend at all).
    virtual bool IsOverAtOnce() { return false; }

private:
    friend class TaskScheduler;
};

}  // namespace Engine
