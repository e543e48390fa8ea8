#pragma once

#include <cstdint>

namespace Game {

// The seeded generator behind every shelf shuffle: a 55-entry lagged subtractive table. Its draws are fixed bit for
// bit, so one level seed lays out the same shelf on every device; never swap it for another generator.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(int32_t seed);

    // One raw draw in [0, 2147483646].
    int32_t NextRaw();
    // A raw draw scaled into [0, 1).
    double Sample();
    // A draw in [minValue, maxValue); callers keep 0 <= minValue < maxValue.
    int32_t Next(int32_t minValue, int32_t maxValue);

private:
    int32_t _seedArray[56];
    int32_t _inext;
    int32_t _inextp;
};

}  // namespace Game
