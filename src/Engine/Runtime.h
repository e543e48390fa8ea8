#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "Engine/RuntimeLayer.h"

namespace Engine {

// Whole-program state. The layers are installed bottom up (the engine first, then the services, the kits and the
// game), and a full reset brings every installed layer back to "before the first scene", in that order: the
// engine's own list first (every scene destroyed, waits unwound, queues, time, input and screen back to their
// start, then the engine's caches), then each layer above it.
class Runtime {
public:
    // Installs the engine alone: registers the engine's own types. Installing again changes nothing.
    static void Install();
    // Installs the engine if it is not yet, then `layer` above the layers installed before it, and registers the
    // layer's types. A layer already installed (by name) is left as it is, so fixtures may install per test. A
    // layer installs the layers it stands on itself, before it installs itself.
    static void Install(const RuntimeLayer& layer);
    static bool IsInstalled(std::string_view layerName);
    // True while a layer's RegisterTypes runs: component and asset types can be registered only then, so a type
    // registered from a static initializer fails at once instead of depending on link order.
    static bool IsRegistering();
    // Every installed layer back to before the first scene, bottom up (see above). What tests call between cases,
    // and what a new run of the game starts from.
    static void Reset();
    // The installed layers' "after the first scene has loaded" steps, bottom up (the scene manager calls it).
    static void RunAfterFirstSceneLoaded();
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
