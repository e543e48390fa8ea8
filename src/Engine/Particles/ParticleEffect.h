#pragma once

#include <functional>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Particles/ParticleRandom.h"
#include "Engine/Particles/ParticleSettings.h"
#include "Engine/SceneComponent.h"

namespace Engine {

// One live particle. Position and velocity are in the effect's simulation space (its object's local space, or
// the world).
struct Particle {
    Vector3 Position{0, 0, 0};
    Vector3 Velocity{0, 0, 0};
    float Age = 0;
    float Lifetime = 1;
    float StartSize = 1;
    float Size = 1;
    float Rotation = 0;  // degrees
    float AngularVelocity = 0;
    Color StartColor = Color::White();
    Color Tint = Color::White();  // the colour now, over its life
};

// How Stop treats the particles already out.
enum class ParticleStopMode {
    StopEmitting,          // they live out their lives
    StopEmittingAndClear,  // they vanish at once
};

// A particle effect: coloured quads emitted at a rate and in bursts, moving under gravity and drag, changing colour
// and size over their lives. It simulates in the frame update with the frame time and is deterministic for its
// seed. The renderer reads Particles(), WorldPosition() and the look and sorting order in Settings().
//
// Playing goes: Play -> emitting (cycle after cycle when looping) -> emission over (the cycle ended without a
// loop, or Stop) -> stopped once every particle has died (at once when Stop clears them), which runs the stop
// action: with the Callback action OnStopped is raised.
class ParticleEffect : public SceneComponent {
public:
    std::string_view TypeName() const override { return "Engine.ParticleEffect"; }
    void VisitFields(FieldVisitor& visitor) override;

    const ParticleSettings& Settings() const { return _settings; }
    ParticleSettings& MutableSettings() { return _settings; }
    void SetSettings(ParticleSettings settings) { _settings = std::move(settings); }

    // Play, Stop and Clear also reach every particle effect below this object unless told otherwise.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopMode mode = ParticleStopMode::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // From Play until it has stopped (Stop ends it at once; emission that runs out ends it when the last
    // particle dies).
    bool IsPlaying() const { return _bPlaying; }
    bool IsEmitting() const { return _bEmitting; }
    // Whether any particle is alive or it is still emitting.
    bool IsAlive() const { return _bEmitting || !_particles.empty(); }
    // Seconds into the present cycle.
    float CycleTime() const { return _cycleTime; }

    const std::vector<Particle>& Particles() const { return _particles; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    Vector3 WorldPosition(const Particle& particle) const;

    int SortingOrder() const { return _settings.SortingOrder; }
    void SetSortingOrder(int order) { _settings.SortingOrder = order; }
    ParticleStopAction StopAction() const { return _stopAction; }
    void SetStopAction(ParticleStopAction action) { _stopAction = action; }
    // Raised when the effect stops while its stop action is Callback.
    std::function<void(ParticleEffect&)> OnStopped;

    // Advances the effect by `deltaTime` seconds (the frame update does this each frame while it is alive).
    void Simulate(float deltaTime);

protected:
    void OnEnabled() override;
    void OnFrameUpdate() override;

private:
    void PlaySelf();
    void StopSelf(ParticleStopMode mode);
    void EmitOne();
    // Bursts due in [from, to) of the cycle.
    void EmitBursts(float from, float to);
    void CheckStopped();
    template <class F>
    void ForEachEffect(bool withChildren, F f);

    ParticleSettings _settings;
    ParticleStopAction _stopAction = ParticleStopAction::None;
    std::vector<Particle> _particles;
    ParticleRandom _random;
    bool _bPlaying = false;
    bool _bEmitting = false;
    bool _bStopArmed = false;  // a Play has not yet been answered by a stop
    float _delayLeft = 0;
    float _cycleTime = 0;
    float _rateCarry = 0;
};

}  // namespace Engine
