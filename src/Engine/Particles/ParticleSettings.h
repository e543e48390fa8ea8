#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Animation/FloatCurve.h"
#include "Engine/Math.h"
#include "Engine/Render/DrawCommands.h"

namespace Engine {

class FieldVisitor;
class ParticleRandom;

// A value picked between two bounds for each new particle (equal bounds give a constant).
struct ParticleRange {
    float Min = 0;
    float Max = 0;
    ParticleRange() = default;
    ParticleRange(float value) : Min(value), Max(value) {}
    ParticleRange(float min, float max) : Min(min), Max(max) {}
    float Pick(ParticleRandom& random) const;
};

// Colour keys over a particle's life (0 at birth, 1 at death), blended in between; no keys is white.
struct ParticleGradient {
    struct Key {
        float Time = 0;
        Color Value;
    };
    std::vector<Key> Keys;
    Color Evaluate(float t) const;
};

// Where new particles appear, in the effect's own space, and which way they set off.
enum class EmitterShape {
    Point,   // at the centre, along the direction (spread by the cone angle)
    Cone,    // from a disc of the radius across the direction, within the cone angle of it
    Sphere,  // inside a ball of the radius, outwards
    Circle,  // inside a disc of the radius in the x-y plane, outwards in that plane (star bursts on a screen)
    Edge,    // along a line of twice the radius on the x axis, along the direction (a confetti shower from above)
    Box,     // inside a box of the box size, along the direction
};

enum class ParticleSpace {
    Local,  // particles move with the effect's object
    World,  // particles stay where they were born when the object moves
};

// What the effect does once it has stopped (emission over and every particle gone).
enum class ParticleStopAction { None, Callback, Disable, Destroy };

// A burst of particles at a time of the effect's cycle, repeated `Cycles` times `Interval` seconds apart.
struct ParticleBurst {
    float Time = 0;
    ParticleRange Count{10};
    int Cycles = 1;
    float Interval = 0.1f;

    void VisitFields(FieldVisitor& visitor);
};

// Everything that makes one look: confetti showers, confetti cannons, star bursts.
struct ParticleSettings {
    // --- the cycle ---
    float Duration = 5;    // seconds of one cycle of emission
    bool bLoop = false;    // start the next cycle when one ends
    float StartDelay = 0;  // seconds after Play before the first cycle
    bool bPlayOnAwake = false;
    bool bUnscaledTime = false;
    uint32_t Seed = 1;  // each Play starts the random numbers from it again
    int MaxParticles = 1000;
    ParticleSpace Space = ParticleSpace::Local;

    // --- each new particle ---
    ParticleRange StartLifetime{2};
    ParticleRange StartSpeed{5};
    ParticleRange StartSize{1};
    ParticleRange StartRotation{0};    // degrees about the view axis
    ParticleRange AngularVelocity{0};  // degrees per second
    Color StartColor = Color::White();
    Color StartColorAlt = Color::White();  // each particle's colour is picked between the two
    Vector2 Aspect{1, 1};                  // width and height of a particle per unit of size

    // --- how they move ---
    Vector3 Gravity{0, 0, 0};  // acceleration in units per second squared, in the simulation space
    float Drag = 0;            // share of the speed lost per second

    // --- emission ---
    float RatePerSecond = 0;
    std::vector<ParticleBurst> Bursts;

    // --- shape ---
    EmitterShape Shape = EmitterShape::Cone;
    Vector3 Direction{0, 1, 0};
    float Angle = 25;  // degrees of spread around the direction
    float Radius = 1;
    Vector3 BoxSize{1, 1, 1};

    // --- over the life of a particle ---
    ParticleGradient ColorOverLife;  // multiplies the start colour
    FloatCurve SizeOverLife;         // multiplies the start size; no keys is 1

    // --- drawing ---
    ParticleShape Look = ParticleShape::Square;
    std::shared_ptr<const Texture> Image;  // replaces the look when set (made in code; files use the look)
    int SortingOrder = 0;

    // In files every field goes by its name here; a range is a number or [min, max], a gradient a list of
    // [time, r, g, b, a], a curve a list of [time, value].
    void VisitFields(FieldVisitor& visitor);
};

}  // namespace Engine
