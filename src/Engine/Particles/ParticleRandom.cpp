/*
 * Steps a 64-bit linear congruential state and scrambles each old state into 32 output bits.
 */
#include "Engine/Particles/ParticleRandom.h"

namespace Engine {

void ParticleRandom::Reseed(uint32_t seed) {
    _state = 0;
    // The increment must be odd for the state to reach its full period.
    _increment = (static_cast<uint64_t>(seed) << 1u) | 1u;
    NextUInt();
    _state += 0x853c49e6748fea9bULL ^ static_cast<uint64_t>(seed);
    NextUInt();
}

uint32_t ParticleRandom::NextUInt() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _increment;
    uint32_t shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rotation = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rotation is 0, into a shift by 0.
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

float ParticleRandom::NextFloat() {
    // The top 24 bits fill a float's mantissa exactly, so 1 is never reached.
    return static_cast<float>(NextUInt() >> 8u) * (1.0f / 16777216.0f);
}

}  // namespace Engine
