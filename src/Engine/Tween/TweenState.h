#pragma once

#include <functional>
#include <memory>

#include "Engine/Async/Cancellation.h"
#include "Engine/Ref.h"
#include "Engine/SceneObject.h"
#include "Engine/Tween/Easing.h"

namespace Engine::Detail {

// Everything one tween keeps; shared by its handles and the runner.
struct TweenState {
    float Duration = 0;
    double Elapsed = 0;
    Easing Ease = Easing::QuadOut;
    bool Unscaled = false;
    bool Active = true;
    // Sets the value for an eased share (exactly 1 at the end). Empty for a delayed call.
    std::function<void(float)> Apply;
    std::function<void()> Update;
    std::function<void()> Complete;
    // The object whose destruction stops the tween (and its registration on the destroy token).
    bool Tied = false;
    Ref<SceneObject> TiedTo;
    CancellationRegistration TieRegistration;

    // Stops the tween; with `complete` it first jumps to the end and runs on-complete. Safe to call from any
    // callback, the tween's own included.
    static void Kill(const std::shared_ptr<TweenState>& state, bool complete);
    // One frame's advance by `dt` seconds.
    static void Advance(const std::shared_ptr<TweenState>& state, double dt);
};

}  // namespace Engine::Detail
