#pragma once

#include <cstdint>

namespace Game {

// A countdown in seconds (300 by default) that rates the time left in stars, one per 30 s begun.
class GameTimer {
public:
    explicit GameTimer(int32_t timeLimit);

    float RemainTime() const { return _remainTime; }
    bool IsTimeout() const { return _remainTime <= 0; }
    // Counts down, never below zero.
    void Step(float dt);
    // Unbounded either way: a negative extension may take the timer below zero until the next Step.
    void ExtendTime(float time) { _remainTime += time; }
    int32_t ConvertRemainTimeToStarNum() const;

private:
    float _remainTime;
};

}  // namespace Game
