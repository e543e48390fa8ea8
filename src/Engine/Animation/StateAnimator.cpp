/*
 * Runs a controller's layered state machine and writes the sampled curves into properties of the
 * animator's object and the objects below it. The setters change a shared array of parameter
 * values; Advance then moves each layer's time and may fire a transition, and Apply samples the
 * clips and sets the properties. Two shortcuts skip work: a version count of the values lets
 * Advance pass over states whose ways out are shut, and a probe of the driven properties lets
 * Apply skip a pose that already holds. SetController must run first, since it builds the arrays
 * indexed by parameter, layer and clip.
 */
#include "Engine/Animation/StateAnimator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include <fmt/format.h>

#include "Engine/Animation/AnimatorHash.h"
#include "Engine/Fields.h"
#include "Engine/Log.h"
#include "Engine/Time.h"

namespace Engine {
namespace {

const char* TypeWord(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
    }
    return "?";
}

}  // namespace

// Just the setup is visited. Values, layer states and bindings are runtime state that
// SetController builds from the controller.
void StateAnimator::VisitFields(FieldVisitor& v) {
    v.Field("_controller", _controller);
    v.Field("_speed", _speed);
    v.Field("_bUnscaledTime", _bUnscaledTime);
}

void StateAnimator::OnCreated() {
    // A controller that came from a file starts in its default states.
    if (_controller && _layers.empty()) SetController(_controller);
}

// While the object was off, anything may have happened to what it drives: the next update applies in full.
void StateAnimator::OnEnabled() { _bHolding = false; }

int StateAnimator::NameToId(std::string_view name) { return AnimatorHash::Of(name); }

// Values, layers and bound tracks run parallel to the controller's parameters, layers and clips,
// so they are rebuilt together. With a null controller they stay empty and LayerCount is 0.
void StateAnimator::SetController(std::shared_ptr<AnimationController> controller) {
    _controller = std::move(controller);
    _values.clear();
    _layers.clear();
    _bound.clear();
    _sampled.clear();
    _bHolding = false;
    ++_valuesVersion;
    if (!_controller) return;
    // A trigger starts unset whatever default it carries. Parameters of every type are stored as
    // floats, each at its parameter's index.
    for (auto& p : _controller->Parameters())
        _values.push_back(p.Type == AnimatorParameterType::Trigger ? 0.0f : p.DefaultValue);
    for (auto& l : _controller->Layers()) {
        LayerState s;
        s.State = l.DefaultState;
        _layers.push_back(s);
    }
    // One slot per track of each clip, reached by clip and track index; Bound looks up the target
    // when the track is first sampled.
    for (auto& clip : _controller->Clips()) _bound.emplace_back(clip.Tracks().size());
}

// Callers record before they check anything, so a call with an unknown name or without a
// controller still shows in the log. The per-frame step is not recorded, only explicit calls to
// Update.
void StateAnimator::Record(AnimatorCallKind kind, std::string name, float value, int layer) {
    _calls.push_back({kind, std::move(name), value, layer, Time::FrameCount()});
}

void StateAnimator::EnsureLayers() {
    // A controller read from a file starts at creation; a call made before that (by a component created earlier
    // in the same prefab) starts it here.
    if (_controller && _layers.empty()) SetController(_controller);
}

// Turns an id into an index into _values, or gives -1 after a warning when there is no controller,
// no such parameter or one of another type. The setters write only at an index of 0 or more, so a
// mistaken call stores no value.
int StateAnimator::Parameter(int id, AnimatorParameterType type, const char* call) {
    EnsureLayers();
    const std::string& owner = Object().Name();
    if (!_controller) {
        Log::Warning(
            fmt::format("Animator on {0}: {1} {2} without a controller", owner, call, AnimatorHash::NameOf(id)));
        return -1;
    }
    int index = _controller->ParameterIndex(id);
    if (index < 0) {
        Log::Warning(fmt::format("Animator on {0}: there is no parameter {1}", owner, AnimatorHash::NameOf(id)));
        return -1;
    }
    auto actual = _controller->Parameters()[static_cast<size_t>(index)].Type;
    if (actual != type) {
        Log::Warning(fmt::format("Animator on {0}: the parameter {1} is a {2}, not a {3}", owner,
                                 AnimatorHash::NameOf(id), TypeWord(actual), TypeWord(type)));
        return -1;
    }
    return index;
}

// Unlike Parameter, this neither warns nor checks the type: GetFloat on an int parameter just
// reads its stored number.
int StateAnimator::ParameterByName(std::string_view name) const {
    return _controller ? _controller->ParameterIndex(NameToId(name)) : -1;
}

void StateAnimator::SetValue(int index, float value) {
    _values[static_cast<size_t>(index)] = value;
    // Counts up even when the value is the same as before; Advance compares it to learn that a
    // condition may have changed.
    ++_valuesVersion;
}

void StateAnimator::SetTrigger(std::string_view name) { SetTrigger(NameToId(name)); }
void StateAnimator::ResetTrigger(std::string_view name) { ResetTrigger(NameToId(name)); }
void StateAnimator::SetBool(std::string_view name, bool value) { SetBool(NameToId(name), value); }
void StateAnimator::SetInteger(std::string_view name, int value) { SetInteger(NameToId(name), value); }
void StateAnimator::SetFloat(std::string_view name, float value) { SetFloat(NameToId(name), value); }

void StateAnimator::SetTrigger(int id) {
    Record(AnimatorCallKind::SetTrigger, AnimatorHash::NameOf(id), 1);
    if (int i = Parameter(id, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) SetValue(i, 1);
}

void StateAnimator::ResetTrigger(int id) {
    Record(AnimatorCallKind::ResetTrigger, AnimatorHash::NameOf(id), 0);
    if (int i = Parameter(id, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) SetValue(i, 0);
}

void StateAnimator::SetBool(int id, bool value) {
    Record(AnimatorCallKind::SetBool, AnimatorHash::NameOf(id), value ? 1.0f : 0.0f);
    if (int i = Parameter(id, AnimatorParameterType::Bool, "SetBool"); i >= 0) SetValue(i, value ? 1.0f : 0.0f);
}

void StateAnimator::SetInteger(int id, int value) {
    Record(AnimatorCallKind::SetInteger, AnimatorHash::NameOf(id), static_cast<float>(value));
    // Ints share the float storage, which holds whole numbers exactly up to 16777216 on either
    // side of zero.
    if (int i = Parameter(id, AnimatorParameterType::Int, "SetInteger"); i >= 0) SetValue(i, static_cast<float>(value));
}

void StateAnimator::SetFloat(int id, float value) {
    Record(AnimatorCallKind::SetFloat, AnimatorHash::NameOf(id), value);
    if (int i = Parameter(id, AnimatorParameterType::Float, "SetFloat"); i >= 0) SetValue(i, value);
}

bool StateAnimator::GetBool(std::string_view name) const {
    int i = ParameterByName(name);
    return i >= 0 && _values[static_cast<size_t>(i)] > 0.5f;
}

int StateAnimator::GetInteger(std::string_view name) const {
    int i = ParameterByName(name);
    return i >= 0 ? static_cast<int>(_values[static_cast<size_t>(i)]) : 0;
}

float StateAnimator::GetFloat(std::string_view name) const {
    int i = ParameterByName(name);
    return i >= 0 ? _values[static_cast<size_t>(i)] : 0.0f;
}

// A trigger is stored like a bool: 1 while set, and 0 again after ResetTrigger or once a
// transition that tests it fires.
bool StateAnimator::IsTriggerSet(std::string_view name) const { return GetBool(name); }

void StateAnimator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(NameToId(stateName), layer, normalizedTime);
}

// Jumps without a cross-fade and drops a running one. Nothing is shown until the next Apply. The
// start is a share of the clip, so 0.5 on a 2 second clip begins at 1 second, and a state without
// a clip begins at 0.
void StateAnimator::Play(int stateId, int layer, float normalizedTime) {
    Record(AnimatorCallKind::Play, AnimatorHash::NameOf(stateId), normalizedTime, layer);
    EnsureLayers();
    int state = _controller && layer >= 0 && layer < LayerCount() ? _controller->StateIndex(layer, stateId) : -1;
    if (state < 0) {
        Log::Warning(fmt::format("Animator on {0}: there is no state {1} on layer {2}", Object().Name(),
                                 AnimatorHash::NameOf(stateId), layer));
        return;
    }
    LayerState& l = _layers[static_cast<size_t>(layer)];
    l.State = state;
    l.Time = normalizedTime * LengthOf(layer, state);
    l.Next = -1;
}

// Steps at once, in addition to the step of the frame itself. A deltaTime of 0 still tests the
// transitions and applies the pose, so a Play made just before can show without waiting for the
// frame.
void StateAnimator::Update(float deltaTime) {
    Record(AnimatorCallKind::Update, "", deltaTime);
    EnsureLayers();
    Advance(deltaTime * _speed);
    Apply();
}

void StateAnimator::OnLateFrameUpdate() {
    if (!_controller) return;
    // _speed scales state time and cross-fade time alike, since both advance by this delta; a
    // state's own Speed affects just its clip time.
    Advance((_bUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * _speed);
    Apply();
}

float StateAnimator::LengthOf(int layer, int state) const {
    const ProceduralClip* clip = _controller->ClipOf(layer, state);
    return clip ? clip->Length() : 0.0f;
}

// The result is not wrapped for a looping clip: 3 seconds into a 2 second loop gives 1.5.
// ExitReached needs those whole rounds to tell one pass from the next.
float StateAnimator::Normalized(int layer, int state, float time) const {
    float length = LengthOf(layer, state);
    // A state with nothing to play is over as soon as it begins.
    return length > 0 ? time / length : 1.0f;
}

// Every condition must hold. A transition without conditions passes here, so its exit time alone
// decides when it fires.
bool StateAnimator::Conditions(const StateTransition& t) const {
    for (const auto& c : t.Conditions) {
        float v = _values[static_cast<size_t>(c.Parameter)];
        bool ok = false;
        switch (c.Mode) {
            case ConditionMode::If:
                ok = v > 0.5f;
                break;
            case ConditionMode::IfNot:
                ok = v <= 0.5f;
                break;
            case ConditionMode::Greater:
                ok = v > c.Threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.Threshold;
                break;
            case ConditionMode::Equals:
                // Both sides are rounded to whole numbers first: 2.4 equals 2, while 2.5 counts as
                // 3.
                ok = std::lround(v) == std::lround(c.Threshold);
                break;
            case ConditionMode::NotEqual:
                ok = std::lround(v) != std::lround(c.Threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes the normalized times at the start and end of the current step. Without an exit time a
// transition may fire at once.
bool StateAnimator::ExitReached(const StateTransition& t, int layer, float before, float after) const {
    if (!t.ExitTime) return true;
    const float exit = *t.ExitTime;
    const ProceduralClip* clip = _controller->ClipOf(layer, _layers[static_cast<size_t>(layer)].State);
    // Without a loop, time stays past the exit once it gets there, so a condition met later can
    // still fire the transition. A state without a clip is at 1 from the start, which reaches exit
    // times up to 1 immediately.
    if (!clip || !clip->Loops()) return after >= exit;
    // A looping state passes its exit time once per round (only the first time for an exit time of 1 or more).
    if (exit >= 1) return before < exit && after >= exit;
    // Finds the latest round whose exit point lies at or before the end of the step, then asks
    // whether this step crossed it. With exit 0.75, a step from 1.7 to 1.8 gives round 1, and 1.75
    // > 1.7 fires; a step from 1.8 to 1.9 also gives round 1, but 1.75 is already behind.
    float rounds = std::floor(after - exit);
    return rounds >= 0 && exit + rounds > before;
}

// Uses up the triggers this transition tests, so one SetTrigger drives one transition. Layers
// share the values, so a later layer in the same Advance already finds the trigger unset.
void StateAnimator::Fire(int layer, const StateTransition& t) {
    for (const auto& c : t.Conditions)
        if (_controller->Parameters()[static_cast<size_t>(c.Parameter)].Type == AnimatorParameterType::Trigger)
            SetValue(c.Parameter, 0);
    LayerState& l = _layers[static_cast<size_t>(layer)];
    // Offset is a share of the target's clip: 0.25 of a 2 second clip starts it at 0.5 seconds.
    float start = t.Offset * LengthOf(layer, t.To);
    if (t.Duration <= 0) {
        l.State = t.To;
        l.Time = start;
        l.Next = -1;
        return;
    }
    // State keeps naming the state being left; Advance makes the target current when the fade has
    // run its duration.
    l.Next = t.To;
    l.NextTime = start;
    l.TransitionElapsed = 0;
    l.TransitionDuration = t.Duration;
}

void StateAnimator::Advance(float deltaTime) {
    if (!_controller) return;
    const auto& layers = _controller->Layers();
    for (size_t li = 0; li < _layers.size(); ++li) {
        LayerState& l = _layers[li];
        const AnimatorLayerData& data = layers[li];
        const int layer = static_cast<int>(li);
        if (l.Next >= 0) {
            // A running cross-fade plays both states and takes no new transition until it ends.
            l.Time += deltaTime * data.States[static_cast<size_t>(l.State)].Speed;
            l.NextTime += deltaTime * data.States[static_cast<size_t>(l.Next)].Speed;
            l.TransitionElapsed += deltaTime;
            if (l.TransitionElapsed >= l.TransitionDuration) {
                l.State = l.Next;
                // The target has been playing during the fade, so it keeps the time it gathered
                // and its motion goes on without a jump.
                l.Time = l.NextTime;
                l.Next = -1;
            }
            continue;
        }
        const AnimatorStateData& state = data.States[static_cast<size_t>(l.State)];
        // Nothing has changed the values since every way out of this state was found shut: time goes on alone.
        if (l.QuietState == l.State && l.QuietVersion == _valuesVersion) {
            l.Time += deltaTime * state.Speed;
            continue;
        }
        // Both ends of the step are kept because a looping state's exit time counts only in the
        // step that crosses it. A time taken after the move alone could not show that.
        float before = Normalized(layer, l.State, l.Time);
        l.Time += deltaTime * state.Speed;
        float after = Normalized(layer, l.State, l.Time);
        const StateTransition* chosen = nullptr;
        // Any-state transitions are tried before the state's own, and within each list the first
        // match wins, so their order in the controller is their priority.
        for (const auto& t : data.AnyStateTransitions) {
            // Without this, a condition that stays true, such as a bool, would restart the state
            // it leads to step after step.
            if (t.To == l.State && !t.bToSelf) continue;
            if (Conditions(t) && ExitReached(t, layer, before, after)) {
                chosen = &t;
                break;
            }
        }
        if (!chosen)
            for (const auto& t : state.Transitions)
                if (Conditions(t) && ExitReached(t, layer, before, after)) {
                    chosen = &t;
                    break;
                }
        if (chosen) {
            Fire(layer, *chosen);
        } else if (AllShut(data, l.State)) {
            // State and version are stored together, so a changed value or another state voids the
            // mark by itself. A transition whose conditions are met but whose exit time is still
            // ahead leaves the state unmarked, since time alone can open it.
            l.QuietState = l.State;
            l.QuietVersion = _valuesVersion;
        }
    }
}

// Must look at the same transitions as Advance, including the rule for transitions to the same
// state. One that Advance would take but this overlooks would stay blocked until some value
// changes.
bool StateAnimator::AllShut(const AnimatorLayerData& layer, int state) const {
    // A transition with an unmet condition cannot fire, whatever the time, until a value changes.
    for (const auto& t : layer.AnyStateTransitions)
        if (!(t.To == state && !t.bToSelf) && Conditions(t)) return false;
    for (const auto& t : layer.States[static_cast<size_t>(state)].Transitions)
        if (Conditions(t)) return false;
    return true;
}

// Resolves a track on first use, and again when its object or component is gone. A failed lookup
// leaves Binding null, which callers take as nothing to drive; such a track is not looked up again
// until SetController rebuilds the slots.
StateAnimator::BoundTrack& StateAnimator::Bound(int clip, size_t track) {
    BoundTrack& b = _bound[static_cast<size_t>(clip)][track];
    // A property without a Find works on the object alone, so a missing component means a loss
    // only where Find is set.
    bool lost = b.bResolved && b.Binding && (!b.Target || (b.Binding->Find && !b.Component));
    if (b.bResolved && !lost) return b;
    const ClipTrack& t = _controller->Clips()[static_cast<size_t>(clip)].Tracks()[track];
    bool firstTime = !b.bResolved;
    b.bResolved = true;
    b.Target.Reset();
    b.Component.Reset();
    b.Binding = AnimatedProperty::Find(t.Component, t.Property);
    SceneObject* target = Object().Find(t.Path).Get();
    SceneComponent* component = nullptr;
    if (b.Binding && target && b.Binding->Find) component = b.Binding->Find(*target);
    if (!b.Binding || !target || (b.Binding->Find && !component)) {
        // Just the first lookup warns. A target that was found once and has since disappeared
        // drops out without a message.
        if (firstTime)
            Log::Warning(fmt::format("Animator on {0}: the clip {1} drives {2}{3}{4} on \"{5}\", which is not there",
                                     Object().Name(), _controller->Clips()[static_cast<size_t>(clip)].Name(),
                                     t.Component, t.Component.empty() ? "" : ".", t.Property, t.Path));
        b.Binding = nullptr;
        return b;
    }
    b.Target = target->Self();
    if (component) b.Component = Ref<SceneComponent>(component);
    return b;
}

namespace {
// The two readings hold the same bits (an empty reading has no storage to compare).
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    // Comparing bytes lets a NaN match itself, where == would keep such a pose from ever coming to
    // rest. 0 and -0 count as different, which costs no more than another full apply.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}
}  // namespace

// Rest. An apply is a pure function of what the layers sample (state and clip time per layer) and of what the
// driven properties hold: the probe below reads all of that (a rotation axis reads the whole rotation, since
// writing one axis rebuilds it from all three). When an apply on an unchanged sample left the probe as it found
// it, the pose is a fixed point: applying it again, on the same sample and the same probe, sets the same values
// again, so it is skipped. Anything that moves a layer changes the sample; anything that writes a driven property
// changes the probe; a lost target fails the probe (the full apply binds it again).
void StateAnimator::Apply() {
    if (!_controller) return;
    // This call also stores the new sample for the next comparison, so it has to run on each apply
    // that has a controller.
    const bool steady = SampleUnchanged();
    bool probed = false;
    if (steady) {
        probed = ProbeDriven(_probe);
        if (probed && _bHolding && SameBits(_probe, _held)) return;
    }
    _bHolding = false;
    ApplyPose();
    // _probe was read before the pose was set and _held after, so equal bits mean that setting it
    // changed nothing. For a still pose the first apply stores the sample, the second proves that
    // it holds, and the third is skipped.
    if (probed && ProbeDriven(_held)) _bHolding = SameBits(_probe, _held);
}

// Compares clip time rather than state time, so a finished clip that does not loop counts as
// still: with length 1, state times 3.0 and 3.1 both clamp to 1. A layer in a cross-fade counts as
// changed, and so does the first sample after the fade, because its blend weight was moving.
bool StateAnimator::SampleUnchanged() {
    bool same = _sampled.size() == _layers.size();
    _sampled.resize(_layers.size());
    for (size_t li = 0; li < _layers.size(); ++li) {
        const LayerState& l = _layers[li];
        LayerSample now;
        now.State = l.State;
        now.bSteady = l.Next < 0;
        const ProceduralClip* clip = _controller->ClipOf(static_cast<int>(li), l.State);
        now.LocalTime = clip ? clip->LocalTime(l.Time) : 0.0f;
        LayerSample& before = _sampled[li];
        // The loop goes on after a mismatch, because each layer's sample must be stored for the
        // next call.
        same = same && now.bSteady && before.bSteady && before.State == now.State &&
               std::memcmp(&before.LocalTime, &now.LocalTime, sizeof(float)) == 0;
        before = now;
    }
    return same;
}

// Reads the properties in layer and track order, so two probes can be compared position by
// position. It looks at each layer's current state alone, which is enough because Apply probes
// after a sample without cross-fades. False means that a track is not bound yet or has lost its
// target, so a full apply is needed.
bool StateAnimator::ProbeDriven(std::vector<float>& out) {
    out.clear();
    for (size_t li = 0; li < _layers.size(); ++li) {
        const int clip = _controller->Layers()[li].States[static_cast<size_t>(_layers[li].State)].Clip;
        if (clip < 0) continue;
        for (BoundTrack& b : _bound[static_cast<size_t>(clip)]) {
            if (!b.bResolved) return false;
            if (!b.Binding) continue;  // never found: nothing is driven
            SceneObject* target = b.Target.Get();
            SceneComponent* component = b.Component.Get();
            if (!target || (b.Binding->Find && !component)) return false;
            if (b.Binding->bRotationAxis) {
                const Quaternion q = target->LocalRotation();
                out.insert(out.end(), {q.w, q.x, q.y, q.z});
            } else {
                out.push_back(b.Binding->Get(*target, component));
            }
        }
    }
    return true;
}

namespace {

using PoseKey = std::tuple<const void*, const void*, const void*>;

template <class V>
PoseKey KeyOf(const V& v) {
    // Values from different layers or tracks meet when object, component and binding have the same
    // addresses. The resulting order follows those addresses, not the order of the tracks.
    return PoseKey{v.Target, v.Component, v.Binding};
}

// A pose is kept sorted by its keys, the order the properties are set in.
template <class V>
V* FindIn(std::vector<V>& pose, const PoseKey& key) {
    auto it =
        std::lower_bound(pose.begin(), pose.end(), key, [](const V& v, const PoseKey& k) { return KeyOf(v) < k; });
    // The pointer holds until the next Put into the same pose, which may move the elements.
    return it != pose.end() && KeyOf(*it) == key ? &*it : nullptr;
}

// A value already stored under the key is replaced, so the last one put wins.
template <class V>
void Put(std::vector<V>& pose, const V& value) {
    const PoseKey key = KeyOf(value);
    auto it =
        std::lower_bound(pose.begin(), pose.end(), key, [](const V& v, const PoseKey& k) { return KeyOf(v) < k; });
    if (it != pose.end() && KeyOf(*it) == key)
        *it = value;
    else
        pose.insert(it, value);
}

}  // namespace

// What one state shows at a time, keyed by the property it drives.
void StateAnimator::Sample(int layer, int state, float time, std::vector<PoseValue>& out) {
    out.clear();
    const int clip = _controller->Layers()[static_cast<size_t>(layer)].States[static_cast<size_t>(state)].Clip;
    // A state without a clip gives an empty pose, so its layer leaves the properties to the layers
    // below.
    if (clip < 0) return;
    const ProceduralClip& c = _controller->Clips()[static_cast<size_t>(clip)];
    float local = c.LocalTime(time);
    for (size_t i = 0; i < c.Tracks().size(); ++i) {
        BoundTrack& b = Bound(clip, i);
        if (!b.Binding) continue;
        // The plain object and component pointers serve as the key; later reads and writes go
        // through the BoundTrack, whose references show whether the target still exists.
        Put(out, PoseValue{b.Target.Get(), b.Component.Get(), b.Binding, &b, c.Tracks()[i].Curve.Evaluate(local)});
    }
}

void StateAnimator::ApplyPose() {
    // One layer playing one state, the common case of every frame: its clip's values go straight to their
    // properties, in track order, so a property keyed twice ends with its last track as through the pose.
    if (_layers.size() == 1 && _layers[0].Next < 0) {
        const int clip = _controller->Layers()[0].States[static_cast<size_t>(_layers[0].State)].Clip;
        if (clip < 0) return;
        const ProceduralClip& c = _controller->Clips()[static_cast<size_t>(clip)];
        const float local = c.LocalTime(_layers[0].Time);
        for (size_t i = 0; i < c.Tracks().size(); ++i) {
            BoundTrack& b = Bound(clip, i);
            if (!b.Binding || !b.Target || (b.Binding->Find && !b.Component)) continue;
            b.Binding->Set(*b.Target, b.Component.Get(), c.Tracks()[i].Curve.Evaluate(local));
        }
        return;
    }

    // In the general case each layer's pose is built in _pose and laid over _result in layer
    // order, and just the final values reach the properties.
    _result.clear();
    for (size_t li = 0; li < _layers.size(); ++li) {
        const LayerState& l = _layers[li];
        const int layer = static_cast<int>(li);
        Sample(layer, l.State, l.Time, _pose);
        if (l.Next >= 0) {
            Sample(layer, l.Next, l.NextTime, _nextPose);
            // A fade of 0.5 seconds that is 0.2 seconds in gives a weight of 0.4, so a number
            // going from 10 to 20 shows 14.
            float w = l.TransitionDuration > 0 ? Math::Clamp01(l.TransitionElapsed / l.TransitionDuration) : 1.0f;
            for (const PoseValue& v : _nextPose) {
                // A property that just the next state drives takes its value in full at once. One
                // that just the current state drives is not faded and keeps following that state's
                // clip until the transition ends.
                PoseValue* it = FindIn(_pose, KeyOf(v));
                // Flags take the target state's value at once, so what fades in is shown while it fades.
                if (!it || v.Track->Binding->bDiscrete)
                    Put(_pose, v);
                else
                    it->Number = Math::Lerp(it->Number, v.Number, w);
            }
        }
        // The first layer counts in full, whatever Weight its data holds.
        const float weight = li == 0 ? 1.0f : _controller->Layers()[li].Weight;
        for (const PoseValue& v : _pose) {
            if (weight >= 1) {
                Put(_result, v);
                continue;
            }
            if (weight <= 0) continue;
            PoseValue* it = FindIn(_result, KeyOf(v));
            BoundTrack& b = *v.Track;
            // With 10 from the layers below, 20 from this one and a weight of 0.25, the property
            // gets 12.5. When no lower layer drives it, the blend starts from the value the
            // property holds now.
            float base = it ? it->Number : b.Binding->Get(*b.Target, b.Component.Get());
            PoseValue blended = v;
            // A flag cannot be mixed, so a layer with a weight above 0 sets it outright.
            blended.Number = b.Binding->bDiscrete ? v.Number : Math::Lerp(base, v.Number, weight);
            Put(_result, blended);
        }
    }
    // Setting a property may run game code (a flag switches an object on); the pose is taken out of the member
    // first so that code may update this animator again.
    std::vector<PoseValue> result;
    result.swap(_result);
    for (const PoseValue& v : result) {
        BoundTrack& b = *v.Track;
        // An earlier Set in this loop may have removed a later target, so the references are
        // tested again right before each write.
        if (!b.Target || (b.Binding->Find && !b.Component)) continue;
        b.Binding->Set(*b.Target, b.Component.Get(), v.Number);
    }
    result.clear();
    // Hands the emptied storage back for the next apply to reuse; if a nested update left values
    // in _result, those are kept.
    if (_result.empty()) _result.swap(result);
}

// Without a controller, or for a negative state, the info keeps its defaults. NormalizedTime
// counts whole rounds of a loop and is 1 for a state without a clip.
AnimatorStateInfo StateAnimator::Info(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (!_controller || state < 0) return info;
    const auto& s = _controller->Layers()[static_cast<size_t>(layer)].States[static_cast<size_t>(state)];
    const ProceduralClip* clip = _controller->ClipOf(layer, state);
    info.Name = s.Name;
    info.NameId = s.Id;
    info.Length = clip ? clip->Length() : 0.0f;
    info.NormalizedTime = Normalized(layer, state, time);
    info.Speed = s.Speed;
    info.bLoop = clip && clip->Loops();
    return info;
}

AnimatorStateInfo StateAnimator::CurrentState(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerState& l = _layers[static_cast<size_t>(layer)];
    return Info(layer, l.State, l.Time);
}

// Gives a default info unless a cross-fade is running.
AnimatorStateInfo StateAnimator::NextState(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerState& l = _layers[static_cast<size_t>(layer)];
    return l.Next >= 0 ? Info(layer, l.Next, l.NextTime) : AnimatorStateInfo{};
}

// A transition without a duration never shows here, because Fire switches the state at once and
// leaves Next at -1.
bool StateAnimator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && _layers[static_cast<size_t>(layer)].Next >= 0;
}

// During a cross-fade this matches the state being left; the target matches once the fade has
// ended.
bool StateAnimator::IsInState(std::string_view name, int layer) const {
    return layer >= 0 && layer < LayerCount() && CurrentState(layer).NameId == NameToId(name);
}

int StateAnimator::LayerCount() const { return static_cast<int>(_layers.size()); }

// Searches the call log, not the values, so a trigger counts even after a transition used it up or
// when the controller has no such parameter.
bool StateAnimator::WasTriggerSet(std::string_view name) const {
    for (auto& c : _calls)
        if (c.Kind == AnimatorCallKind::SetTrigger && c.Name == name) return true;
    return false;
}

// Names come in call order, repeated for each SetTrigger call.
std::vector<std::string> StateAnimator::TriggersSet() const {
    std::vector<std::string> names;
    for (auto& c : _calls)
        if (c.Kind == AnimatorCallKind::SetTrigger) names.push_back(c.Name);
    return names;
}

}  // namespace Engine
