/*
 * Stops an overshooting step at zero: 0.01 s less 0.02 s gives 0.
 */
#include "_Game/Scripts/Data/LevelLogic.h"

#include <algorithm>

namespace Game {

void LevelLogic::Step(float dt) { _remainTime = std::max(_remainTime - dt, 0.0f); }

}  // namespace Game
