#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimatedProperty.h"
#include "Engine/Animation/AnimationController.h"
#include "Engine/Ref.h"
#include "Engine/SceneComponent.h"

namespace Engine {

// Where one layer of an animator stands.
struct AnimatorStateInfo {
    std::string Name;
    int NameId = 0;
    float NormalizedTime = 0;  // grows past 1 as a state keeps playing (a loop counts its rounds)
    float Length = 0;          // seconds of its clip (0 without one)
    float Speed = 1;
    bool bLoop = false;
};

enum class AnimatorCallKind { SetTrigger, ResetTrigger, SetBool, SetInteger, SetFloat, Play, Update };

// One call made on an animator, kept so tests can ask what was asked of it ("the trigger Close was set").
struct AnimatorCall {
    AnimatorCallKind Kind;
    std::string Name;  // parameter or state name (empty for updates)
    float Value = 0;   // bools as 0/1; for plays the normalized time; for updates the time step
    int Layer = 0;
    int64_t Frame = 0;
};

// Plays an animation controller on its object: each layer sits in one state and plays its clip; triggers, bools,
// ints and floats move it along the transitions. It advances late in every frame (after scripts and tweens),
// by the scaled frame time unless told to use unscaled time; Update(0) applies the pose at once, so a trigger
// set just before takes effect in the same frame.
//
// An animator at rest (every layer holds the same clip time as at its last update, and that update left every
// driven property as it found it) sets nothing: it only checks that its properties still hold what it left
// there. A trigger or value that moves a layer, Play, a new controller, a re-enabled object, a lost target or
// anyone else writing a driven property all make it apply its pose again, as it would every frame.
class StateAnimator : public SceneComponent {
public:
    std::string_view TypeName() const override { return "Engine.StateAnimator"; }
    void VisitFields(FieldVisitor& visitor) override;

    static int NameToId(std::string_view name);

    const std::shared_ptr<AnimationController>& Controller() const { return _controller; }
    // Starts every layer in its default state with the parameters at their defaults.
    void SetController(std::shared_ptr<AnimationController> controller);

    // --- parameters (unknown names are reported as warnings and ignored) ---
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    // Whether a trigger is set and not yet used by a transition.
    bool IsTriggerSet(std::string_view name) const;

    // --- states ---
    // Jumps a layer into a state at a normalized time, dropping any transition; the pose follows at the next
    // update (Update(0) for at once). An unknown state is a warning and changes nothing.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    void Play(int stateId, int layer = 0, float normalizedTime = 0);
    // Advances by `deltaTime` seconds (0 applies the pose of the present state and any transition it starts).
    void Update(float deltaTime);

    AnimatorStateInfo CurrentState(int layer = 0) const;
    // The state a transition is heading to (empty while none runs).
    AnimatorStateInfo NextState(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    bool IsInState(std::string_view name, int layer = 0) const;
    int LayerCount() const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    bool UsesUnscaledTime() const { return _bUnscaledTime; }
    void SetUseUnscaledTime(bool value) { _bUnscaledTime = value; }

    // --- the call log ---
    const std::vector<AnimatorCall>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }
    bool WasTriggerSet(std::string_view name) const;
    // The triggers set, in order, with repeats.
    std::vector<std::string> TriggersSet() const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnLateFrameUpdate() override;

private:
    struct LayerState {
        int State = 0;
        float Time = 0;  // seconds in the state
        int Next = -1;   // target of the running transition
        float NextTime = 0;
        float TransitionElapsed = 0;
        float TransitionDuration = 0;
        // No transition out of QuietState can fire while the values stay at QuietVersion (every one has an
        // unmet condition), so Advance only moves the time.
        int QuietState = -1;
        uint32_t QuietVersion = 0;
    };
    // A track tied to what it drives on this animator's objects.
    struct BoundTrack {
        Ref<SceneObject> Target;
        Ref<SceneComponent> Component;
        const AnimatedProperty::Binding* Binding = nullptr;
        bool bResolved = false;
    };
    // What a layer sampled at the last apply: its state and the time in its clip (cross-fades are never at rest).
    struct LayerSample {
        int State = -1;
        float LocalTime = 0;
        bool bSteady = false;  // no cross-fade ran
    };
    // One value of a pose being blended, keyed by the property it drives.
    struct PoseValue {
        const void* Target;
        const void* Component;
        const void* Binding;
        BoundTrack* Track;
        float Number;
    };

    void EnsureLayers();
    void Record(AnimatorCallKind kind, std::string name, float value = 0, int layer = 0);
    int Parameter(int id, AnimatorParameterType type, const char* call);
    int ParameterByName(std::string_view name) const;
    void Advance(float deltaTime);
    void Apply();
    void ApplyPose();
    bool SampleUnchanged();
    bool ProbeDriven(std::vector<float>& out);
    void Sample(int layer, int state, float time, std::vector<PoseValue>& out);
    bool Conditions(const StateTransition& t) const;
    bool AllShut(const AnimatorLayerData& layer, int state) const;
    void SetValue(int index, float value);
    bool ExitReached(const StateTransition& t, int layer, float before, float after) const;
    void Fire(int layer, const StateTransition& t);
    float LengthOf(int layer, int state) const;
    float Normalized(int layer, int state, float time) const;
    AnimatorStateInfo Info(int layer, int state, float time) const;
    BoundTrack& Bound(int clip, size_t track);

    std::shared_ptr<AnimationController> _controller;
    std::vector<float> _values;   // one per parameter
    uint32_t _valuesVersion = 0;  // grows with every write to _values
    std::vector<LayerState> _layers;
    std::vector<std::vector<BoundTrack>> _bound;  // per clip, per track
    std::vector<AnimatorCall> _calls;
    // Rest: reset by SetController and OnEnabled; see Apply.
    std::vector<LayerSample> _sampled;  // per layer, at the last apply
    std::vector<float> _held;           // what the driven properties held after the last apply
    std::vector<float> _probe;          // scratch for the same, read now
    bool _bHolding = false;             // the last apply changed nothing on a steady sample
    // Blending scratch, kept so cross-fades and layers allocate nothing once they have run.
    std::vector<PoseValue> _pose, _nextPose, _result;
    float _speed = 1;
    bool _bUnscaledTime = false;
};

}  // namespace Engine
