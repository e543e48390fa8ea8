#pragma once

#include "Engine/Time.h"

namespace Engine {

// Runs the continuations parked for each phase of the frame. The frame loop calls these; nothing else should.
class TaskScheduler {
public:
    // Resume every continuation waiting for this phase (polling waits, delays, yields).
    static void RunPhase(FramePhase phase);
    // After destroy tokens were cancelled: resume every parked wait whose token is cancelled, so tasks that
    // belonged to destroyed objects unwind before those objects are freed.
    static void SweepCancelled();
    // Drop everything parked (between tests, before the first scene).
    static void Reset();
};

}  // namespace Engine
