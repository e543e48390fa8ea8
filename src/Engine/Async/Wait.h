#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/ParkedWait.h"
#include "Engine/Time.h"
#include "Engine/TimeSpan.h"

namespace Engine {

// Where a wait resumes and what cancels it, as one braced value: `Wait::Yield({FramePhase::LateUpdate, ct})`.
// The waits also take a phase and a token directly, in either order: `Wait::Delay(0.1, FramePhase::EndOfFrame, ct)`.
struct WaitOptions {
    FramePhase Phase = FramePhase::FrameUpdate;
    CancellationToken Token;

    WaitOptions() = default;
    WaitOptions(CancellationToken token) : Token(std::move(token)) {}
    WaitOptions(FramePhase phase, CancellationToken token = {}) : Phase(phase), Token(std::move(token)) {}
};

// A phase or a token, given to a wait.
template <class T>
concept WaitOption =
    std::same_as<std::remove_cvref_t<T>, FramePhase> || std::same_as<std::remove_cvref_t<T>, CancellationToken>;

// The waits of the frame loop, to be co_awaited inside a Task. Each resumes in a run of its phase (by default
// the frame update), fails with CancelledError at its next poll once its token is cancelled, and fails at once
// when the token is cancelled already. Options: none, a FramePhase, a CancellationToken, both (either order), or
// a braced WaitOptions.
class Wait {
public:
    class YieldWait;
    class FrameWait;
    class DelayWait;
    class ConditionWait;

    // Resumes in the next run of the phase: this frame's if the phase has not run yet, else the next frame's.
    template <WaitOption... Options>
    static YieldWait Yield(const Options&... options);
    static YieldWait Yield(const WaitOptions& options);

    // Resumes in the first run of the phase at least `count` frames later (NextFrame: one). A count of 0 or less
    // does not suspend.
    template <WaitOption... Options>
    static FrameWait NextFrame(const Options&... options);
    static FrameWait NextFrame(const WaitOptions& options);
    template <WaitOption... Options>
    static FrameWait Frames(int count, const Options&... options);
    static FrameWait Frames(int count, const WaitOptions& options);

    // Adds each frame's time (scaled or unscaled) from the frame after this call and resumes in the first run
    // of the phase at which the sum reaches `seconds`; never in the frame of the call. Under a time scale of 0
    // a scaled delay does not end.
    template <WaitOption... Options>
    static DelayWait Delay(double seconds, const Options&... options);
    static DelayWait Delay(double seconds, const WaitOptions& options);
    template <WaitOption... Options>
    static DelayWait Delay(TimeSpan length, const Options&... options);
    static DelayWait Delay(TimeSpan length, const WaitOptions& options);
    template <WaitOption... Options>
    static DelayWait DelayUnscaled(double seconds, const Options&... options);
    static DelayWait DelayUnscaled(double seconds, const WaitOptions& options);

    // Polls the condition once per run of the phase, the first time at the first run after this call; While
    // resumes once it is false, Until once it is true. A condition that throws ends the wait with that failure.
    // Name a capturing lambda before the co_await: g++ 12 destroys a capturing closure written inside a co_await
    // expression twice (scripts/check-await-captures.pl keeps watch).
    template <WaitOption... Options>
    static ConditionWait While(std::function<bool()> condition, const Options&... options);
    static ConditionWait While(std::function<bool()> condition, const WaitOptions& options);
    template <WaitOption... Options>
    static ConditionWait Until(std::function<bool()> condition, const Options&... options);
    static ConditionWait Until(std::function<bool()> condition, const WaitOptions& options);
};

// The awaitables. Their options go straight into the wait (no temporaries: every byte of a waiting task's frame
// is touched again each frame it waits).
class [[nodiscard]] Wait::YieldWait : public Detail::WaitCore {
public:
    template <class... Options>
    explicit YieldWait(const Options&... options) : WaitCore(Kind::Yield) {
        (SetOption(options), ...);
    }
};

class [[nodiscard]] Wait::FrameWait : public Detail::WaitCore {
public:
    template <class... Options>
    explicit FrameWait(int count, const Options&... options)
        : WaitCore(Kind::Frames), _untilFrame(Time::FrameCount() + count) {
        (SetOption(options), ...);
    }

    // A count of 0 or less does not suspend.
    bool await_ready() { return WaitCore::await_ready() || _untilFrame <= Time::FrameCount(); }

private:
    friend class TaskScheduler;
    friend struct Detail::WaitQueues;
    int64_t _untilFrame;  // over at the first run of its phase in this frame or later
};

// Kept in a timer order while parked, and told of its token's cancel (a long delay is never looked at).
class [[nodiscard]] Wait::DelayWait : public Detail::WaitCore, private Detail::CancelListener {
public:
    template <class... Options>
    DelayWait(double seconds, bool unscaled, const Options&... options)
        : WaitCore(Kind::Delay), _length(seconds), _startFrame(Time::FrameCount()), _unscaled(unscaled) {
        (SetOption(options), ...);
    }

private:
    friend class TaskScheduler;
    friend struct Detail::WaitQueues;
    double _length;
    int64_t _startFrame;  // the frame of the call, whose time does not count
    // While parked: what it resumes, and where the scheduler keeps it.
    std::coroutine_handle<> _awaiting;
    uint32_t _index = 0;
    uint8_t _where = 0;
    bool _unscaled;
};

class [[nodiscard]] Wait::ConditionWait : public ParkedWait {
public:
    template <class... Options>
    ConditionWait(std::function<bool()> condition, bool untilTrue, const Options&... options)
        : _condition(std::move(condition)), _untilTrue(untilTrue) {
        (SetOption(options), ...);
    }

protected:
    bool Poll() override { return _condition() == _untilTrue; }

private:
    std::function<bool()> _condition;
    bool _untilTrue;
};

template <WaitOption... Options>
Wait::YieldWait Wait::Yield(const Options&... options) {
    return YieldWait(options...);
}
inline Wait::YieldWait Wait::Yield(const WaitOptions& o) { return YieldWait(o.Phase, o.Token); }

template <WaitOption... Options>
Wait::FrameWait Wait::NextFrame(const Options&... options) {
    return FrameWait(1, options...);
}
inline Wait::FrameWait Wait::NextFrame(const WaitOptions& o) { return FrameWait(1, o.Phase, o.Token); }

template <WaitOption... Options>
Wait::FrameWait Wait::Frames(int count, const Options&... options) {
    return FrameWait(count, options...);
}
inline Wait::FrameWait Wait::Frames(int count, const WaitOptions& o) { return FrameWait(count, o.Phase, o.Token); }

template <WaitOption... Options>
Wait::DelayWait Wait::Delay(double seconds, const Options&... options) {
    return DelayWait(seconds, false, options...);
}
inline Wait::DelayWait Wait::Delay(double seconds, const WaitOptions& o) {
    return DelayWait(seconds, false, o.Phase, o.Token);
}
template <WaitOption... Options>
Wait::DelayWait Wait::Delay(TimeSpan length, const Options&... options) {
    return DelayWait(length.TotalSeconds(), false, options...);
}
inline Wait::DelayWait Wait::Delay(TimeSpan length, const WaitOptions& o) {
    return DelayWait(length.TotalSeconds(), false, o.Phase, o.Token);
}
template <WaitOption... Options>
Wait::DelayWait Wait::DelayUnscaled(double seconds, const Options&... options) {
    return DelayWait(seconds, true, options...);
}
inline Wait::DelayWait Wait::DelayUnscaled(double seconds, const WaitOptions& o) {
    return DelayWait(seconds, true, o.Phase, o.Token);
}

template <WaitOption... Options>
Wait::ConditionWait Wait::While(std::function<bool()> condition, const Options&... options) {
    return ConditionWait(std::move(condition), false, options...);
}
inline Wait::ConditionWait Wait::While(std::function<bool()> condition, const WaitOptions& o) {
    return ConditionWait(std::move(condition), false, o.Phase, o.Token);
}
template <WaitOption... Options>
Wait::ConditionWait Wait::Until(std::function<bool()> condition, const Options&... options) {
    return ConditionWait(std::move(condition), true, options...);
}
inline Wait::ConditionWait Wait::Until(std::function<bool()> condition, const WaitOptions& o) {
    return ConditionWait(std::move(condition), true, o.Phase, o.Token);
}

}  // namespace Engine
