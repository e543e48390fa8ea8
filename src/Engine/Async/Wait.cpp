#include "Engine/Async/Wait.h"

namespace Engine {

bool Wait::DelayWait::Poll() {
    // The frame of the call adds nothing: the time of that frame had passed before the delay began.
    if (Time::FrameCount() <= _startFrame) return false;
    // Inside a physics step the frame time is the fixed step, so a physics-step delay counts the steps' time.
    _elapsed += static_cast<double>(_unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    return _elapsed >= _length;
}

}  // namespace Engine
