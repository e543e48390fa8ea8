/*
 * Sorts the keys once on construction, which lets Evaluate find the two keys around a time by
 * binary search.
 */
#include "Engine/Animation/FloatCurve.h"

#include <algorithm>

namespace Engine {

FloatCurve::FloatCurve(std::vector<Key> keys, CurveInterpolation interpolation)
    : _keys(std::move(keys)), _interpolation(interpolation) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

float FloatCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().Time) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;
    // The end checks above leave time strictly inside the keys, so next is neither begin nor end.
    // Where inner keys share a time, the last of them is a.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.Time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (_interpolation == CurveInterpolation::Step) return a.Value;
    float span = b.Time - a.Time;
    float t = span > 0 ? (time - a.Time) / span : 1.0f;
    if (_interpolation == CurveInterpolation::Smooth) t = t * t * (3 - 2 * t);
    return a.Value + (b.Value - a.Value) * t;
}

}  // namespace Engine
