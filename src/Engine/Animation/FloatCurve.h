#pragma once

#include <vector>

namespace Engine {

// How a curve runs between two keys.
enum class CurveInterpolation {
    Linear,  // straight between the keys
    Smooth,  // eases out of one key and into the next (flat at both keys)
    Step,    // holds each key's value until the next key
};

// One number over time, given by keys sorted by time. Before the first key it holds the first value, after the
// last key the last value, so a clip sampled at its end shows exactly its end values.
class FloatCurve {
public:
    struct Key {
        float Time = 0;
        float Value = 0;
    };

    FloatCurve() = default;
    FloatCurve(std::vector<Key> keys, CurveInterpolation interpolation = CurveInterpolation::Linear);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }
    CurveInterpolation Interpolation() const { return _interpolation; }
    // Time of the last key (0 without keys).
    float EndTime() const { return _keys.empty() ? 0 : _keys.back().Time; }

private:
    std::vector<Key> _keys;
    CurveInterpolation _interpolation = CurveInterpolation::Linear;
};

}  // namespace Engine
