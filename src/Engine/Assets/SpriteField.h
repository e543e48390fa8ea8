#pragma once

// Sprites as serialized fields (include where a component declares one):
//     "Assets/UI/Button.png"                                   the whole picture, pivot in the middle
//     {"texture": "Assets/UI/Atlas.png", "area": [0, 0, 64, 64], "pivot": [0.5, 0]}
//     null                                                     no sprite (the image's plain colour)

#include "Engine/Fields.h"
#include "Engine/UI/Sprite.h"

namespace Engine {

template <>
struct FieldTraits<Sprite> : FieldTraitsBase<Sprite> {
    static constexpr FieldKind Kind = FieldKind::Other;
    static std::string Name() { return "Sprite"; }
    static void Write(const Sprite& value, Json& out, FieldContext& context, const FieldPath& at);
    static void Read(const Json& in, Sprite& value, FieldContext& context, const FieldPath& at);
};

}  // namespace Engine
