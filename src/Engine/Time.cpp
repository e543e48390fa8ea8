/*
 * Measures real time from a start point taken once during static initialization, and returns the
 * frame loop's shared counters to their starting values; a reset leaves that start point alone.
 */
#include "Engine/Time.h"

#include <chrono>

namespace Engine {
namespace {
const auto s_processStart = std::chrono::steady_clock::now();
}

double Time::RealTimeSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s_processStart).count();
}

void Time::Reset() {
    s_frameCount = 0;
    s_deltaTime = 0;
    s_unscaledDeltaTime = 0;
    s_gameTime = 0;
    s_unscaledTime = 0;
    s_timeScale = 1;
    s_inPhysicsStep = false;
    s_phase = FramePhase::EndOfFrame;
    for (auto& f : s_lastFrameOfPhase) f = -1;
}

}  // namespace Engine
