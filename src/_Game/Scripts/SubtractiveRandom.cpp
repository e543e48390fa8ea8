/*
 * Fills a 55-entry table from a seed, then makes each draw by subtracting two entries and writing
 * the result back, so every draw shapes later ones. The order of steps and the wrapping arithmetic
 * fix the sequence.
 */
#include "_Game/Scripts/SubtractiveRandom.h"

#include <limits>

namespace Game {
namespace {

constexpr int32_t MBIG = std::numeric_limits<int32_t>::max();
constexpr int32_t MSEED = 161803398;

// The table's arithmetic wraps like 32-bit two's complement; doing it on unsigned values keeps that well defined.
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) : _seedArray{} {
    // The smallest int32 has no positive counterpart, so it becomes MBIG; otherwise a seed and its
    // negative give the same sequence.
    const int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
    int32_t mj = WrapSub(MSEED, subtraction);
    _seedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the indices 21, 42, 8 and so on reach each of 1 to 54
        // once; slot 0 stays unused.
        const int ii = (21 * i) % 55;
        _seedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = WrapAdd(mk, MBIG);
        mj = _seedArray[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            _seedArray[i] = WrapSub(_seedArray[i], _seedArray[1 + (i + 30) % 55]);
            if (_seedArray[i] < 0) _seedArray[i] = WrapAdd(_seedArray[i], MBIG);
        }
    }
    _inext = 0;
    _inextp = 21;
}

int32_t SubtractiveRandom::NextRaw() {
    if (++_inext >= 56) _inext = 1;
    if (++_inextp >= 56) _inextp = 1;
    int32_t r = WrapSub(_seedArray[_inext], _seedArray[_inextp]);
    // Staying below MBIG keeps Sample below 1.
    if (r == MBIG) {
        r = MBIG - 1;
    } else if (r < 0) {
        r = WrapAdd(r, MBIG);
    }
    _seedArray[_inext] = r;
    return r;
}

double SubtractiveRandom::Sample() { return NextRaw() * (1.0 / MBIG); }

int32_t SubtractiveRandom::Next(int32_t minValue, int32_t maxValue) {
    // Subtracted as doubles, because the difference of two int32 values may not fit in one.
    const double range = static_cast<double>(maxValue) - static_cast<double>(minValue);
    return static_cast<int32_t>(Sample() * range) + minValue;
}

}  // namespace Game
