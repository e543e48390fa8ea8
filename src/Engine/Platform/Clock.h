#pragma once

namespace Engine {

// The time frames are measured and waited on, in seconds from an arbitrary start. A platform gives the real one;
// tests give one that moves only when told.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;
    // Returns once Now() has reached `time` (at once when it already has), without spinning.
    virtual void SleepUntil(double time) = 0;
};

}  // namespace Engine
