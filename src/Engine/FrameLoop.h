#pragma once

#include <functional>
#include <vector>

#include "Engine/ComponentClass.h"
#include "Engine/Ref.h"

namespace Engine {

class SceneObject;
class SceneComponent;

// One frame, in a fixed order, headless and windowed alike:
//  1 time, 2 input, 3 start callbacks, 4 physics steps (callbacks, then physics-step continuations),
//  5 frame update (callbacks, continuations, tweens, end-of-update continuations), 6 late update (callbacks,
//  continuations), 7 render, 8 end-of-frame continuations, 9 destroy and a pending scene load.
class FrameLoop {
public:
    // Runs one frame whose real duration was `unscaledDelta` seconds (clamped to Time::MaxFrameTime).
    static void RunFrame(double unscaledDelta);

    // Called in step 7; headless runs have none (or a recorder).
    static void SetRenderStep(std::function<void()> render);
    // Called once per physics step before the components' physics callbacks (the physics world hooks in here).
    static void SetPhysicsStepHook(std::function<void()> hook);

    static void QueueStart(SceneComponent* component);
    static void QueueDestroy(SceneObject* object);
    // Destroys now: callbacks, handles empty, tokens cancelled, cancelled waits swept, memory freed.
    static void DestroyNow(SceneObject* object);
    // Number of physics steps run in the last frame.
    static int PhysicsStepsLastFrame();

    // Drops every queue and the accumulated physics time.
    static void Reset();

private:
    static void RunStarts();
    static void RunComponents(ComponentCallback callback, void (*call)(SceneComponent*));
    static void BeginPhase(int phase);
    static void DestroyObjects(const std::vector<SceneObject*>& objects);
};

}  // namespace Engine
