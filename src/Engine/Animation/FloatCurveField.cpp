/*
 * Writes a curve in its shortest JSON form and reads both forms back, reporting malformed input
 * with the path of the offending part. A linear curve becomes a bare array of keys and the others
 * an object, and Read tells the two apart by their JSON type.
 */
#include "Engine/Animation/FloatCurveField.h"

namespace Engine {
namespace {

const char* NameOf(CurveInterpolation i) {
    switch (i) {
        case CurveInterpolation::Linear:
            return "linear";
        case CurveInterpolation::Smooth:
            return "smooth";
        case CurveInterpolation::Step:
            return "step";
    }
    return "linear";
}

std::vector<FloatCurve::Key> ReadKeys(const Json& in, const FieldPath& at) {
    if (!in.is_array()) FieldCodecDetail::ThrowWrongType(in, at, "an array of [time, value] keys");
    std::vector<FloatCurve::Key> keys;
    // Key order is not checked here, because the FloatCurve constructor sorts them.
    for (size_t i = 0; i < in.size(); ++i) {
        const Json& k = in[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
            FieldCodecDetail::ThrowWrongType(k, at.Index(i), "a key [time, value]");
        keys.push_back({k[0].get<float>(), k[1].get<float>()});
    }
    return keys;
}

}  // namespace

void FieldTraits<FloatCurve>::Write(const FloatCurve& value, Json& out, FieldContext&, const FieldPath&) {
    Json keys = Json::array();
    for (const auto& k : value.Keys())
        keys.push_back(Json::array({FieldCodecDetail::WidenFloat(k.Time), FieldCodecDetail::WidenFloat(k.Value)}));
    if (value.Interpolation() == CurveInterpolation::Linear) {
        out = std::move(keys);
        return;
    }
    out = Json::object();
    out["keys"] = std::move(keys);
    out["interpolation"] = NameOf(value.Interpolation());
}

void FieldTraits<FloatCurve>::Read(const Json& in, FloatCurve& value, FieldContext&, const FieldPath& at) {
    // Null keeps the value the caller passed in.
    if (in.is_null()) return;
    if (in.is_array()) {
        value = FloatCurve(ReadKeys(in, at));
        return;
    }
    if (!in.is_object()) FieldCodecDetail::ThrowWrongType(in, at, "an array of keys or {\"keys\", \"interpolation\"}");
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    // Stays empty when the object has no "keys" entry, which gives a curve that evaluates to 0.
    std::vector<FloatCurve::Key> keys;
    for (const auto& [key, item] : in.items()) {
        if (key == "keys") {
            keys = ReadKeys(item, at.Field("keys"));
        } else if (key == "interpolation") {
            // An item that is not a string becomes an empty name and so ends in the same error as
            // an unknown word.
            std::string name = item.is_string() ? item.get<std::string>() : std::string();
            if (name == "linear")
                interpolation = CurveInterpolation::Linear;
            else if (name == "smooth")
                interpolation = CurveInterpolation::Smooth;
            else if (name == "step")
                interpolation = CurveInterpolation::Step;
            else
                FieldCodecDetail::ThrowProblem(at.Field(key), "the interpolation is linear, smooth or step");
        } else {
            FieldCodecDetail::ThrowProblem(at.Field(key), "there is no such key (the keys are: keys, interpolation)");
        }
    }
    // Built after the loop because the two entries may come in either order.
    value = FloatCurve(std::move(keys), interpolation);
}

}  // namespace Engine
