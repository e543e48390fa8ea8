#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/ParkedWait.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/Tween/Easing.h"

namespace Engine {

class SceneObject;

namespace Detail {
struct TweenState;
}

// A change of a value over a length of time, advanced once per frame in the frame update (after the
// frame-update continuations, see TweenRunner). A Tween is a handle: copies name the same tween, and dropping
// every handle does not stop it.
//
//   Tween::MoveZ(item, frontZ, 0.3f).SetEasing(Easing::Linear);
//   co_await Tween::Path(item, points, 0.5f).Await(item->DestroyToken());
//
// - The start value is read when the tween is made; the first advance is the next one of the frame loop (this
//   frame's if the tweens have not advanced yet), and it counts that whole frame's time.
// - At the end the value is set to exactly the end value, on-update runs, the tween stops (IsActive() turns
//   false) and on-complete runs.
// - Tweens of a scene object's transform are tied to that object: when it is destroyed they stop where they
//   are, without completing. TieTo() ties any other tween to an object the same way.
// - A callback (or setter) that throws stops its tween; the failure is logged.
class Tween {
public:
    // An empty handle: never active; every call on it does nothing.
    Tween() = default;

    // --- making tweens (default easing: Easing::QuadOut; scaled time) ---
    // The object's world position to `to`.
    static Tween Move(const Ref<SceneObject>& target, Vector3 to, float duration);
    // One axis of the world position; the other two are left as they are each frame.
    static Tween MoveX(const Ref<SceneObject>& target, float to, float duration);
    static Tween MoveY(const Ref<SceneObject>& target, float to, float duration);
    static Tween MoveZ(const Ref<SceneObject>& target, float to, float duration);
    // The world position from where the object stands through every point of `points`, along straight segments
    // at a constant speed over the whole path (the easing applies to the distance travelled; overshooting eases
    // stop at the ends).
    static Tween Path(const Ref<SceneObject>& target, std::vector<Vector3> points, float duration);
    // The object's local scale to `to`.
    static Tween Scale(const Ref<SceneObject>& target, Vector3 to, float duration);
    // Any float through a getter (read once, now) and a setter: a camera's field of view, a slider's value.
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    // Calls `callback` once `delay` seconds have passed; in unscaled time when asked.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);

    // --- settings, each returning the handle for chaining ---
    Tween& SetEasing(Easing easing);
    // Counts unscaled frame time (it then runs on while the game's time scale is 0).
    Tween& SetUnscaled(bool unscaled = true);
    // Stops the tween (without completing it) when the object is destroyed.
    Tween& TieTo(const Ref<SceneObject>& object);
    // Runs after each advance has set the value.
    Tween& OnUpdate(std::function<void()> callback);
    // Runs once when the tween reaches its end, or is killed with `complete`.
    Tween& OnComplete(std::function<void()> callback);

    // True until the tween has ended or was killed.
    bool IsActive() const;
    // Stops the tween. Where it stands unless `complete`: then the value jumps to its end and on-complete runs.
    void Kill(bool complete = false);

    class Awaiter;
    // An awaitable that ends when the tween stops (resuming in the end-of-frame-update phase, so a tween that
    // ends in this frame's advance resumes its awaiter in this frame). Cancelling `token` kills the tween where
    // it stands, inside the cancel, and ends the await with CancelledError at its next poll. A tween that is no
    // longer active ends the await at once; otherwise an already cancelled token kills the tween and fails it
    // at once.
    Awaiter Await(CancellationToken token = {}) const;

private:
    explicit Tween(std::shared_ptr<Detail::TweenState> state) : _state(std::move(state)) {}
    static Tween Start(std::shared_ptr<Detail::TweenState> state);
    static Tween MoveAxis(const Ref<SceneObject>& target, int axis, float to, float duration);

    std::shared_ptr<Detail::TweenState> _state;
};

class [[nodiscard]] Tween::Awaiter : public ParkedWait {
public:
    Awaiter(std::shared_ptr<Detail::TweenState> state, CancellationToken token);

    bool await_ready();
    void await_suspend(std::coroutine_handle<> awaiting);

protected:
    bool Poll() override;

private:
    std::shared_ptr<Detail::TweenState> _state;
    CancellationRegistration _onCancel;
};

}  // namespace Engine
