/*
 * Reads and writes particle settings as named fields and samples their ranges and gradients for
 * the running effect. The two FieldTraits specialisations give ranges and gradients their compact
 * JSON forms, while the VisitFields methods pass each field to the visitor under its name. Pick
 * and Evaluate then turn the loaded values into numbers and colours; Evaluate relies on the key
 * order that Read establishes.
 */
#include "Engine/Particles/ParticleSettings.h"

#include <algorithm>

#include "Engine/Animation/FloatCurveField.h"
#include "Engine/Fields.h"
#include "Engine/Particles/ParticleRandom.h"

namespace Engine {

// A range is one number, or [min, max].
template <>
struct FieldTraits<ParticleRange> : FieldTraitsBase<ParticleRange> {
    static constexpr FieldKind Kind = FieldKind::Other;
    static std::string Name() { return "Range"; }
    static void Write(const ParticleRange& value, Json& out, FieldContext&, const FieldPath&) {
        // Equal bounds collapse to a single number, which Read turns back into the same constant:
        // 2 to 2 is written as 2, 1 to 3 as [1, 3].
        if (value.Min == value.Max)
            out = FieldCodecDetail::WidenFloat(value.Min);
        else
            out = Json::array({FieldCodecDetail::WidenFloat(value.Min), FieldCodecDetail::WidenFloat(value.Max)});
    }
    static void Read(const Json& in, ParticleRange& value, FieldContext&, const FieldPath& at) {
        // Null leaves the value as it was, so a default survives.
        if (in.is_null()) return;
        if (in.is_number()) {
            value = ParticleRange(in.get<float>());
            return;
        }
        if (!in.is_array() || in.size() != 2 || !in[0].is_number() || !in[1].is_number())
            FieldCodecDetail::ThrowWrongType(in, at, "a number or [min, max]");
        value = ParticleRange(in[0].get<float>(), in[1].get<float>());
    }
};

// A gradient is a list of [time, r, g, b, a] keys.
template <>
struct FieldTraits<ParticleGradient> : FieldTraitsBase<ParticleGradient> {
    static constexpr FieldKind Kind = FieldKind::Other;
    static std::string Name() { return "Gradient"; }
    static void Write(const ParticleGradient& value, Json& out, FieldContext&, const FieldPath&) {
        out = Json::array();
        for (const auto& k : value.Keys) {
            Json key = Json::array();
            for (float f : {k.Time, k.Value.r, k.Value.g, k.Value.b, k.Value.a})
                key.push_back(FieldCodecDetail::WidenFloat(f));
            out.push_back(std::move(key));
        }
    }
    static void Read(const Json& in, ParticleGradient& value, FieldContext&, const FieldPath& at) {
        if (in.is_null()) return;
        if (!in.is_array()) FieldCodecDetail::ThrowWrongType(in, at, "an array of [time, r, g, b, a] keys");
        // Keys gather in a local gradient, so a malformed key further on cannot leave the caller's
        // value half replaced.
        ParticleGradient g;
        for (size_t i = 0; i < in.size(); ++i) {
            const Json& k = in[i];
            bool ok = k.is_array() && k.size() == 5;
            // The ok in the condition keeps the loop from indexing a key that is no array of five.
            for (size_t j = 0; ok && j < 5; ++j) ok = k[j].is_number();
            if (!ok) FieldCodecDetail::ThrowWrongType(k, at.Index(i), "a key [time, r, g, b, a]");
            g.Keys.push_back(
                {k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>(), k[4].get<float>()}});
        }
        // Evaluate searches by time and needs ascending keys. A stable sort keeps keys of equal
        // time in file order, so two at 0.5 make a hard change from the first colour to the
        // second.
        std::stable_sort(g.Keys.begin(), g.Keys.end(), [](const auto& a, const auto& b) { return a.Time < b.Time; });
        value = std::move(g);
    }
};

void ParticleBurst::VisitFields(FieldVisitor& v) {
    v.Field("Time", Time);
    v.Field("Count", Count);
    v.Field("Cycles", Cycles);
    v.Field("Interval", Interval);
}

// These strings are the keys used in files: renaming one breaks existing data, even if the member
// keeps its name.
void ParticleSettings::VisitFields(FieldVisitor& v) {
    v.Field("Duration", Duration);
    v.Field("Loop", bLoop);
    v.Field("StartDelay", StartDelay);
    v.Field("PlayOnAwake", bPlayOnAwake);
    v.Field("UnscaledTime", bUnscaledTime);
    v.Field("Seed", Seed);
    v.Field("MaxParticles", MaxParticles);
    v.Field("Space", Space);
    v.Field("StartLifetime", StartLifetime);
    v.Field("StartSpeed", StartSpeed);
    v.Field("StartSize", StartSize);
    v.Field("StartRotation", StartRotation);
    v.Field("AngularVelocity", AngularVelocity);
    v.Field("StartColor", StartColor);
    v.Field("StartColorAlt", StartColorAlt);
    v.Field("Aspect", Aspect);
    v.Field("Gravity", Gravity);
    v.Field("Drag", Drag);
    v.Field("RatePerSecond", RatePerSecond);
    v.Field("Bursts", Bursts);
    v.Field("Shape", Shape);
    v.Field("Direction", Direction);
    v.Field("Angle", Angle);
    v.Field("Radius", Radius);
    v.Field("BoxSize", BoxSize);
    v.Field("ColorOverLife", ColorOverLife);
    v.Field("SizeOverLife", SizeOverLife);
    v.Field("Look", Look);
    v.Field("SortingOrder", SortingOrder);
}

// Equal bounds draw no random number, so widening a constant into a range shifts every later draw
// of the same seed.
float ParticleRange::Pick(ParticleRandom& random) const { return Min == Max ? Min : random.Range(Min, Max); }

Color ParticleGradient::Evaluate(float t) const {
    if (Keys.empty()) return Color::White();
    // Beyond either end the nearest key's colour holds. These two returns also ensure that the
    // search below finds a key with another before it, so next - 1 and *next are valid.
    if (t <= Keys.front().Time) return Keys.front().Value;
    if (t >= Keys.back().Time) return Keys.back().Value;
    auto next = std::upper_bound(Keys.begin(), Keys.end(), t, [](float v, const Key& k) { return v < k.Time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.Time - a.Time;
    // With keys at 0.2 and 0.6, t = 0.3 gives u = 0.25, a quarter of the way from a to b.
    float u = span > 0 ? (t - a.Time) / span : 1.0f;
    return {Math::Lerp(a.Value.r, b.Value.r, u), Math::Lerp(a.Value.g, b.Value.g, u),
            Math::Lerp(a.Value.b, b.Value.b, u), Math::Lerp(a.Value.a, b.Value.a, u)};
}

}  // namespace Engine
