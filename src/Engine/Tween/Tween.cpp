/*
 * Creates tweens, advances them and lets coroutines wait for them. Each factory reads the start
 * value, wraps the change in a setter taking a share of the way, and registers a state object that
 * the runner, the handles and the awaiters share. Each advance eases the elapsed share and passes
 * it to the setter. Reaching the end, a kill, a destroyed tied object or a throwing callback
 * clears the state's Active flag, which is what handles and awaiters look at.
 */
#include "Engine/Tween/Tween.h"

#include <algorithm>
#include <utility>

#include "Engine/Log.h"
#include "Engine/SceneObject.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/Tween/TweenState.h"

namespace Engine {

namespace Detail {

namespace {

// Runs a tween's callback; a failure stops the tween and is logged, and the frame goes on.
template <class Fn>
bool Guarded(const std::shared_ptr<TweenState>& state, Fn&& fn) {
    // The result tells the caller whether to go on: after a throw the tween is already inactive,
    // so later steps such as on-complete must be skipped.
    try {
        fn();
        return true;
    } catch (...) {
        state->Active = false;
        state->TieRegistration.Unregister();
        Log::Exception(std::current_exception());
        return false;
    }
}

void Finish(const std::shared_ptr<TweenState>& state) {
    if (state->Apply && !Guarded(state, [&] { state->Apply(1.0f); })) return;
    if (state->Update && !Guarded(state, [&] { state->Update(); })) return;
    // Cleared before on-complete runs, so a Kill made from inside that callback returns at once
    // instead of finishing the tween a second time.
    state->Active = false;
    state->TieRegistration.Unregister();
    if (state->Complete) Guarded(state, [&] { state->Complete(); });
}

}  // namespace

void TweenState::Kill(const std::shared_ptr<TweenState>& state, bool complete) {
    // Makes repeated kills harmless and keeps on-complete from running again through a later Kill.
    if (!state->Active) return;
    // A tween whose object is gone has nothing left to set.
    if (complete && !(state->Tied && !state->TiedTo)) {
        Finish(state);
        return;
    }
    state->Active = false;
    state->TieRegistration.Unregister();
}

void TweenState::Advance(const std::shared_ptr<TweenState>& state, double dt) {
    state->Elapsed += dt;
    // A zero or negative duration finishes on the first advance, which also keeps the division
    // below from seeing zero. Otherwise, with a duration of 0.5 and 0.2 elapsed, progress is 0.4
    // and QuadOut yields 0.64.
    if (state->Duration <= 0 || state->Elapsed >= state->Duration) {
        Finish(state);
        return;
    }
    float eased = ApplyEasing(state->Ease, static_cast<float>(state->Elapsed / state->Duration));
    if (state->Apply && !Guarded(state, [&] { state->Apply(eased); })) return;
    if (state->Update) Guarded(state, [&] { state->Update(); });
}

}  // namespace Detail

namespace {

Vector3 Between(Vector3 from, Vector3 to, float share) { return share >= 1 ? to : from + (to - from) * share; }
float Between(float from, float to, float share) { return share >= 1 ? to : from + (to - from) * share; }

// A new tween with its value setter.
std::shared_ptr<Detail::TweenState> NewState(float duration, std::function<void(float)> apply) {
    auto state = std::make_shared<Detail::TweenState>();
    state->Duration = duration;
    state->Apply = std::move(apply);
    return state;
}

}  // namespace

Tween Tween::Start(std::shared_ptr<Detail::TweenState> state) {
    // Settings chained afterwards still reach the registered tween, because the handle points to
    // the same state.
    TweenRunner::Add(state);
    return Tween(std::move(state));
}

Tween Tween::Move(const Ref<SceneObject>& target, Vector3 to, float duration) {
    if (!target) return {};
    Vector3 from = target->Position();
    Ref<SceneObject> t = target;
    Tween tween = Start(NewState(duration, [t, from, to](float share) {
        if (auto* o = t.Get()) o->SetPosition(Between(from, to, share));
    }));
    return tween.TieTo(target);
}

Tween Tween::MoveAxis(const Ref<SceneObject>& target, int axis, float to, float duration) {
    if (!target) return {};
    float from = target->Position()[axis];
    Ref<SceneObject> t = target;
    Tween tween = Start(NewState(duration, [t, axis, from, to](float share) {
        auto* o = t.Get();
        if (!o) return;
        // Read afresh on each advance, so tweens on different axes of one object can run together
        // without undoing each other.
        Vector3 p = o->Position();
        p[axis] = Between(from, to, share);
        o->SetPosition(p);
    }));
    return tween.TieTo(target);
}

Tween Tween::MoveX(const Ref<SceneObject>& target, float to, float duration) {
    return MoveAxis(target, 0, to, duration);
}
Tween Tween::MoveY(const Ref<SceneObject>& target, float to, float duration) {
    return MoveAxis(target, 1, to, duration);
}
Tween Tween::MoveZ(const Ref<SceneObject>& target, float to, float duration) {
    return MoveAxis(target, 2, to, duration);
}

Tween Tween::Path(const Ref<SceneObject>& target, std::vector<Vector3> points, float duration) {
    if (!target) return {};
    // The start position becomes the first point, so the list is never empty, even when the caller
    // passes no points.
    points.insert(points.begin(), target->Position());
    // Distance along the path at each point.
    std::vector<float> along(points.size(), 0.0f);
    // Running total of segment lengths: segments of 3 and 1 give 0, 3, 4. At share 0.5 the
    // distance is 2, which falls in the first segment, two thirds of the way along.
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
    Ref<SceneObject> t = target;
    Tween tween = Start(NewState(duration, [t, points = std::move(points), along = std::move(along)](float share) {
        auto* o = t.Get();
        if (!o) return;
        const float total = along.back();
        // A path without length has no segment to search, so the object goes straight to the last
        // point.
        if (share >= 1 || total <= 0) {
            o->SetPosition(points.back());
            return;
        }
        float d = std::clamp(share, 0.0f, 1.0f) * total;
        // The segment holding distance d: the first point beyond it ends it.
        size_t end = static_cast<size_t>(std::upper_bound(along.begin(), along.end(), d) - along.begin());
        // When d equals the total, the search finds nothing beyond it and returns the list's size;
        // the clamp brings that back to the last segment.
        end = std::clamp<size_t>(end, 1, points.size() - 1);
        float length = along[end] - along[end - 1];
        // Repeated points make a segment of length 0; taking its end avoids dividing by zero.
        float within = length > 0 ? (d - along[end - 1]) / length : 1.0f;
        o->SetPosition(points[end - 1] + (points[end] - points[end - 1]) * within);
    }));
    return tween.TieTo(target);
}

Tween Tween::Scale(const Ref<SceneObject>& target, Vector3 to, float duration) {
    if (!target) return {};
    Vector3 from = target->LocalScale();
    Ref<SceneObject> t = target;
    Tween tween = Start(NewState(duration, [t, from, to](float share) {
        if (auto* o = t.Get()) o->SetLocalScale(Between(from, to, share));
    }));
    return tween.TieTo(target);
}

Tween Tween::Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    // Runs before the tween exists and outside the guard, so an exception from the getter reaches
    // the caller and nothing is started.
    float from = getter();
    return Start(
        NewState(duration, [setter = std::move(setter), from, to](float share) { setter(Between(from, to, share)); }));
}

Tween Tween::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    // With no setter, the state serves as a plain timer. The callback sits in the on-complete
    // slot, so calling OnComplete on the returned handle replaces it.
    Tween tween = Start(NewState(delay, nullptr));
    tween.OnComplete(std::move(callback));
    return tween.SetUnscaled(unscaled);
}

Tween& Tween::SetEasing(Easing easing) {
    if (_state) _state->Ease = easing;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (_state) _state->Unscaled = unscaled;
    return *this;
}

Tween& Tween::TieTo(const Ref<SceneObject>& object) {
    // A stopped tween takes no new registration, as nothing would be left to stop.
    if (!_state || !_state->Active) return *this;
    // Recorded separately from the reference, because an empty reference alone could not tell a
    // tween that was never tied from one whose object is gone.
    _state->Tied = true;
    _state->TiedTo = object;
    if (!object) {
        Detail::TweenState::Kill(_state, false);
        return *this;
    }
    // The state owns this registration, so the callback holds it weakly rather than keeping the
    // state alive through its own registration.
    std::weak_ptr<Detail::TweenState> weak = _state;
    _state->TieRegistration = object->DestroyToken().Register([weak] {
        if (auto s = weak.lock()) Detail::TweenState::Kill(s, false);
    });
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    // There is one slot per callback: a second call replaces the first.
    if (_state) _state->Update = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_state) _state->Complete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const { return _state && _state->Active; }

void Tween::Kill(bool complete) {
    if (_state) Detail::TweenState::Kill(_state, complete);
}

Tween::Awaiter Tween::Await(CancellationToken token) const { return Awaiter(_state, std::move(token)); }

Tween::Awaiter::Awaiter(std::shared_ptr<Detail::TweenState> state, CancellationToken token)
    : ParkedWait(FramePhase::EndOfFrameUpdate, std::move(token)), _state(std::move(state)) {}

bool Tween::Awaiter::await_ready() {
    // Checked before the token, so a tween that has already stopped ends the await normally even
    // if the token is cancelled.
    if (!_state || !_state->Active) return true;
    if (Token().IsCancellationRequested()) {
        Detail::TweenState::Kill(_state, false);
        SetFailure(std::make_exception_ptr(CancelledError()));
        return true;
    }
    return false;
}

void Tween::Awaiter::await_suspend(std::coroutine_handle<> awaiting) {
    // Killed inside the cancel, where it stands; the await itself ends at its next poll.
    std::weak_ptr<Detail::TweenState> weak = _state;
    _onCancel = Token().Register([weak] {
        if (auto s = weak.lock()) Detail::TweenState::Kill(s, false);
    });
    ParkedWait::await_suspend(awaiting);
}

// The state cannot be null here, since await_ready ends the wait at once for an empty handle.
bool Tween::Awaiter::Poll() { return !_state->Active; }

}  // namespace Engine
