#include "Engine/Async/TaskScheduler.h"

namespace Engine {

void TaskScheduler::RunPhase(FramePhase) {}
void TaskScheduler::SweepCancelled() {}
void TaskScheduler::Reset() {}

}  // namespace Engine
