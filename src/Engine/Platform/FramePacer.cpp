#include "Engine/Platform/FramePacer.h"

namespace Engine {

FramePacer::FramePacer(Clock& clock, double firstFrameTime)
    : _clock(clock), _frameStart(clock.Now()), _frameTime(firstFrameTime) {}

void FramePacer::EndFrame(int fps) {
    if (fps > 0) {
        const double budget = 1.0 / fps;
        // A new rate (or the first paced frame) is scheduled from this frame's start.
        double due = (fps == _fps ? _due : _frameStart) + budget;
        const double now = _clock.Now();
        if (due < now - budget) due = now;
        if (due > now) _clock.SleepUntil(due);
        _due = due;
        _fps = fps;
    } else {
        _fps = 0;
    }
    const double now = _clock.Now();
    _frameTime = now - _frameStart;
    _frameStart = now;
}

}  // namespace Engine
