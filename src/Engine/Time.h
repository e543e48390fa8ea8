#pragma once

#include <cstdint>

namespace Engine {

// The parts of one frame that code can wait for, in the order they run.
enum class FramePhase {
    PhysicsStep,       // each fixed physics step (zero or more times a frame)
    FrameUpdate,       // after the per-frame callbacks: the default phase of every wait
    EndOfFrameUpdate,  // after tweens have advanced
    LateUpdate,        // after the late per-frame callbacks
    EndOfFrame,        // after rendering, the last phase of a frame
};
inline constexpr int FramePhaseCount = 5;

// Game time. Written only by the frame loop (and tests through the runtime).
class Time {
public:
    static constexpr float FixedStep = 0.02f;           // seconds of one physics step
    static constexpr float MaxFrameTime = 1.0f / 3.0f;  // a longer frame is clamped to this

    static int64_t FrameCount() { return s_frameCount; }
    // Scaled frame time; inside a physics step it is the fixed step.
    static float DeltaTime() { return s_inPhysicsStep ? FixedStep : s_deltaTime; }
    static float UnscaledDeltaTime() { return s_inPhysicsStep ? FixedStep : s_unscaledDeltaTime; }
    static double GameTime() { return s_gameTime; }              // scaled seconds since start
    static double UnscaledGameTime() { return s_unscaledTime; }  // unscaled seconds since start
    static double RealTimeSinceStart();                          // wall clock since the process started
    static float TimeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    static bool InPhysicsStep() { return s_inPhysicsStep; }
    static FramePhase CurrentPhase() { return s_phase; }
    // The frame in which the phase last ran (-1: never); lets waits tell "later this frame" from "next frame".
    static int64_t LastFrameOfPhase(FramePhase phase) { return s_lastFrameOfPhase[static_cast<int>(phase)]; }

    // Back to frame 0 (the runtime's reset).
    static void Reset();

private:
    friend class FrameLoop;

    static inline int64_t s_frameCount = 0;
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline double s_gameTime = 0;
    static inline double s_unscaledTime = 0;
    static inline float s_timeScale = 1;
    static inline bool s_inPhysicsStep = false;
    static inline FramePhase s_phase = FramePhase::EndOfFrame;
    static inline int64_t s_lastFrameOfPhase[FramePhaseCount] = {-1, -1, -1, -1, -1};
};

}  // namespace Engine
