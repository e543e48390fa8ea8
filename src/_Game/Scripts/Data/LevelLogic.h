#pragma once

namespace Game {

// A countdown for timed levels: how long is left and whether the time is up. No level is timed yet.
class LevelLogic {
public:
    explicit LevelLogic(float timeLimit) : _remainTime(timeLimit), _timeLimit(timeLimit) {}

    float RemainTime() const { return _remainTime; }
    bool IsTimeout() const { return _remainTime <= 0.0f; }
    // Counts down by dt seconds and stops at zero.
    void Step(float dt);

private:
    float _remainTime;
    float _timeLimit;
};

}  // namespace Game
