#pragma once

#include "Engine/Async/ParkedWait.h"
#include "Engine/Async/Wait.h"
#include "Engine/Time.h"

namespace Engine {

// Runs the waits parked for each phase of the frame. The frame loop calls RunPhase, SweepCancelled and Reset;
// waits call Park.
//
// A run of a phase resumes the waits that are over among those parked before it began, in the order they were
// parked; a wait parked while the run goes on (a continuation that waits again) belongs to the next run. So a
// yield to a phase that has not run yet this frame resumes in this frame, and one made during or after that
// phase in the next.
//
// What a run costs is what it resumes: yields and next-frame waits sit in queues by frame, delays in a timer
// order per clock (scaled and unscaled time of each phase), and a cancelled token hands its waits to the next
// run. Only the waits that need asking (conditions, tweens, asset loads) are polled, at every run.
class TaskScheduler {
public:
    // Resumes, inline and in the order they were parked, the waits of this phase that are over or cancelled.
    static void RunPhase(FramePhase phase);
    // After destroy tokens were cancelled: resumes (with CancelledError) every parked wait whose token is
    // cancelled, so the tasks of destroyed objects unwind before those objects are freed.
    static void SweepCancelled();
    // Ends every parked wait with CancelledError, so their tasks unwind and free themselves (between tests,
    // before the first scene). A task that keeps waiting regardless is let go after a few rounds.
    static void Reset();

    // Puts a wait into its phase's queue with the coroutine it resumes (a wait does this when it suspends).
    static void Park(Detail::WaitCore& wait, std::coroutine_handle<> awaiting);
    // Takes a parked wait out without resuming it (its frame is being destroyed).
    static void Remove(Detail::WaitCore& wait) noexcept;
    // Number of waits parked for the phase (diagnostics and the debug overlay).
    static int ParkedCount(FramePhase phase);

private:
    [[gnu::noinline]] static void ParkDelay(Wait::DelayWait& delay, std::coroutine_handle<> awaiting);
    // Told inside Cancel() of a parked delay's token.
    static void OnCancelled(Detail::CancelListener& listener) noexcept;
    // Resumes with CancelledError the waits whose token is cancelled (or every parked wait).
    static bool ResumeCancelled(bool every);
    // Lets a wait go from the scheduler (before it is resumed, or for good).
    static void Release(Detail::WaitCore& wait) noexcept;
};

}  // namespace Engine
