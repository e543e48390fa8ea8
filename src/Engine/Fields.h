#pragma once

// The serialized fields of scene components, data assets and the records inside them, declared once per type:
//
//     void VisitFields(Engine::FieldVisitor& v) override {
//         v.Field("_inventoryWidth", _inventoryWidth);
//         v.Field("_materialOn", _materialOn);   // a shared asset, by key
//         v.Field("_pickPosition", _pickPosition);  // a Ref<> to an object of the same file, by path
//     }
//
// The one list serves loading (scene, prefab and data-asset files), instantiating (fields copied from a template
// with references into the template moved to the copy) and the debug panel (names, types and values).
//
// Sections: [kinds] [context] [visitor] [helpers] [value kinds] [type table]

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Asset.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/Serialization/FieldCodec.h"
#include "Engine/Serialization/FieldPath.h"

namespace Engine {

using Json = nlohmann::ordered_json;

class SceneObject;
class SceneComponent;

// ---------------------------------------------------------------------------------------------------- [kinds]

enum class FieldKind {
    Bool,
    Integer,
    Float,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Rect,
    Record,        // a plain struct with fields of its own
    List,          // std::vector of any kind
    Map,           // std::map from text to any kind
    ObjectRef,     // Ref<SceneObject>, by path inside the file
    ComponentRef,  // Ref<SomeComponent>, by path (and index) inside the file
    AssetRef,      // std::shared_ptr<SomeAsset>, by key
    Other,         // a value kind a type of its own declares
};

struct FieldType;
template <class T>
const FieldType& FieldTypeOf();

// -------------------------------------------------------------------------------------------------- [context]

// What references mean while fields are read, written or copied: the file being loaded turns paths into objects
// and keys into assets; an instantiation maps template objects to their copies. The defaults suit reading a
// loose value (a debug panel edit): no object paths, asset keys through the asset store.
class FieldContext {
public:
    virtual ~FieldContext() = default;

    // Reading. `path` names an object of the file ("Shelf/Grid0"); `key` an asset.
    virtual SceneObject* FindObject(std::string_view path, const FieldPath& at);
    virtual std::shared_ptr<Asset> FindAsset(std::string_view key, const FieldPath& at);
    // Writing.
    virtual std::string PathOf(const SceneObject& object, const FieldPath& at);
    virtual std::string KeyOf(const Asset& asset, const FieldPath& at);
    // Copying (the originals are returned unchanged by default).
    virtual SceneObject* MapObject(SceneObject* original) { return original; }
    virtual SceneComponent* MapComponent(SceneComponent* original) { return original; }
    virtual std::shared_ptr<Asset> MapAsset(const std::shared_ptr<Asset>& original) { return original; }
};

// ---------------------------------------------------------------------------------------------------- [visitor]

// Walks the fields of one object. Field() (or the call form, which records written for the save files use) hands
// each field with its name and its kind to Visit().
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void Field(std::string_view name, T& value) {
        Visit(name, FieldTypeOf<T>(), &value);
    }
    template <class T>
    void operator()(std::string_view name, T& value) {
        Field(name, value);
    }

    virtual void Visit(std::string_view name, const FieldType& type, void* value) = 0;
};

// A function that walks the fields of one object with a visitor.
using FieldWalk = std::function<void(FieldVisitor&)>;

// ---------------------------------------------------------------------------------------------------- [helpers]

// One field as the debug panel shows it.
struct FieldInfo {
    std::string Name;
    std::string TypeName;  // "float", "Vector3", "List<Ref<Game.Inventory>>", ...
    FieldKind Kind;
    Json Value;  // as a file would hold it (references as paths and keys)
};

// Reading, writing and copying whole field lists.
class Fields {
public:
    template <class T>
    static FieldWalk Of(T& target) {
        return [&target](FieldVisitor& v) { target.VisitFields(v); };
    }

    // Reads the fields a JSON object holds; the others keep their values. A key that names no field, or a value
    // of the wrong kind, raises a RecordFormatError naming the field.
    static void Read(const Json& in, const FieldWalk& walk, FieldContext& context, const FieldPath& at = {});
    // Every field in declaration order.
    static Json Write(const FieldWalk& walk, FieldContext& context, const FieldPath& at = {});
    // Copies every field of `from` into `to`, which must be of the same type, mapping references.
    static void Copy(const FieldWalk& from, const FieldWalk& to, FieldContext& context);
    // Passes every field through the context's mapping in place.
    static void Remap(const FieldWalk& walk, FieldContext& context);

    // The debug panel: every field with its type and value; and setting one field from a file value.
    static std::vector<FieldInfo> Describe(const FieldWalk& walk);
    static std::vector<FieldInfo> Describe(const FieldWalk& walk, FieldContext& context);
    // False when no field has that name.
    static bool Set(const FieldWalk& walk, std::string_view name, const Json& value, FieldContext& context);
    static bool Set(const FieldWalk& walk, std::string_view name, const Json& value);
};

namespace FieldDetail {
// The registered names of component and asset classes, for type names in the debug panel and in messages.
std::string ComponentTypeName(const std::type_info& type);
std::string AssetTypeName(const std::type_info& type);
std::string EnumTypeName(const std::type_info& type);
// Component paths: "Shelf/Grid0" is the first component of the wanted type there, "Shelf/Grid0#1" the second.
void SplitComponentPath(std::string_view text, std::string_view& path, size_t& index, const FieldPath& at);
const std::vector<std::unique_ptr<SceneComponent>>& ComponentsOf(const SceneObject& object);
SceneObject& ObjectOf(const SceneComponent& component);
[[noreturn]] void ThrowMissingComponent(std::string_view path, size_t index, const std::string& type,
                                        const FieldPath& at);
[[noreturn]] void ThrowWrongAsset(const Asset& asset, const std::string& wanted, const FieldPath& at);
void ReadFloats(const Json& in, float* out, size_t count, const char* what, const FieldPath& at);
void WriteFloats(const float* values, size_t count, Json& out, const FieldPath& at);
}  // namespace FieldDetail

// ------------------------------------------------------------------------------------------------ [value kinds]

// How one C++ type of field is named, read, written and copied. Specialise it for a value type of your own
// (derive from FieldTraitsBase<T> to copy by assignment):
//     static constexpr FieldKind Kind;
//     static std::string Name();
//     static void Write(const T& value, Json& out, FieldContext& context, const FieldPath& at);
//     static void Read(const Json& in, T& value, FieldContext& context, const FieldPath& at);  // in may be null
//     static void Copy(const T& from, T& to, FieldContext& context);  // from and to may be the same value
template <class T>
struct FieldTraits;

template <class T>
struct FieldTraitsBase {
    static void Copy(const T& from, T& to, FieldContext&) {
        if (&from != &to) to = from;
    }
};

// Plain values go through the save files' codec, so both read numbers and texts alike; a null keeps the value.
template <class T, FieldKind K>
struct CodecFieldTraits : FieldTraitsBase<T> {
    static constexpr FieldKind Kind = K;
    static void Write(const T& value, Json& out, FieldContext&, const FieldPath& at) {
        FieldCodec<T>::Write(out, value, at);
    }
    static void Read(const Json& in, T& value, FieldContext&, const FieldPath& at) { ReadField(in, value, at); }
};

template <>
struct FieldTraits<bool> : CodecFieldTraits<bool, FieldKind::Bool> {
    static std::string Name() { return "bool"; }
};

template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) struct FieldTraits<T> : CodecFieldTraits<T, FieldKind::Integer> {
    static std::string Name() {
        return std::string(std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
    }
};

template <class T>
requires std::floating_point<T>
struct FieldTraits<T> : CodecFieldTraits<T, FieldKind::Float> {
    static std::string Name() { return std::same_as<T, float> ? "float" : "double"; }
};

template <>
struct FieldTraits<std::string> : CodecFieldTraits<std::string, FieldKind::String> {
    static std::string Name() { return "string"; }
};

// Enumerations are written as their numbers.
template <class T>
requires std::is_enum_v<T>
struct FieldTraits<T> : CodecFieldTraits<T, FieldKind::Enum> {
    static std::string Name() { return FieldDetail::EnumTypeName(typeid(T)); }
};

// Vectors, rotations, colours and rectangles are arrays of numbers: [x, y, z], a rotation as [x, y, z, w],
// a colour as [r, g, b, a] (or "#RRGGBB" / "#RRGGBBAA"), a rectangle as [x, y, width, height].
template <class T, size_t N, FieldKind K>
struct FloatArrayFieldTraits : FieldTraitsBase<T> {
    static constexpr FieldKind Kind = K;
    static void Write(const T& value, Json& out, FieldContext&, const FieldPath& at) {
        float values[N];
        Pack(value, values);
        FieldDetail::WriteFloats(values, N, out, at);
    }
    static void Read(const Json& in, T& value, FieldContext&, const FieldPath& at) {
        if (in.is_null()) return;
        float values[N];
        FieldDetail::ReadFloats(in, values, N, Describe(), at);
        Unpack(values, value);
    }
    static const char* Describe() {
        if constexpr (K == FieldKind::Quaternion) return "an array [x, y, z, w]";
        if constexpr (K == FieldKind::Rect) return "an array [x, y, width, height]";
        if constexpr (N == 2) return "an array [x, y]";
        if constexpr (N == 3) return "an array [x, y, z]";
        return "an array [x, y, z, w]";
    }
    static void Pack(const T& v, float* out) {
        if constexpr (K == FieldKind::Quaternion) {
            out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w;
        } else if constexpr (K == FieldKind::Rect) {
            out[0] = v.x, out[1] = v.y, out[2] = v.width, out[3] = v.height;
        } else {
            for (size_t i = 0; i < N; ++i) out[i] = v[static_cast<int>(i)];
        }
    }
    static void Unpack(const float* in, T& v) {
        if constexpr (K == FieldKind::Quaternion) {
            v = Quaternion(in[3], in[0], in[1], in[2]);
        } else if constexpr (K == FieldKind::Rect) {
            v = Rect{in[0], in[1], in[2], in[3]};
        } else {
            for (size_t i = 0; i < N; ++i) v[static_cast<int>(i)] = in[i];
        }
    }
};

template <>
struct FieldTraits<Vector2> : FloatArrayFieldTraits<Vector2, 2, FieldKind::Vector2> {
    static std::string Name() { return "Vector2"; }
};
template <>
struct FieldTraits<Vector3> : FloatArrayFieldTraits<Vector3, 3, FieldKind::Vector3> {
    static std::string Name() { return "Vector3"; }
};
template <>
struct FieldTraits<Vector4> : FloatArrayFieldTraits<Vector4, 4, FieldKind::Vector4> {
    static std::string Name() { return "Vector4"; }
};
template <>
struct FieldTraits<Quaternion> : FloatArrayFieldTraits<Quaternion, 4, FieldKind::Quaternion> {
    static std::string Name() { return "Quaternion"; }
};
template <>
struct FieldTraits<Rect> : FloatArrayFieldTraits<Rect, 4, FieldKind::Rect> {
    static std::string Name() { return "Rect"; }
};

template <>
struct FieldTraits<Color> : FieldTraitsBase<Color> {
    static constexpr FieldKind Kind = FieldKind::Color;
    static std::string Name() { return "Color"; }
    static void Write(const Color& value, Json& out, FieldContext& context, const FieldPath& at);
    // [r, g, b], [r, g, b, a] or "#RRGGBB", "#RRGGBBAA".
    static void Read(const Json& in, Color& value, FieldContext& context, const FieldPath& at);
};

// A record: any plain type with a VisitFields(visitor) member that is neither a component nor an asset.
template <class T>
concept FieldRecordType = std::is_class_v<T> && !std::derived_from<T, SceneComponent> && !std::derived_from<T, Asset> &&
                          requires(T & record, FieldVisitor& visitor) {
    record.VisitFields(visitor);
};

template <FieldRecordType T>
struct FieldTraits<T> {
    static constexpr FieldKind Kind = FieldKind::Record;
    static std::string Name() { return "record"; }
    static void Write(const T& value, Json& out, FieldContext& context, const FieldPath& at) {
        out = Fields::Write(Fields::Of(const_cast<T&>(value)), context, at);
    }
    static void Read(const Json& in, T& value, FieldContext& context, const FieldPath& at) {
        if (in.is_null()) return;
        Fields::Read(in, Fields::Of(value), context, at);
    }
    static void Copy(const T& from, T& to, FieldContext& context) {
        Fields::Copy(Fields::Of(const_cast<T&>(from)), Fields::Of(to), context);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr FieldKind Kind = FieldKind::List;
    static std::string Name() { return "List<" + FieldTraits<T>::Name() + ">"; }
    static const FieldType* Element() { return &FieldTypeOf<T>(); }
    static void Write(const std::vector<T>& value, Json& out, FieldContext& context, const FieldPath& at) {
        out = Json::array();
        for (size_t i = 0; i < value.size(); ++i) {
            Json item;
            FieldTraits<T>::Write(value[i], item, context, at.Index(i));
            out.push_back(std::move(item));
        }
    }
    static void Read(const Json& in, std::vector<T>& value, FieldContext& context, const FieldPath& at) {
        if (in.is_null()) return;
        if (!in.is_array()) FieldCodecDetail::ThrowWrongType(in, at, "an array");
        // Sized first and filled in place: reading an item may keep its address (see the asset loader).
        std::vector<T> items(in.size());
        for (size_t i = 0; i < in.size(); ++i) FieldTraits<T>::Read(in[i], items[i], context, at.Index(i));
        value = std::move(items);
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, FieldContext& context) {
        if (&from != &to) to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldTraits<T>::Copy(from[i], to[i], context);
    }
};

template <class T>
struct FieldTraits<std::map<std::string, T>> {
    static constexpr FieldKind Kind = FieldKind::Map;
    static std::string Name() { return "Map<" + FieldTraits<T>::Name() + ">"; }
    static const FieldType* Element() { return &FieldTypeOf<T>(); }
    static void Write(const std::map<std::string, T>& value, Json& out, FieldContext& context, const FieldPath& at) {
        out = Json::object();
        for (const auto& [key, item] : value) FieldTraits<T>::Write(item, out[key], context, at.Key(key));
    }
    static void Read(const Json& in, std::map<std::string, T>& value, FieldContext& context, const FieldPath& at) {
        if (in.is_null()) return;
        if (!in.is_object()) FieldCodecDetail::ThrowWrongType(in, at, "an object");
        std::map<std::string, T> items;
        for (const auto& [key, item] : in.items()) FieldTraits<T>::Read(item, items[key], context, at.Key(key));
        value = std::move(items);
    }
    static void Copy(const std::map<std::string, T>& from, std::map<std::string, T>& to, FieldContext& context) {
        if (&from != &to) {
            to.clear();
            for (const auto& [key, item] : from) to.emplace(key, T{});
        }
        for (const auto& [key, item] : from) FieldTraits<T>::Copy(item, to.at(key), context);
    }
};

// A scene object of the same file, by path: "Shelf/Grid0". null is none.
template <>
struct FieldTraits<Ref<SceneObject>> {
    static constexpr FieldKind Kind = FieldKind::ObjectRef;
    static std::string Name() { return "Ref<SceneObject>"; }
    static void Write(const Ref<SceneObject>& value, Json& out, FieldContext& context, const FieldPath& at);
    static void Read(const Json& in, Ref<SceneObject>& value, FieldContext& context, const FieldPath& at);
    static void Copy(const Ref<SceneObject>& from, Ref<SceneObject>& to, FieldContext& context);
};

// A component of the same file, by its object's path: "Shelf/Grid0" is the first component of the field's type on
// that object, "Shelf/Grid0#1" the second. null is none.
template <class T>
requires std::derived_from<T, SceneComponent>
struct FieldTraits<Ref<T>> {
    static constexpr FieldKind Kind = FieldKind::ComponentRef;
    static std::string Name() { return "Ref<" + FieldDetail::ComponentTypeName(typeid(T)) + ">"; }
    static void Write(const Ref<T>& value, Json& out, FieldContext& context, const FieldPath& at) {
        T* target = value.Get();
        if (!target) {
            out = nullptr;
            return;
        }
        const SceneObject& object = FieldDetail::ObjectOf(*target);
        size_t index = 0;
        for (auto& c : FieldDetail::ComponentsOf(object)) {
            if (c.get() == target) break;
            if (dynamic_cast<T*>(c.get())) ++index;
        }
        std::string path = context.PathOf(object, at);
        out = index == 0 ? path : path + "#" + std::to_string(index);
    }
    static void Read(const Json& in, Ref<T>& value, FieldContext& context, const FieldPath& at) {
        if (in.is_null()) {
            value.Reset();
            return;
        }
        if (!in.is_string()) FieldCodecDetail::ThrowWrongType(in, at, "a string (the path of an object)");
        std::string_view path;
        size_t index = 0;
        const std::string& text = in.get_ref<const std::string&>();
        FieldDetail::SplitComponentPath(text, path, index, at);
        SceneObject* object = context.FindObject(path, at);
        size_t seen = 0;
        for (auto& c : FieldDetail::ComponentsOf(*object)) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (seen++ == index) {
                    value = Ref<T>(t);
                    return;
                }
            }
        }
        FieldDetail::ThrowMissingComponent(path, index, FieldDetail::ComponentTypeName(typeid(T)), at);
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, FieldContext& context) {
        T* original = from.Get();
        to = original ? Ref<T>(dynamic_cast<T*>(context.MapComponent(original))) : Ref<T>();
    }
};

// A shared asset, by key: "Assets/_Game/Shelf/Layouts/Wide.asset". null is none.
template <class T>
requires std::derived_from<T, Asset>
struct FieldTraits<std::shared_ptr<T>> {
    static constexpr FieldKind Kind = FieldKind::AssetRef;
    static std::string Name() { return "Asset<" + FieldDetail::AssetTypeName(typeid(T)) + ">"; }
    static void Write(const std::shared_ptr<T>& value, Json& out, FieldContext& context, const FieldPath& at) {
        if (!value) {
            out = nullptr;
            return;
        }
        out = context.KeyOf(*value, at);
    }
    static void Read(const Json& in, std::shared_ptr<T>& value, FieldContext& context, const FieldPath& at) {
        if (in.is_null()) {
            value.reset();
            return;
        }
        if (!in.is_string()) FieldCodecDetail::ThrowWrongType(in, at, "a string (an asset key)");
        std::shared_ptr<Asset> asset = context.FindAsset(in.get_ref<const std::string&>(), at);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) FieldDetail::ThrowWrongAsset(*asset, FieldDetail::AssetTypeName(typeid(T)), at);
        value = std::move(typed);
    }
    static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, FieldContext& context) {
        if (!from) {
            to.reset();
            return;
        }
        to = std::dynamic_pointer_cast<T>(context.MapAsset(from));
    }
};

// ------------------------------------------------------------------------------------------------- [type table]

// The type-erased form of FieldTraits<T> that visitors receive.
struct FieldType {
    FieldKind Kind;
    std::string (*Name)();
    const FieldType* (*Element)();  // the item type of a list or map; null otherwise
    void (*Write)(const void* value, Json& out, FieldContext& context, const FieldPath& at);
    void (*Read)(const Json& in, void* value, FieldContext& context, const FieldPath& at);
    void (*Copy)(const void* from, void* to, FieldContext& context);
};

template <class T>
const FieldType& FieldTypeOf() {
    using Traits = FieldTraits<T>;
    static const FieldType type{
        Traits::Kind,
        &Traits::Name,
        []() -> const FieldType* {
            if constexpr (requires { Traits::Element(); }) {
                return Traits::Element();
            } else {
                return nullptr;
            }
        },
        [](const void* value, Json& out, FieldContext& context, const FieldPath& at) {
            Traits::Write(*static_cast<const T*>(value), out, context, at);
        },
        [](const Json& in, void* value, FieldContext& context, const FieldPath& at) {
            Traits::Read(in, *static_cast<T*>(value), context, at);
        },
        [](const void* from, void* to, FieldContext& context) {
            Traits::Copy(*static_cast<const T*>(from), *static_cast<T*>(to), context);
        },
    };
    return type;
}

}  // namespace Engine
