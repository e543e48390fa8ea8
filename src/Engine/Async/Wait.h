#pragma once

#include <cstdint>
#include <functional>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/ParkedWait.h"
#include "Engine/Time.h"
#include "Engine/TimeSpan.h"

namespace Engine {

// Where a wait resumes and what cancels it. Converts from a token or a phase, so calls read
// `Wait::NextFrame(ct)`, `Wait::Delay(0.1, FramePhase::EndOfFrame)` or `Wait::Yield({FramePhase::LateUpdate, ct})`.
struct WaitOptions {
    FramePhase Phase = FramePhase::FrameUpdate;
    CancellationToken Token;

    WaitOptions() = default;
    WaitOptions(CancellationToken token) : Token(std::move(token)) {}
    WaitOptions(FramePhase phase, CancellationToken token = {}) : Phase(phase), Token(std::move(token)) {}
};

// The waits of the frame loop, to be co_awaited inside a Task. Each resumes in a run of its phase (by default
// the frame update), fails with CancelledError at its next poll once its token is cancelled, and fails at once
// when the token is cancelled already.
class Wait {
public:
    // Resumes in the next run of the phase: this frame's if the phase has not run yet, else the next frame's.
    class YieldWait;
    static YieldWait Yield(WaitOptions options = {});

    // Resumes in the first run of the phase at least `count` frames later (NextFrame: one). A count of 0 or less
    // does not suspend.
    class FrameWait;
    static FrameWait NextFrame(WaitOptions options = {});
    static FrameWait Frames(int count, WaitOptions options = {});

    // Adds each frame's time (scaled or unscaled) from the frame after this call and resumes in the first run
    // of the phase at which the sum reaches `seconds`; never in the frame of the call. Under a time scale of 0
    // a scaled delay does not end.
    class DelayWait;
    static DelayWait Delay(double seconds, WaitOptions options = {});
    static DelayWait Delay(TimeSpan length, WaitOptions options = {});
    static DelayWait DelayUnscaled(double seconds, WaitOptions options = {});

    // Polls the condition once per run of the phase, the first time at the first run after this call; While
    // resumes once it is false, Until once it is true. A condition that throws ends the wait with that failure.
    class ConditionWait;
    static ConditionWait While(std::function<bool()> condition, WaitOptions options = {});
    static ConditionWait Until(std::function<bool()> condition, WaitOptions options = {});
};

class Wait::YieldWait : public ParkedWait {
public:
    explicit YieldWait(WaitOptions options) : ParkedWait(options.Phase, std::move(options.Token)) {}

protected:
    bool Poll() override { return true; }
};

class Wait::FrameWait : public ParkedWait {
public:
    FrameWait(int count, WaitOptions options)
        : ParkedWait(options.Phase, std::move(options.Token)), _count(count), _startFrame(Time::FrameCount()) {}

protected:
    bool Poll() override { return Time::FrameCount() >= _startFrame + _count; }
    bool IsOverAtOnce() override { return _count <= 0; }

private:
    int _count;
    int64_t _startFrame;
};

class Wait::DelayWait : public ParkedWait {
public:
    DelayWait(double seconds, bool unscaled, WaitOptions options)
        : ParkedWait(options.Phase, std::move(options.Token)),
          _length(seconds),
          _unscaled(unscaled),
          _startFrame(Time::FrameCount()) {}

protected:
    bool Poll() override;

private:
    double _length;
    double _elapsed = 0;
    bool _unscaled;
    int64_t _startFrame;
};

class Wait::ConditionWait : public ParkedWait {
public:
    ConditionWait(std::function<bool()> condition, bool untilTrue, WaitOptions options)
        : ParkedWait(options.Phase, std::move(options.Token)),
          _condition(std::move(condition)),
          _untilTrue(untilTrue) {}

protected:
    bool Poll() override { return _condition() == _untilTrue; }

private:
    std::function<bool()> _condition;
    bool _untilTrue;
};

inline Wait::YieldWait Wait::Yield(WaitOptions options) { return YieldWait(std::move(options)); }
inline Wait::FrameWait Wait::NextFrame(WaitOptions options) { return FrameWait(1, std::move(options)); }
inline Wait::FrameWait Wait::Frames(int count, WaitOptions options) { return FrameWait(count, std::move(options)); }
inline Wait::DelayWait Wait::Delay(double seconds, WaitOptions options) {
    return DelayWait(seconds, false, std::move(options));
}
inline Wait::DelayWait Wait::Delay(TimeSpan length, WaitOptions options) {
    return DelayWait(length.TotalSeconds(), false, std::move(options));
}
inline Wait::DelayWait Wait::DelayUnscaled(double seconds, WaitOptions options) {
    return DelayWait(seconds, true, std::move(options));
}
inline Wait::ConditionWait Wait::While(std::function<bool()> condition, WaitOptions options) {
    return ConditionWait(std::move(condition), false, std::move(options));
}
inline Wait::ConditionWait Wait::Until(std::function<bool()> condition, WaitOptions options) {
    return ConditionWait(std::move(condition), true, std::move(options));
}

}  // namespace Engine
