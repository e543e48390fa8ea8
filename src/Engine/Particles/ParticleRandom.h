#pragma once

#include <cstdint>

namespace Engine {

// The particle effects' own random numbers: a small permuted congruential generator, so one seed gives the same
// shower on every machine and every run.
class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) { Reseed(seed); }
    void Reseed(uint32_t seed);

    uint32_t NextUInt();
    // Uniform in [0, 1).
    float NextFloat();
    // Uniform between a and b (either order).
    float Range(float a, float b) { return a + (b - a) * NextFloat(); }

private:
    uint64_t _state = 0;
    uint64_t _increment = 0;
};

}  // namespace Engine
