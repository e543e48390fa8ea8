/*
 * Carries out every operation on serialized fields by handing a small visitor to a walk function,
 * which calls Visit once per declared field with its name, its type table and a pointer to the
 * live value. The visitor then calls Read, Write or Copy from that table, and records, lists and
 * maps recurse through the same route. Whatever a reference means is left to the FieldContext
 * passed along, while the FieldPath grows at each level so that an error can name the exact field.
 * Copying and describing first capture pointers to the fields, so the walked object must stay
 * alive and in place until they finish.
 */
#include "Engine/Fields.h"

#include <cxxabi.h>

#include <cstdlib>
#include <utility>

#include <fmt/format.h>

#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/AssetTypes.h"
#include "Engine/Assets/ComponentTypes.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneObject.h"
#include "Engine/Serialization/RecordFormatError.h"

namespace Engine {

// ---------------------------------------------------------------------------------------------------- context

SceneObject* FieldContext::FindObject(std::string_view, const FieldPath& at) {
    FieldCodecDetail::ThrowProblem(at, "references to scene objects are only allowed in scene and prefab files");
}

// Loads by key through the store and leaves the path unused, so a failed load is not tied to a
// field here.
std::shared_ptr<Asset> FieldContext::FindAsset(std::string_view key, const FieldPath&) {
    return AssetStore::LoadNow(std::string(key));
}

// Gives the object's own name without its parents, which is enough for display but does not
// identify an object among others of the same name.
std::string FieldContext::PathOf(const SceneObject& object, const FieldPath&) { return object.Name(); }

std::string FieldContext::KeyOf(const Asset& asset, const FieldPath& at) {
    // An empty key marks an asset that no file could refer to, so writing stops here instead of
    // producing a reference that cannot be read back.
    if (asset.Key().empty()) FieldCodecDetail::ThrowProblem(at, "an asset made in code has no key to write");
    return asset.Key();
}

// ---------------------------------------------------------------------------------------------------- helpers

namespace {

// Reads the fields present in a JSON object and remembers which keys it used.
class ReadVisitor : public FieldVisitor {
public:
    ReadVisitor(const Json& in, FieldContext& context, const FieldPath& at) : _in(in), _context(context), _at(at) {}

    void Visit(std::string_view name, const FieldType& type, void* value) override {
        // The name is noted before the lookup, so fields absent from the JSON still count as known
        // and appear in the error's list.
        _names.emplace_back(name);
        auto found = _in.find(std::string(name));
        // A missing key is no error: the field keeps the value it had before the read.
        if (found == _in.end()) return;
        ++_used;
        type.Read(*found, value, _context, _at.Field(name));
    }

    // Content is written by hand: a misspelt field would otherwise be dropped without a word.
    void CheckEveryKeyUsed() const {
        // Relies on the walk naming each field once, so that equal counts mean every key was
        // matched. With fields a and b and the input {a, x}, one key is used out of two, and the
        // search below reports x.
        if (_used == _in.size()) return;
        for (const auto& [key, value] : _in.items()) {
            bool known = false;
            for (const auto& n : _names) known = known || n == key;
            if (known) continue;
            std::string list;
            for (const auto& n : _names) list += (list.empty() ? "" : ", ") + n;
            FieldCodecDetail::ThrowProblem(
                _at.Field(key), "there is no such field" + (list.empty() ? std::string(" (it has no fields)")
                                                                         : " (the fields are: " + list + ")"));
        }
    }

private:
    const Json& _in;
    FieldContext& _context;
    const FieldPath& _at;
    std::vector<std::string> _names;
    size_t _used = 0;
};

class WriteVisitor : public FieldVisitor {
public:
    WriteVisitor(Json& out, FieldContext& context, const FieldPath& at) : _out(out), _context(context), _at(at) {}
    void Visit(std::string_view name, const FieldType& type, void* value) override {
        // Indexing creates the entry, and ordered_json keeps insertion order, so the output
        // follows the order of declaration.
        type.Write(value, _out[std::string(name)], _context, _at.Field(name));
    }

private:
    Json& _out;
    FieldContext& _context;
    const FieldPath& _at;
};

// A field remembered after its Visit call. Value points into the walked object and Name is only a
// view, so neither may outlive what it refers to.
struct CapturedField {
    const FieldType* Type;
    void* Value;
    std::string_view Name;
};

class CaptureVisitor : public FieldVisitor {
public:
    void Visit(std::string_view name, const FieldType& type, void* value) override {
        Captured.push_back({&type, value, name});
    }
    std::vector<CapturedField> Captured;
};

// Walks the copy's fields in step with the captured ones of the original (same type, same order).
class CopyVisitor : public FieldVisitor {
public:
    CopyVisitor(const std::vector<CapturedField>& from, FieldContext& context) : _from(from), _context(context) {}
    void Visit(std::string_view name, const FieldType& type, void* value) override {
        // FieldTypeOf keeps one static table per C++ type, so comparing addresses compares types.
        // The name is checked too, since two neighbouring fields of the same type would otherwise
        // be swapped unnoticed.
        if (_next >= _from.size() || _from[_next].Type != &type || _from[_next].Name != name)
            throw std::logic_error("Fields can only be copied between objects of one type (at field " +
                                   std::string(name) + ")");
        type.Copy(_from[_next++].Value, value, _context);
    }

private:
    const std::vector<CapturedField>& _from;
    FieldContext& _context;
    size_t _next = 0;
};

// Copies each field onto itself, which changes only what the context maps. This is why the Copy
// functions must accept the same value as source and target, for instance by not clearing a map
// first.
class RemapVisitor : public FieldVisitor {
public:
    explicit RemapVisitor(FieldContext& context) : _context(context) {}
    void Visit(std::string_view, const FieldType& type, void* value) override { type.Copy(value, value, _context); }

private:
    FieldContext& _context;
};

// What the debug panel shows of references: the object's name and the asset's key, never a failure.
class DescribeContext : public FieldContext {
public:
    // Replaces the default that throws on an empty key, so one asset made in code does not stop
    // the whole listing.
    std::string KeyOf(const Asset& asset, const FieldPath&) override {
        return asset.Key().empty() ? fmt::format("({0} made in code)", asset.KindName()) : asset.Key();
    }
};

class SetVisitor : public FieldVisitor {
public:
    SetVisitor(std::string_view name, const Json& value, FieldContext& context)
        : _name(name), _value(value), _context(context) {}
    void Visit(std::string_view name, const FieldType& type, void* value) override {
        // The first field with the name wins, and the rest of the walk passes by without effect.
        if (Found || name != _name) return;
        Found = true;
        type.Read(_value, value, _context, FieldPath().Field(name));
    }
    // Tells that the name matched, not that the value changed: a null given to a plain number
    // counts as found yet keeps the old number.
    bool Found = false;

private:
    std::string_view _name;
    const Json& _value;
    FieldContext& _context;
};

}  // namespace

void Fields::Read(const Json& in, const FieldWalk& walk, FieldContext& context, const FieldPath& at) {
    // A null is refused here as well; a nested record that may be null is handled by its traits
    // before this call.
    if (!in.is_object()) FieldCodecDetail::ThrowWrongType(in, at, "an object");
    ReadVisitor reader(in, context, at);
    walk(reader);
    // Must follow the walk, because the known names are collected during it. Fields already read
    // keep their new values if this throws.
    reader.CheckEveryKeyUsed();
}

Json Fields::Write(const FieldWalk& walk, FieldContext& context, const FieldPath& at) {
    Json out = Json::object();
    WriteVisitor writer(out, context, at);
    walk(writer);
    return out;
}

// The two walks cannot run side by side, so the source is captured as a flat list first and the
// target's walk then consumes it one entry at a time.
void Fields::Copy(const FieldWalk& from, const FieldWalk& to, FieldContext& context) {
    CaptureVisitor capture;
    from(capture);
    CopyVisitor copier(capture.Captured, context);
    to(copier);
}

void Fields::Remap(const FieldWalk& walk, FieldContext& context) {
    RemapVisitor remap(context);
    walk(remap);
}

std::vector<FieldInfo> Fields::Describe(const FieldWalk& walk) {
    DescribeContext context;
    return Describe(walk, context);
}

std::vector<FieldInfo> Fields::Describe(const FieldWalk& walk, FieldContext& context) {
    CaptureVisitor capture;
    walk(capture);
    std::vector<FieldInfo> out;
    for (const auto& f : capture.Captured) {
        FieldInfo info{std::string(f.Name), f.Type->Name(), f.Type->Kind, Json()};
        FieldPath root;
        // Uses the same Write as saving, so the panel shows a value in the form that Set accepts
        // for plain kinds.
        f.Type->Write(f.Value, info.Value, context, root.Field(f.Name));
        out.push_back(std::move(info));
    }
    return out;
}

bool Fields::Set(const FieldWalk& walk, std::string_view name, const Json& value, FieldContext& context) {
    SetVisitor setter(name, value, context);
    walk(setter);
    return setter.Found;
}

// With the default context an asset can be set by key and an object reference can be cleared with
// null, but setting an object reference by path throws.
bool Fields::Set(const FieldWalk& walk, std::string_view name, const Json& value) {
    FieldContext context;
    return Set(walk, name, value, context);
}

// ------------------------------------------------------------------------------------------------ value kinds

void FieldTraits<Color>::Write(const Color& value, Json& out, FieldContext&, const FieldPath& at) {
    const float values[4] = {value.r, value.g, value.b, value.a};
    FieldDetail::WriteFloats(values, 4, out, at);
}

void FieldTraits<Color>::Read(const Json& in, Color& value, FieldContext&, const FieldPath& at) {
    if (in.is_null()) return;
    if (in.is_string()) {
        try {
            value = Color::FromHex(in.get<std::string>());
        } catch (const std::invalid_argument&) {
            // Turns the parser's exception into one that carries the field's path.
            FieldCodecDetail::ThrowProblem(at,
                                           "\"" + in.get<std::string>() + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
        }
        return;
    }
    // Three numbers mean an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Any other length,
    // and any value that is not an array, goes on to the four-number read, which rejects what does
    // not fit.
    if (in.is_array() && in.size() == 3) {
        float rgb[3];
        FieldDetail::ReadFloats(in, rgb, 3, "an array [r, g, b, a]", at);
        value = Color(rgb[0], rgb[1], rgb[2], 1);
        return;
    }
    float rgba[4];
    FieldDetail::ReadFloats(in, rgba, 4, "an array [r, g, b, a] or \"#RRGGBBAA\"", at);
    value = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void FieldTraits<Ref<SceneObject>>::Write(const Ref<SceneObject>& value, Json& out, FieldContext& context,
                                          const FieldPath& at) {
    if (SceneObject* target = value.Get()) {
        out = context.PathOf(*target, at);
    } else {
        out = nullptr;
    }
}

void FieldTraits<Ref<SceneObject>>::Read(const Json& in, Ref<SceneObject>& value, FieldContext& context,
                                         const FieldPath& at) {
    if (in.is_null()) {
        value.Reset();
        return;
    }
    if (!in.is_string()) FieldCodecDetail::ThrowWrongType(in, at, "a string (the path of an object)");
    value = Ref<SceneObject>(context.FindObject(in.get_ref<const std::string&>(), at));
}

void FieldTraits<Ref<SceneObject>>::Copy(const Ref<SceneObject>& from, Ref<SceneObject>& to, FieldContext& context) {
    // The target is fetched before `to` is assigned, since both may be the same reference during a
    // remap. MapObject is never given null.
    SceneObject* original = from.Get();
    to = original ? Ref<SceneObject>(context.MapObject(original)) : Ref<SceneObject>();
}

namespace FieldDetail {

namespace {
std::string Demangle(const std::type_info& type) {
    int status = 0;
    // With no buffer passed in, the function allocates the result with malloc, so it must be
    // released with free. On failure the raw type name is used, and freeing null does nothing.
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : type.name();
    std::free(text);
    return out;
}
}  // namespace

// Prefers the registered name, which is the one content files use, and falls back to the C++ name
// for an unregistered class.
std::string ComponentTypeName(const std::type_info& type) {
    std::string_view name = ComponentTypes::NameOf(type);
    return name.empty() ? Demangle(type) : std::string(name);
}

std::string AssetTypeName(const std::type_info& type) {
    std::string_view name = AssetTypes::NameOf(type);
    return name.empty() ? Demangle(type) : std::string(name);
}

std::string EnumTypeName(const std::type_info& type) { return "enum " + Demangle(type); }

// Splits "Shelf/Grid0#12" into the path "Shelf/Grid0" and index 12; without a # the index is 0.
// The last # counts, so "A#B#2" gives "A#B" and 2. The resulting path is a view into `text` and
// must not outlive it.
void SplitComponentPath(std::string_view text, std::string_view& path, size_t& index, const FieldPath& at) {
    path = text;
    index = 0;
    auto hash = text.rfind('#');
    if (hash == std::string_view::npos) return;
    std::string_view number = text.substr(hash + 1);
    size_t value = 0;
    // At most five digits are accepted, which caps the index at 99999 and keeps an overflowed
    // number from being used.
    bool ok = !number.empty() && number.size() < 6;
    for (char ch : number) {
        ok = ok && ch >= '0' && ch <= '9';
        value = value * 10 + static_cast<size_t>(ch - '0');
    }
    if (!ok) FieldCodecDetail::ThrowProblem(at, "\"" + std::string(text) + "\" ends in # without a component number");
    path = text.substr(0, hash);
    index = value;
}

// This and ObjectOf let the templates in the header reach members of classes that are only forward
// declared there.
const std::vector<std::unique_ptr<SceneComponent>>& ComponentsOf(const SceneObject& object) {
    return object.Components();
}

SceneObject& ObjectOf(const SceneComponent& component) { return component.Object(); }

// The number in the message counts from zero, as in the path: "#1" asks for the second component
// of the type.
void ThrowMissingComponent(std::string_view path, size_t index, const std::string& type, const FieldPath& at) {
    std::string which = index == 0 ? "no " + type : "no component " + type + " number " + std::to_string(index);
    FieldCodecDetail::ThrowProblem(at, "the object \"" + std::string(path) + "\" has " + which);
}

void ThrowWrongAsset(const Asset& asset, const std::string& wanted, const FieldPath& at) {
    FieldCodecDetail::ThrowProblem(at, asset.Key() + " is a " + asset.KindName() + ", not a " + wanted);
}

// The length must match exactly. Items are stored as they are read, so a bad one leaves `out`
// partly filled; callers pass a local array and assign the real value only afterwards.
void ReadFloats(const Json& in, float* out, size_t count, const char* what, const FieldPath& at) {
    if (!in.is_array()) FieldCodecDetail::ThrowWrongType(in, at, what);
    if (in.size() != count)
        FieldCodecDetail::ThrowProblem(
            at, "expected " + std::string(what) + ", found an array of " + std::to_string(in.size()) + " items");
    for (size_t i = 0; i < count; ++i) FieldCodec<float>::Read(in[i], out[i], at.Index(i));
}

// Discards whatever `out` held and builds a new array, with the item's index in the path for
// errors.
void WriteFloats(const float* values, size_t count, Json& out, const FieldPath& at) {
    out = Json::array();
    for (size_t i = 0; i < count; ++i) {
        Json item;
        FieldCodec<float>::Write(item, values[i], at.Index(i));
        out.push_back(std::move(item));
    }
}

}  // namespace FieldDetail

}  // namespace Engine
