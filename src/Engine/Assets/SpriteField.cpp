/*
 * Converts sprites to and from JSON, as null, a bare texture key or an object with texture, area
 * and pivot. Writing picks the shortest form that loses nothing, and reading fills in what that
 * form leaves out, so the defaults on both sides must agree.
 */
#include "Engine/Assets/SpriteField.h"

#include "Engine/Assets/TextureAsset.h"

namespace Engine {
namespace {

std::shared_ptr<TextureAsset> ReadTexture(const Json& in, FieldContext& context, const FieldPath& at) {
    if (!in.is_string()) FieldCodecDetail::ThrowWrongType(in, at, "a string (the key of a picture)");
    std::shared_ptr<Asset> asset = context.FindAsset(in.get_ref<const std::string&>(), at);
    auto texture = std::dynamic_pointer_cast<TextureAsset>(asset);
    // The cast gives null both for a missing asset and for one of another kind. Testing the asset
    // first tells them apart and keeps the dereference below valid.
    if (!asset) FieldCodecDetail::ThrowProblem(at, "no picture under " + in.get<std::string>());
    if (!texture) FieldDetail::ThrowWrongAsset(*asset, "texture", at);
    return texture;
}

}  // namespace

void FieldTraits<Sprite>::Write(const Sprite& value, Json& out, FieldContext& context, const FieldPath& at) {
    if (!value.Image) {
        out = nullptr;
        return;
    }
    std::string key = TextureAsset::KeyOfTexture(*value.Image);
    if (key.empty()) FieldCodecDetail::ThrowProblem(at, "a sprite of a texture made in code has no key to write");
    const Rect whole{0, 0, static_cast<float>(value.Image->Width()), static_cast<float>(value.Image->Height())};
    // Exact comparison: a 64 by 64 picture with area 0, 0, 64, 64 and a centred pivot is written
    // as its key alone, while any other area or pivot needs the object form.
    if (value.Area == whole && value.Pivot == Vector2(0.5f, 0.5f)) {
        out = key;
        return;
    }
    out = Json::object();
    out["texture"] = key;
    FieldTraits<Rect>::Write(value.Area, out["area"], context, at.Field("area"));
    FieldTraits<Vector2>::Write(value.Pivot, out["pivot"], context, at.Field("pivot"));
}

void FieldTraits<Sprite>::Read(const Json& in, Sprite& value, FieldContext& context, const FieldPath& at) {
    if (in.is_null()) {
        value = Sprite{};
        return;
    }
    Sprite sprite;
    if (in.is_string()) {
        sprite.Image = ReadTexture(in, context, at)->GetTexture();
    } else if (in.is_object()) {
        // Unknown keys are refused, so a misspelt "pivto" is reported instead of leaving the
        // default pivot unnoticed.
        for (const auto& [key, item] : in.items())
            if (key != "texture" && key != "area" && key != "pivot")
                FieldCodecDetail::ThrowProblem(at.Field(key),
                                               "there is no such key (the keys are: texture, area, pivot)");
        auto texture = in.find("texture");
        if (texture == in.end()) FieldCodecDetail::ThrowProblem(at, "a sprite needs a \"texture\"");
        sprite.Image = ReadTexture(*texture, context, at.Field("texture"))->GetTexture();
    } else {
        FieldCodecDetail::ThrowWrongType(in, at, "the key of a picture or an object with \"texture\"");
    }
    // The default area needs the picture's size, so the texture is read first; an "area" in the
    // object then replaces it.
    sprite.Area = Rect{0, 0, static_cast<float>(sprite.Image->Width()), static_cast<float>(sprite.Image->Height())};
    if (in.is_object()) {
        if (auto area = in.find("area"); area != in.end())
            FieldTraits<Rect>::Read(*area, sprite.Area, context, at.Field("area"));
        if (auto pivot = in.find("pivot"); pivot != in.end())
            FieldTraits<Vector2>::Read(*pivot, sprite.Pivot, context, at.Field("pivot"));
    }
    // Assigned only at the end, so a read that throws leaves the caller's sprite as it was.
    value = std::move(sprite);
}

}  // namespace Engine
