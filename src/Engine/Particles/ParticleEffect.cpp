/*
 * Runs a particle effect from Play to its stop action. PlaySelf resets the cycle and arms the
 * stop; Simulate then ages and moves the live particles, emits new ones from bursts and rate, and
 * lets CheckStopped decide whether the run is over. Every random choice draws from _random, which
 * is reseeded at each start, so adding, removing or reordering draws changes the shower a seed
 * gives. Positions stay in the simulation space until WorldPosition converts them.
 */
#include "Engine/Particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "Engine/Fields.h"
#include "Engine/Time.h"

namespace Engine {

void ParticleEffect::VisitFields(FieldVisitor& v) {
    v.Field("_settings", _settings);
    v.Field("_stopAction", _stopAction);
}

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Two unit vectors that with `axis` make a right-handed frame.
void Frame(Vector3 axis, Vector3& u, Vector3& v) {
    // An axis close to the helper would make the cross product nearly zero, so a steep axis takes
    // x instead of y. The axis must be of unit length.
    Vector3 helper = std::fabs(axis.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    u = glm::normalize(glm::cross(helper, axis));
    v = glm::cross(axis, u);
}

// A direction within `degrees` of `axis`, evenly spread over the cap of the sphere it cuts.
Vector3 InCone(ParticleRandom& random, Vector3 axis, float degrees) {
    float cosMax = std::cos(std::clamp(degrees, 0.0f, 180.0f) * Math::Deg2Rad);
    // Equal steps of the cosine cut equal areas from a sphere, so drawing the cosine rather than
    // the angle avoids crowding at the axis. 0 degrees gives the axis itself, 180 the whole
    // sphere.
    float cosTheta = random.Range(cosMax, 1.0f);
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = random.NextFloat() * kTwoPi;
    Vector3 u, v;
    Frame(axis, u, v);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

Vector3 OnSphere(ParticleRandom& random) {
    float z = random.Range(-1, 1);
    float phi = random.NextFloat() * kTwoPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

template <class F>
void ParticleEffect::ForEachEffect(bool withChildren, F f) {
    f(*this);
    if (!withChildren) return;
    // This effect has already had its turn, so it is skipped if the search returns it too.
    for (auto& effect : Object().GetComponentsInChildren<ParticleEffect>(false))
        if (effect.Get() != this) f(*effect);
}

void ParticleEffect::Play(bool withChildren) {
    ForEachEffect(withChildren, [](ParticleEffect& e) { e.PlaySelf(); });
}

void ParticleEffect::Stop(bool withChildren, ParticleStopMode mode) {
    ForEachEffect(withChildren, [mode](ParticleEffect& e) { e.StopSelf(mode); });
}

void ParticleEffect::Clear(bool withChildren) {
    ForEachEffect(withChildren, [](ParticleEffect& e) {
        e._particles.clear();
        // If emission was already over, these were the last particles and the run ends here; an
        // effect still emitting carries on.
        e.CheckStopped();
    });
}

void ParticleEffect::PlaySelf() {
    // Only a run still emitting ignores Play. Once emission is over, Play starts a new cycle and
    // leaves the particles still alive in place.
    if (_bPlaying && _bEmitting) return;
    _random.Reseed(_settings.Seed);
    _bPlaying = true;
    _bEmitting = true;
    _bStopArmed = true;
    _delayLeft = std::max(0.0f, _settings.StartDelay);
    _cycleTime = 0;
    _rateCarry = 0;
}

void ParticleEffect::StopSelf(ParticleStopMode mode) {
    if (!_bPlaying && !IsAlive()) return;
    _bPlaying = false;
    _bEmitting = false;
    if (mode == ParticleStopMode::StopEmittingAndClear) _particles.clear();
    // With particles left this does nothing yet: the stop stays armed, and the step in which the
    // last one dies completes it.
    CheckStopped();
}

void ParticleEffect::CheckStopped() {
    if (!_bStopArmed || _bEmitting || !_particles.empty()) return;
    // Disarming before the action makes it run once per Play, and lets OnStopped call Play again
    // without its new state being overwritten. Particles from Emit without a Play never arm it, so
    // their end runs no action.
    _bStopArmed = false;
    _bPlaying = false;
    switch (_stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Callback:
            if (OnStopped) OnStopped(*this);
            break;
        case ParticleStopAction::Disable:
            Object().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Object().Destroy();
            break;
    }
}

void ParticleEffect::OnEnabled() {
    if (_settings.bPlayOnAwake && !_bPlaying) PlaySelf();
}

void ParticleEffect::OnFrameUpdate() {
    if (!IsAlive() && !_bStopArmed) return;
    Simulate(_settings.bUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

Vector3 ParticleEffect::WorldPosition(const Particle& particle) const {
    return _settings.Space == ParticleSpace::Local ? Object().TransformPoint(particle.Position) : particle.Position;
}

void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleEffect::EmitOne() {
    const ParticleSettings& s = _settings;
    // A particle over the limit is dropped, not postponed, and draws no random numbers.
    if (static_cast<int>(_particles.size()) >= s.MaxParticles) return;
    Vector3 axis = glm::length(s.Direction) > 1e-6f ? glm::normalize(s.Direction) : Vector3(0, 1, 0);
    Vector3 position{0, 0, 0};
    Vector3 direction = axis;
    switch (s.Shape) {
        case EmitterShape::Point:
            direction = InCone(_random, axis, s.Angle);
            break;
        case EmitterShape::Cone: {
            Vector3 u, v;
            Frame(axis, u, v);
            // The square root spreads points evenly over the disc: half the radius holds a quarter
            // of the area, and a draw of 0.25 lands exactly there.
            float r = s.Radius * std::sqrt(_random.NextFloat());
            float phi = _random.NextFloat() * kTwoPi;
            position = (u * std::cos(phi) + v * std::sin(phi)) * r;
            direction = InCone(_random, axis, s.Angle);
            break;
        }
        case EmitterShape::Sphere: {
            Vector3 out = OnSphere(_random);
            // The cube root does the same for a volume: a draw of 0.125 gives half the radius.
            position = out * (s.Radius * std::cbrt(_random.NextFloat()));
            direction = out;
            break;
        }
        case EmitterShape::Circle: {
            float phi = _random.NextFloat() * kTwoPi;
            float r = s.Radius * std::sqrt(_random.NextFloat());
            direction = {std::cos(phi), std::sin(phi), 0};
            position = direction * r;
            break;
        }
        case EmitterShape::Edge:
            position = {_random.Range(-s.Radius, s.Radius), 0, 0};
            direction = InCone(_random, axis, s.Angle);
            break;
        case EmitterShape::Box:
            position = {_random.Range(-0.5f, 0.5f) * s.BoxSize.x, _random.Range(-0.5f, 0.5f) * s.BoxSize.y,
                        _random.Range(-0.5f, 0.5f) * s.BoxSize.z};
            direction = InCone(_random, axis, s.Angle);
            break;
    }
    Particle p;
    p.Velocity = direction * s.StartSpeed.Pick(_random);
    // The floor keeps Age / Lifetime in Simulate from dividing by zero.
    p.Lifetime = std::max(1e-4f, s.StartLifetime.Pick(_random));
    p.StartSize = s.StartSize.Pick(_random);
    p.Rotation = s.StartRotation.Pick(_random);
    p.AngularVelocity = s.AngularVelocity.Pick(_random);
    // One draw serves all four channels, so the colour lies on the straight blend between the two.
    float pick = _random.NextFloat();
    p.StartColor = {
        Math::Lerp(s.StartColor.r, s.StartColorAlt.r, pick), Math::Lerp(s.StartColor.g, s.StartColorAlt.g, pick),
        Math::Lerp(s.StartColor.b, s.StartColorAlt.b, pick), Math::Lerp(s.StartColor.a, s.StartColorAlt.a, pick)};
    p.Position = position;
    // World particles are converted once, at birth, so later moves of the object leave them alone.
    if (s.Space == ParticleSpace::World) {
        p.Position = Object().TransformPoint(position);
        p.Velocity = Object().TransformDirection(p.Velocity);
    }
    // Simulate updates the looks before it emits, so a newborn needs its tint and size set here
    // for its first frame.
    p.Tint = Times(p.StartColor, s.ColorOverLife.Evaluate(0));
    p.Size = p.StartSize * (s.SizeOverLife.Keys().empty() ? 1.0f : s.SizeOverLife.Evaluate(0));
    _particles.push_back(p);
}

void ParticleEffect::EmitBursts(float from, float to) {
    for (const auto& burst : _settings.Bursts) {
        for (int k = 0; k < std::max(1, burst.Cycles); ++k) {
            float at = burst.Time + static_cast<float>(k) * burst.Interval;
            // The half-open interval fires a burst on a step boundary just once. The end of the
            // cycle is included, since no later step would reach it: with Duration 5, a burst at 5
            // fires in the step that ends there.
            bool due = at >= from && (at < to || (at == to && to >= _settings.Duration));
            if (due) Emit(static_cast<int>(std::lround(burst.Count.Pick(_random))));
        }
    }
}

void ParticleEffect::Simulate(float deltaTime) {
    const float dt = std::max(0.0f, deltaTime);
    const ParticleSettings& s = _settings;

    // The particles already out age and move first; the ones born in this step start where they are born.
    for (auto& p : _particles) p.Age += dt;
    // Removing the dead before the update keeps life below 1 in the loop that follows.
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });
    // Clamped so that a long step cannot reverse the motion: Drag 2 with dt 0.6 would give -0.2.
    const float keep = std::max(0.0f, 1 - s.Drag * dt);
    const bool sizeCurve = !s.SizeOverLife.Keys().empty();
    for (auto& p : _particles) {
        p.Velocity += s.Gravity * dt;
        p.Velocity *= keep;
        p.Position += p.Velocity * dt;
        p.Rotation += p.AngularVelocity * dt;
        float life = p.Age / p.Lifetime;
        p.Tint = Times(p.StartColor, s.ColorOverLife.Evaluate(life));
        p.Size = p.StartSize * (sizeCurve ? s.SizeOverLife.Evaluate(life) : 1.0f);
    }

    if (_bEmitting) {
        float remaining = dt;
        if (_delayLeft > 0) {
            // Only the time left after the delay goes to emission: 0.02 of delay in a step of 0.05
            // leaves 0.03.
            float used = std::min(remaining, _delayLeft);
            _delayLeft -= used;
            remaining -= used;
        }
        if (_delayLeft <= 0 && remaining > 0) {
            const float duration = s.Duration;
            float from = _cycleTime;
            float to = from + remaining;
            // Each pass covers the part of the step within one cycle. With Duration 1, a step from
            // 0.9 to 1.2 emits for 0.9 to 1, then for 0 to 0.2 if looping.
            while (true) {
                float end = std::min(to, duration);
                EmitBursts(from, end);
                _rateCarry += s.RatePerSecond * (end - from);
                int count = static_cast<int>(std::floor(_rateCarry));
                // The fraction is carried over, so the rate holds at any frame time: 2.5 particles
                // due per step come out as 2, then 3.
                _rateCarry -= static_cast<float>(count);
                Emit(count);
                if (to < duration) {
                    _cycleTime = to;
                    break;
                }
                // A duration of zero must end here even when looping, as subtracting it would
                // never finish the step.
                if (!s.bLoop || duration <= 0) {
                    _cycleTime = std::max(0.0f, duration);
                    _bEmitting = false;
                    break;
                }
                to -= duration;
                from = 0;
            }
        }
    }
    // Kept last because the stop action may disable or destroy the object, or run a callback that
    // restarts the effect.
    CheckStopped();
}

}  // namespace Engine
