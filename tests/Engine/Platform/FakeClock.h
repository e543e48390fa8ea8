#pragma once

#include <stdexcept>
#include <vector>

#include "Engine/Platform/Clock.h"

// A clock that moves only when slept on or told to (Spend). A pacer that spun on it waiting for time to pass
// would never see it move: after a few reads without a sleep in between it throws, failing the test instead of
// hanging it.
class FakeClock : public Engine::Clock {
public:
    double Now() override {
        if (++_readsSinceMove > 16) throw std::runtime_error("the clock was read over and over without sleeping");
        return _now;
    }
    void SleepUntil(double time) override {
        Sleeps.push_back(time);
        if (time > _now) _now = time + Oversleep;
        _readsSinceMove = 0;
    }
    // The frame's own work.
    void Spend(double seconds) {
        _now += seconds;
        _readsSinceMove = 0;
    }

    std::vector<double> Sleeps;  // the times asked for, in order
    double Oversleep = 0;        // how late each sleep wakes

private:
    double _now = 100;  // an arbitrary start, as a real clock has
    int _readsSinceMove = 0;
};
