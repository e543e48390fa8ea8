#pragma once

#include <functional>

namespace Services {

// Where the local services deliver their callbacks: on the main thread, in the frame update of a later frame,
// never inside the call that caused them. Main thread only; an action that throws is logged and the rest run.
class MainThreadQueue {
public:
    // Runs `action` `frames` frames from now (at least the next frame).
    static void PostFrames(int frames, std::function<void()> action);
    // Runs `action` in the first frame at which `seconds` of real (unscaled) time have passed, counted from the
    // next frame; never in this one.
    static void PostAfter(double seconds, std::function<void()> action);
    static int PendingCount();
    // Drops everything pending (a fresh engine).
    static void Reset();
};

}  // namespace Services
