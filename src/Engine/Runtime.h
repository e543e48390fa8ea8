#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// Whole-engine state: a full reset brings the process back to "before the first scene" (every scene destroyed,
// queues, time, input and screen back to their start, every registered reset hook run).
class Runtime {
public:
    static void Reset();
    // Extra resets for engine services that live outside the core (physics world, UI, assets, ...).
    static void OnReset(std::function<void()> reset);
};

// Drives the frame loop without a window, at a fixed frame time: tests, tools and benchmarks.
class HeadlessDriver {
public:
    explicit HeadlessDriver(double frameTime = 1.0 / 60.0) : _frameTime(frameTime) {}

    void SetFrameTime(double seconds) { _frameTime = seconds; }
    double FrameTime() const { return _frameTime; }
    // Runs `frames` frames.
    void Step(int frames = 1);
    // Runs frames until `done` holds (checked after each frame); false when maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 10000);
    // Runs frames covering at least `seconds` of unscaled time.
    void RunFor(double seconds);

private:
    double _frameTime;
};

}  // namespace Engine
