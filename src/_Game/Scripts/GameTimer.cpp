/*
 * Runs a countdown and rates what is left of it; a limit of zero or less becomes 300 seconds.
 */
#include "_Game/Scripts/GameTimer.h"

#include <algorithm>
#include <cmath>

namespace Game {

GameTimer::GameTimer(int32_t timeLimit) : _remainTime(timeLimit > 0 ? static_cast<float>(timeLimit) : 300.0f) {}

void GameTimer::Step(float dt) { _remainTime = std::max(_remainTime - dt, 0.0f); }

// Rounds up: 61 s left gives 3 stars, exactly 60 s gives 2.
int32_t GameTimer::ConvertRemainTimeToStarNum() const { return static_cast<int32_t>(std::ceil(_remainTime / 30.0f)); }

}  // namespace Game
