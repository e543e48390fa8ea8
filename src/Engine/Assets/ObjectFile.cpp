/*
 * Converts between JSON object files and hierarchies of scene objects. Reading goes in two steps:
 * ReadFile builds each top object with its children and components and hands it to the
 * PrefabAsset, while the components' fields are only queued; once the whole tree stands, the
 * queued fields are read, so that paths to objects can be resolved. Writing walks the given roots
 * and leaves out poses and flags that hold their default. Both directions share one path notation:
 * names joined by slashes, with an index for repeated sibling names.
 */
#include "Engine/Assets/ObjectFile.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Engine/Assets/AssetLoadError.h"
#include "Engine/Assets/ComponentTypes.h"
#include "Engine/Assets/Instantiator.h"
#include "Engine/Assets/PrefabAsset.h"
#include "Engine/Layers.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneObject.h"
#include "Engine/Serialization/RecordFormatError.h"

namespace Engine {
namespace {

constexpr std::string_view NodeKeys[] = {"name",     "prefab", "layer",      "active",  "position",
                                         "rotation", "scale",  "components", "children"};
constexpr std::string_view ComponentKeys[] = {"type", "enabled", "fields"};

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Rejects keys outside the list, so a misspelled optional key such as "postion" fails the read
// instead of being ignored and leaving the default in place.
template <size_t N>
void CheckKeys(const Json& node, const std::string_view (&allowed)[N], const std::string& where) {
    for (const auto& [key, value] : node.items()) {
        bool known = false;
        for (auto a : allowed) known = known || a == key;
        if (known) continue;
        std::string list;
        for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        throw FormatError(where + ": unknown key \"" + key + "\" (the keys are: " + list + ")");
    }
}

// A key holding null counts as absent, so "layer": null reads the same as no layer at all. The
// pointer goes into `node` and is valid no longer than that is.
const Json* Member(const Json& node, std::string_view key) {
    auto it = node.find(std::string(key));
    return it == node.end() || it->is_null() ? nullptr : &*it;
}

std::string StringMember(const Json& node, std::string_view key, const std::string& where) {
    const Json* value = Member(node, key);
    if (!value) return {};
    if (!value->is_string()) throw FormatError(where + ": \"" + std::string(key) + "\" must be a string");
    return value->get<std::string>();
}

// One segment of a path: a name and which of the siblings so named ("Item[1]").
void SplitSegment(std::string_view segment, std::string_view& name, size_t& index) {
    name = segment;
    index = 0;
    // Anything that isn't a complete index leaves the whole segment as the name, with index 0. For
    // "Item[1]" the bracket is at 4, the one character between the brackets gives 1, and the name
    // becomes "Item"; "Item[]" has no digits and stays a plain name.
    if (segment.size() < 3 || segment.back() != ']') return;
    auto open = segment.rfind('[');
    if (open == std::string_view::npos || open + 2 > segment.size() - 1) return;
    size_t value = 0;
    for (char c : segment.substr(open + 1, segment.size() - open - 2)) {
        if (c < '0' || c > '9') return;
        value = value * 10 + static_cast<size_t>(c - '0');
    }
    name = segment.substr(0, open);
    index = value;
}

template <class Candidates>
SceneObject* PickNamed(const Candidates& candidates, std::string_view segment) {
    std::string_view name;
    size_t index;
    SplitSegment(segment, name, index);
    size_t seen = 0;
    for (SceneObject* c : candidates)
        if (c->Name() == name && seen++ == index) return c;
    return nullptr;
}

// Gives the inverse of PickNamed: the first of three siblings named Item becomes "Item", the next
// "Item[1]", the last "Item[2]". Names are refused when a path with them could not be taken apart
// again: a slash would split the segment, and a closing bracket at the end could be taken for an
// index.
std::string Segment(const SceneObject& object, const std::vector<SceneObject*>& siblings) {
    const std::string& name = object.Name();
    if (name.empty() || name.find('/') != std::string::npos || name.back() == ']')
        throw FormatError("the object \"" + name + "\" cannot be referred to by path: rename it");
    size_t before = 0;
    for (SceneObject* s : siblings) {
        if (s == &object) break;
        if (s->Name() == name) ++before;
    }
    return before == 0 ? name : name + "[" + std::to_string(before) + "]";
}

std::vector<SceneObject*> ChildrenOf(const SceneObject& object) {
    std::vector<SceneObject*> out;
    for (int i = 0; i < object.ChildCount(); ++i) out.push_back(object.Child(i).Get());
    return out;
}

// ------------------------------------------------------------------------------------------------ reading

class Reader : public FieldContext {
public:
    Reader(PrefabAsset& into, ObjectFile::AssetSource& assets) : _into(into), _assets(assets) {}

    void ReadFile(const Json& file) {
        if (!file.is_object()) throw FormatError("the file must hold a JSON object with \"objects\"");
        for (const auto& [key, value] : file.items())
            if (key != "objects") throw FormatError("unknown key \"" + key + "\" at the top (the key is: objects)");
        const Json* objects = Member(file, "objects");
        if (!objects || !objects->is_array()) throw FormatError("\"objects\" must be an array of objects");
        if (!_into.IsScene() && objects->size() != 1)
            throw FormatError("a prefab holds exactly one top object, this one holds " +
                              std::to_string(objects->size()));
        for (size_t i = 0; i < objects->size(); ++i) {
            std::unique_ptr<SceneObject> root;
            ReadNode((*objects)[i], nullptr, &root, {}, 1, "objects[" + std::to_string(i) + "]");
            _into.AdoptRoot(std::move(root));
        }
        // Paths are resolved against these roots, so the list must be filled before the first
        // field is read. Reading fields last also lets a component refer to an object that comes
        // later in the file.
        _roots = _into.Roots();
        for (auto& p : _pending) ReadFields(p);
    }

    SceneObject* FindObject(std::string_view path, const FieldPath& at) override {
        SceneObject* found = ObjectFile::FindPath(_roots, path);
        if (!found)
            FieldCodecDetail::ThrowProblem(at,
                                           "there is no object at the path \"" + std::string(path) + "\" in this file");
        return found;
    }
    std::shared_ptr<Asset> FindAsset(std::string_view key, const FieldPath& at) override {
        return _assets.FindAsset(key, at);
    }

private:
    // A component whose fields wait for the tree to be complete. `Fields` points into the parsed
    // file, which therefore has to stay alive and unchanged until ReadFile returns; `Where` is
    // kept for error messages.
    struct Pending {
        SceneComponent* Component;
        const Json* Fields;
        std::string Where;
    };

    // `depth` counts the object itself: a top object is at depth 1.
    void ReadNode(const Json& node, SceneObject* parent, std::unique_ptr<SceneObject>* root,
                  const std::string& parentPath, int depth, std::string where) {
        // Until the object has a name, `where` tells its position, such as objects[0]; below it is
        // changed to the object's path. The depth is checked before the node's children are read,
        // which bounds the recursion on deeply nested input.
        if (!node.is_object()) throw FormatError(where + ": an object must be a JSON object");
        if (depth > ObjectFile::MaxDepth) throw TooDeep(where);
        CheckKeys(node, NodeKeys, where);
        std::string name = StringMember(node, "name", where);
        std::string prefabKey = StringMember(node, "prefab", where);
        SceneObject* object;
        if (!prefabKey.empty()) {
            const PrefabAsset& prefab = _assets.FindPrefab(prefabKey);
            if (prefab.RootCount() == 0) throw FormatError(where + ": " + prefabKey + " has no object to copy");
            // The copy brings its own children: together they must stay within the limit too.
            if (depth - 1 + HeightOf(*prefab.Root()) > ObjectFile::MaxDepth)
                throw TooDeep(where + " (" + prefabKey + ")");
            // The copy is a template like the rest of the tree: with a parent it is built below
            // that parent, without one it becomes a root owned by `*root`.
            if (parent) {
                object = Instantiator::CopyIntoTemplate(*prefab.Root(), *parent);
            } else {
                *root = Instantiator::CopyAsTemplate(*prefab.Root());
                object = root->get();
            }
            if (!name.empty()) object->SetName(name);
        } else {
            if (name.empty()) throw FormatError(where + ": an object needs a \"name\" (or a \"prefab\" to copy)");
            if (parent) {
                object = SceneObject::Create(name, parent).Get();
            } else {
                *root = SceneObject::CreateDetached(name);
                object = root->get();
            }
        }
        // Built from the parent's path, so a file reads in time proportional to its size however deep it goes.
        const std::string path = parentPath.empty() ? object->Name() : parentPath + "/" + object->Name();
        where = "object " + path;
        ReadPose(node, *object, where);
        // In a node with "prefab", the components and children listed here are added to those the
        // copy brought along.
        if (const Json* components = Member(node, "components")) {
            if (!components->is_array()) throw FormatError(where + ": \"components\" must be an array");
            for (const Json& entry : *components) ReadComponent(entry, *object, where);
        }
        if (const Json* children = Member(node, "children")) {
            if (!children->is_array()) throw FormatError(where + ": \"children\" must be an array");
            for (size_t i = 0; i < children->size(); ++i)
                ReadNode((*children)[i], object, nullptr, path, depth + 1,
                         where + ", children[" + std::to_string(i) + "]");
        }
    }

    static FormatError TooDeep(const std::string& where) {
        return FormatError(where + ": objects are nested more than " + std::to_string(ObjectFile::MaxDepth) +
                           " levels deep");
    }

    // Levels of objects from this one down to its deepest child (1 for an object without children).
    static int HeightOf(const SceneObject& object) {
        // ReadNode adds the levels above the object to this result: a prefab of height 3 placed at
        // depth 4 reaches level 4 - 1 + 3 = 6, and 6 is what gets compared with MaxDepth.
        int below = 0;
        for (int i = 0; i < object.ChildCount(); ++i) below = std::max(below, HeightOf(*object.Child(i)));
        return below + 1;
    }

    // Only the keys present are applied, so a copied prefab keeps its own layer, active flag,
    // position, rotation or scale wherever the node says nothing.
    void ReadPose(const Json& node, SceneObject& object, const std::string& where) {
        if (const Json* layer = Member(node, "layer")) {
            if (!layer->is_string()) throw FormatError(where + ": \"layer\" must be the name of a layer");
            int index = Layers::NameToLayer(layer->get<std::string>());
            if (index < 0) throw FormatError(where + ": unknown layer \"" + layer->get<std::string>() + "\"");
            object.SetLayer(index);
        }
        if (const Json* active = Member(node, "active")) {
            if (!active->is_boolean()) throw FormatError(where + ": \"active\" must be true or false");
            object.SetActive(active->get<bool>());
        }
        // The vector reader knows the field but not the object, so its error is caught here and
        // thrown again with the object's path in front.
        try {
            if (const Json* p = Member(node, "position")) object.SetLocalPosition(ReadVector(*p, "position"));
            if (const Json* r = Member(node, "rotation")) object.SetLocalEulerAngles(ReadVector(*r, "rotation"));
            if (const Json* s = Member(node, "scale")) object.SetLocalScale(ReadVector(*s, "scale"));
        } catch (const RecordFormatError& e) {
            throw FormatError(where + ": " + e.Field() + ": " + e.Problem());
        }
    }

    static Vector3 ReadVector(const Json& in, std::string_view name) {
        FieldContext plain;
        FieldPath root;
        Vector3 v(0);
        FieldTraits<Vector3>::Read(in, v, plain, root.Field(name));
        return v;
    }

    void ReadComponent(const Json& entry, SceneObject& object, const std::string& where) {
        if (!entry.is_object()) throw FormatError(where + ": a component must be a JSON object with a \"type\"");
        CheckKeys(entry, ComponentKeys, where);
        std::string type = StringMember(entry, "type", where);
        if (type.empty()) throw FormatError(where + ": a component needs a \"type\"");
        if (!ComponentTypes::IsRegistered(type)) throw FormatError(where + ": unknown component type " + type);
        std::unique_ptr<SceneComponent> component = ComponentTypes::Create(type);
        if (const Json* enabled = Member(entry, "enabled")) {
            if (!enabled->is_boolean())
                throw FormatError(where + ", component " + type + ": \"enabled\" must be true or false");
            component->SetEnabled(enabled->get<bool>());
        }
        SceneComponent* added = object.AddComponentInstance(std::move(component)).Get();
        if (const Json* fields = Member(entry, "fields"))
            _pending.push_back({added, fields, where + ", component " + type});
    }

    // Reports a bad value with the component's place in front, and with the field's name if there
    // is one. An AssetLoadError is passed on unchanged, so a failed load of a referenced asset
    // isn't reworded as a format error of this file.
    void ReadFields(const Pending& p) {
        try {
            Fields::Read(*p.Fields, Fields::Of(*p.Component), *this);
        } catch (const AssetLoadError&) {
            throw;
        } catch (const RecordFormatError& e) {
            throw FormatError(p.Where + ": " + (e.Field().empty() ? "" : "field " + e.Field() + ": ") + e.Problem());
        }
    }

    PrefabAsset& _into;
    ObjectFile::AssetSource& _assets;
    std::vector<Pending> _pending;
    std::vector<SceneObject*> _roots;
};

// ------------------------------------------------------------------------------------------------ writing

class Writer : public FieldContext {
public:
    explicit Writer(const std::vector<SceneObject*>& roots) : _roots(roots) {}

    // The layer is compared with the parent's, so an object that shares its parent's layer doesn't
    // repeat it. A top object has no parent to compare with; Write passes Layers::Default for it.
    Json WriteNode(const SceneObject& object, int parentLayer) {
        Json node = Json::object();
        node["name"] = object.Name();
        if (object.Layer() != parentLayer) node["layer"] = Layers::LayerToName(object.Layer());
        if (!object.ActiveSelf()) node["active"] = false;
        FieldPath root;
        if (object.LocalPosition() != Vector3(0))
            FieldTraits<Vector3>::Write(object.LocalPosition(), node["position"], *this, root);
        Vector3 euler = object.LocalEulerAngles();
        // The dot product with the identity is the quaternion's w: 1 or -1 for no rotation, as q
        // and -q turn alike, hence the absolute value. A quarter turn gives about 0.707 and is
        // written, as Euler angles, the form ReadPose expects.
        if (!Math::Approximately(glm::abs(glm::dot(object.LocalRotation(), Math::Identity)), 1.0f, 1e-7f))
            FieldTraits<Vector3>::Write(euler, node["rotation"], *this, root);
        if (object.LocalScale() != Vector3(1))
            FieldTraits<Vector3>::Write(object.LocalScale(), node["scale"], *this, root);
        if (!object.Components().empty()) {
            Json components = Json::array();
            for (auto& c : object.Components()) {
                std::string_view type = ComponentTypes::NameOf(*c);
                if (type.empty())
                    throw FormatError("object " + object.Name() + ": a component (" +
                                      FieldDetail::ComponentTypeName(typeid(*c)) + ") has no registered type");
                Json entry = Json::object();
                entry["type"] = std::string(type);
                if (!c->Enabled()) entry["enabled"] = false;
                Json fields = Fields::Write(Fields::Of(*c), *this);
                if (!fields.empty()) entry["fields"] = std::move(fields);
                components.push_back(std::move(entry));
            }
            node["components"] = std::move(components);
        }
        if (object.ChildCount() > 0) {
            Json children = Json::array();
            for (int i = 0; i < object.ChildCount(); ++i)
                children.push_back(WriteNode(*object.Child(i), object.Layer()));
            node["children"] = std::move(children);
        }
        return node;
    }

    std::string PathOf(const SceneObject& object, const FieldPath& at) override {
        // ObjectFile::PathOf answers with an empty string for an object outside the roots; a path
        // in the file could not lead there, so writing fails.
        std::string path = ObjectFile::PathOf(object, _roots);
        if (path.empty())
            FieldCodecDetail::ThrowProblem(at,
                                           "refers to \"" + object.Name() + "\", which is outside the objects written");
        return path;
    }

private:
    const std::vector<SceneObject*>& _roots;
};

}  // namespace

void ObjectFile::Read(const Json& file, PrefabAsset& into, AssetSource& assets) {
    Reader reader(into, assets);
    reader.ReadFile(file);
}

Json ObjectFile::Write(const std::vector<SceneObject*>& roots) {
    Writer writer(roots);
    Json objects = Json::array();
    for (SceneObject* root : roots) objects.push_back(writer.WriteNode(*root, Layers::Default));
    Json file = Json::object();
    file["objects"] = std::move(objects);
    return file;
}

SceneObject* ObjectFile::FindPath(const std::vector<SceneObject*>& roots, std::string_view path) {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    // For "Shelf/Item[1]" the slash is at 5: "Shelf" is picked from the roots, six characters are
    // dropped, and "Item[1]" is picked from its children. With no slash left, substr takes the
    // rest and the loop ends; it also ends as soon as a segment finds nothing.
    SceneObject* current = PickNamed(roots, path.substr(0, slash));
    while (current && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        current = PickNamed(ChildrenOf(*current), path.substr(0, slash));
    }
    return current;
}

std::string ObjectFile::PathOf(const SceneObject& object, const std::vector<SceneObject*>& roots) {
    std::vector<const SceneObject*> chain;
    // The chain runs from the object up to its topmost ancestor, and only that ancestor is
    // compared with `roots`, so a root that has a parent of its own never matches.
    for (const SceneObject* o = &object; o; o = o->Parent().Get()) chain.push_back(o);
    const SceneObject* top = chain.back();
    bool inside = false;
    for (SceneObject* r : roots) inside = inside || r == top;
    if (!inside) return {};
    std::string path = Segment(*top, roots);
    // Goes back down from just below the top to the object itself. With a chain of Item, Shelf the
    // body runs once with i = 0 and adds "/Item" after "Shelf"; a chain of one adds nothing, as
    // the test before the decrement stops the unsigned index at 0.
    for (size_t i = chain.size() - 1; i-- > 0;) {
        path += '/';
        path += Segment(*chain[i], ChildrenOf(*chain[i + 1]));
    }
    return path;
}

}  // namespace Engine
