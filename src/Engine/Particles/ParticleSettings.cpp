#include "Engine/Particles/ParticleSettings.h"

#include <algorithm>

#include "Engine/Particles/ParticleRandom.h"

namespace Engine {

float ParticleRange::Pick(ParticleRandom& random) const { return Min == Max ? Min : random.Range(Min, Max); }

Color ParticleGradient::Evaluate(float t) const {
    if (Keys.empty()) return Color::White();
    if (t <= Keys.front().Time) return Keys.front().Value;
    if (t >= Keys.back().Time) return Keys.back().Value;
    auto next = std::upper_bound(Keys.begin(), Keys.end(), t, [](float v, const Key& k) { return v < k.Time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.Time - a.Time;
    float u = span > 0 ? (t - a.Time) / span : 1.0f;
    return {Math::Lerp(a.Value.r, b.Value.r, u), Math::Lerp(a.Value.g, b.Value.g, u),
            Math::Lerp(a.Value.b, b.Value.b, u), Math::Lerp(a.Value.a, b.Value.a, u)};
}

}  // namespace Engine
