#pragma once

#include "Engine/Async/ParkedWait.h"
#include "Engine/Time.h"

namespace Engine {

// Runs the waits parked for each phase of the frame. The frame loop calls RunPhase, SweepCancelled and Reset;
// waits call Park.
//
// A run of a phase looks at the waits parked before it began, in the order they were parked; a wait parked
// while the run goes on (a continuation that waits again) belongs to the next run. So a yield to a phase that
// has not run yet this frame resumes in this frame, and one made during or after that phase in the next.
// Waits that go on waiting keep their place ahead of those parked during the run.
class TaskScheduler {
public:
    // Polls every wait parked for this phase and resumes, inline, those that are over or cancelled.
    static void RunPhase(FramePhase phase);
    // After destroy tokens were cancelled: resumes (with CancelledError) every parked wait whose token is
    // cancelled, so the tasks of destroyed objects unwind before those objects are freed.
    static void SweepCancelled();
    // Ends every parked wait with CancelledError, so their tasks unwind and free themselves (between tests,
    // before the first scene). A task that keeps waiting regardless is let go after a few rounds.
    static void Reset();

    // Puts a wait into its phase's queue with the coroutine it resumes (ParkedWait does this when it suspends).
    static void Park(ParkedWait& wait, std::coroutine_handle<> awaiting);
    // Takes a parked wait out without resuming it (its frame is being destroyed).
    static void Remove(ParkedWait& wait) noexcept;
    // Number of waits parked for the phase (diagnostics and the debug overlay).
    static int ParkedCount(FramePhase phase);

private:
    // Takes the waits that `select` picks out of every queue and run and resumes them with CancelledError.
    static bool ResumeCancelled(bool (*select)(const ParkedWait&));
};

}  // namespace Engine
