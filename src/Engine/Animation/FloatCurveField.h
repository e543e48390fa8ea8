#pragma once

// Curves as serialized fields (include where a type declares one):
//     [[0, 1], [0.5, 3]]                                          linear between the keys
//     {"keys": [[0, 0], [1, 1]], "interpolation": "smooth"}      or "step"

#include "Engine/Animation/FloatCurve.h"
#include "Engine/Fields.h"

namespace Engine {

template <>
struct FieldTraits<FloatCurve> : FieldTraitsBase<FloatCurve> {
    static constexpr FieldKind Kind = FieldKind::Other;
    static std::string Name() { return "Curve"; }
    static void Write(const FloatCurve& value, Json& out, FieldContext& context, const FieldPath& at);
    static void Read(const Json& in, FloatCurve& value, FieldContext& context, const FieldPath& at);
};

}  // namespace Engine
