#pragma once

#include "Engine/Platform/Clock.h"

namespace Engine {

// Keeps windowed frames to a target rate without spinning: after each frame it sleeps until the next frame is
// due, and measures each frame's real time, which the next frame runs with. Frames are due on a steady schedule
// (one every 1/fps s), so a sleep that wakes a little late does not slow the game down over time; a frame that
// overruns by more than a whole frame starts the schedule again from now rather than rushing to catch up.
class FramePacer {
public:
    // `firstFrameTime`: the time the first frame runs with, as it has no previous frame to measure from.
    explicit FramePacer(Clock& clock, double firstFrameTime = 1.0 / 60.0);

    // The real time from the start of the last frame to the start of this one.
    double FrameTime() const { return _frameTime; }
    // Ends the current frame: with `fps` above 0, sleeps until the next frame is due (0 or below: no waiting);
    // then starts the next frame and measures the one that ended.
    void EndFrame(int fps);

private:
    Clock& _clock;
    double _frameStart;
    double _frameTime;
    double _due = 0;  // when the frame being started was due
    int _fps = 0;     // the rate `_due` was scheduled at; 0: no schedule yet
};

}  // namespace Engine
