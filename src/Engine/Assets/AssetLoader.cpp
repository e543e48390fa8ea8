/*
 * Reads one asset together with what it refers to, depth first, and shares it while somebody holds
 * it. Load opens a Session, whose Run tries the live table and otherwise calls Resolve; that reads
 * the file, and references met there come back through FindAsset or FindPrefab into Resolve.
 * During the walk these pointers own nothing, and CloseGroup makes those that leave a circle
 * owning. Once the whole walk has succeeded, Run enters the assets in the live table and then
 * calls OnLoaded. The live and decoded tables are shared statics without a lock, so calls from
 * different threads must not overlap.
 */
#include "Engine/Assets/AssetLoader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "Engine/Assets/AssetKeyError.h"
#include "Engine/Assets/AssetKeys.h"
#include "Engine/Assets/AssetLoadError.h"
#include "Engine/Assets/AssetTypes.h"
#include "Engine/Assets/DataAsset.h"
#include "Engine/Assets/ObjectFile.h"
#include "Engine/Assets/PrefabAsset.h"
#include "Engine/Assets/TextAsset.h"
#include "Engine/Assets/TextureAsset.h"
#include "Engine/Fields.h"
#include "Engine/Render/ImageFile.h"
#include "Engine/SceneComponent.h"
#include "Engine/Serialization/RecordFormatError.h"
#include "Engine/Serialization/RecordJson.h"

namespace Engine {
namespace {

// The assets of one circle, owned together.
struct AssetGroup {
    std::vector<std::unique_ptr<Asset>> Members;
    ~AssetGroup() {
        // Last loaded first: a prefab goes before the layouts it was read with.
        while (!Members.empty()) Members.pop_back();
    }
};

// The pointers are weak, so the table keeps no asset alive. An expired entry stays until FindLive
// meets it or Remember prunes the table.
struct LiveTable {
    std::map<std::string, std::weak_ptr<Asset>, std::less<>> ByKey;
    size_t PruneAt = 64;
};

LiveTable& Live() {
    static LiveTable table;
    return table;
}

// What files read before decoded to, so that reading one again costs a read of its bytes and no decoding: the
// next level reads most of the item models and thumbnails that the previous one let go of. An entry is used only
// when the file's bytes are the very bytes it was made from, so a file written anew is decoded anew. The assets
// themselves are made afresh each time (nothing here keeps an asset alive); the decoded pictures and trees are
// only read. Bounded (the least recently used go first) and emptied by AssetLoader::Reset.
class DecodedFiles {
public:
    // Picture or Tree is set, depending on the kind of file. Bytes holds the whole file for the
    // comparison in Find.
    struct Entry {
        std::string Bytes;
        std::shared_ptr<const Image> Picture;
        std::shared_ptr<const Json> Tree;
        size_t Cost = 0;
        uint64_t LastUse = 0;
    };

    // The full content is compared, so a change that leaves the file's size and time alone is
    // still noticed. The pointer returned lasts until the entry is evicted, replaced or cleared;
    // copy the shared pointer out of it before anything else is loaded.
    const Entry* Find(const std::string& path, const std::string& bytes) {
        auto it = _byPath.find(path);
        if (it == _byPath.end() || it->second.Bytes != bytes) return nullptr;
        it->second.LastUse = ++_clock;
        return &it->second;
    }

    void Keep(const std::string& path, Entry entry) {
        entry.Cost += entry.Bytes.size() + path.size();
        // The budget is 48 MiB, so an entry above 12 MiB is not kept: a 2048 by 2048 picture costs
        // 16 MiB and is decoded again on its next load.
        if (entry.Cost > Budget / 4) return;
        entry.LastUse = ++_clock;
        if (auto old = _byPath.find(path); old != _byPath.end()) {
            _total -= old->second.Cost;
            _byPath.erase(old);
        }
        _total += entry.Cost;
        _byPath.emplace(path, std::move(entry));
        // The new entry has the highest LastUse and takes at most a quarter of the budget, so the
        // others go first and the total fits before its turn comes.
        while (_total > Budget) {
            auto oldest = std::min_element(_byPath.begin(), _byPath.end(), [](const auto& a, const auto& b) {
                return a.second.LastUse < b.second.LastUse;
            });
            _total -= oldest->second.Cost;
            _byPath.erase(oldest);
        }
    }

    void Clear() {
        _byPath.clear();
        _total = 0;
    }

private:
    static constexpr size_t Budget = size_t{48} << 20;
    std::unordered_map<std::string, Entry> _byPath;
    size_t _total = 0;
    uint64_t _clock = 0;
};

DecodedFiles& Decoded() {
    static DecodedFiles files;
    return files;
}

// A parsed tree costs several times its text.
constexpr size_t TreeCostPerByte = 8;

// Aliasing an empty owner gives a pointer that is not null but has no share in the asset's
// lifetime.
std::shared_ptr<Asset> NonOwning(Asset* asset) { return std::shared_ptr<Asset>(std::shared_ptr<void>(), asset); }

std::string ReadFileBytes(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw AssetLoadError(key, "the file cannot be opened");
    const std::streamoff size = in.tellg();
    in.seekg(0);
    std::string bytes;
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.read(bytes.data(), size);
        // A file that shrank after its size was taken gives fewer bytes. The short read also sets
        // the stream's fail state, which skips the tail read below.
        bytes.resize(static_cast<size_t>(in.gcount()));
    }
    // Whatever the file grew by since its size was taken is read too, so the bytes are the whole file.
    if (in) bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) throw AssetLoadError(key, "the file cannot be read");
    return bytes;
}

// Turns a format problem into a load error that names the file, with the field in front when there
// is one.
Json ParseJson(const std::string& bytes, const std::string& key) {
    try {
        return RecordJson::Parse(bytes);
    } catch (const RecordFormatError& e) {
        throw AssetLoadError(key, (e.Field().empty() ? std::string() : "field " + e.Field() + ": ") + e.Problem());
    }
}

// Visits the fields of every component of a template tree.
void ForEachComponent(SceneObject& object, const std::function<void(SceneComponent&)>& fn) {
    for (auto& c : object.Components()) fn(*c);
    for (int i = 0; i < object.ChildCount(); ++i) ForEachComponent(*object.Child(i), fn);
}

}  // namespace

// One blocking load: the asset asked for and everything it refers to that is not alive yet, walked depth first.
// Circles are found on the way (Tarjan's strongly connected components): when the walk leaves the first asset of a
// circle, the circle is complete and becomes one group.
class AssetLoader::Session : public ObjectFile::AssetSource {
public:
    std::shared_ptr<Asset> Run(const std::string& key) {
        AssetKeys::Validate(key);
        if (auto live = FindLive(key)) return live;
        Asset* asset;
        try {
            asset = Resolve(key);
        } catch (const AssetLoadError& e) {
            // If A refers to B and B to a missing C, the error names C as the failing key and A,
            // the key first asked for, as the one that needed it; B is not mentioned.
            if (e.Key() != key && e.NeededBy().empty()) throw AssetLoadError(e.Key(), e.Problem(), key);
            throw;
        }
        // Taken while _groups still holds the new assets, because the session lets go of them when
        // Load returns.
        std::shared_ptr<Asset> result = asset->Shared();
        // Entering the assets before any OnLoaded call means that a callback loading one of these
        // keys gets this same asset instead of a second one. A failed walk does not get this far,
        // so it leaves no half-read asset in the table.
        for (Node* n : _order) Remember(n->Key, n->Raw->Shared());
        // Groups are in order of completion, so what an asset refers to outside its own circle has
        // had its call before it.
        for (Node* n : _order)
            if (auto* data = dynamic_cast<DataAsset*>(n->Raw)) data->OnLoaded();
        return result;
    }

    std::shared_ptr<Asset> FindAsset(std::string_view key, const FieldPath& at) override {
        try {
            AssetKeys::Validate(key);
        } catch (const AssetKeyError& e) {
            FieldCodecDetail::ThrowProblem(at, e.what());
        }
        // The asset may still be half read when the reference closes a circle. Its address is
        // already final, which is enough for a pointer.
        return NonOwning(Resolve(std::string(key)));
    }

    const PrefabAsset& FindPrefab(std::string_view key) override {
        AssetKeys::Validate(key);
        std::string k(key);
        Asset* asset = Resolve(k);
        auto node = _nodes.find(k);
        // Copying needs a finished tree, so a circle that a plain reference may form is refused
        // here. If A holds a copy of B and B one of A, the request for A arrives while A is not
        // Built, and the error is raised for B, the current node.
        if (node != _nodes.end() && !node->second->Built)
            throw AssetLoadError(_current ? _current->Key : k, "it holds a copy of " + k + ", which holds it in turn");
        auto* prefab = dynamic_cast<PrefabAsset*>(asset);
        if (!prefab || prefab->IsScene())
            throw AssetLoadError(_current ? _current->Key : k, k + " is a " + asset->KindName() + ", not a prefab");
        return *prefab;
    }

private:
    struct Node {
        std::string Key;
        std::unique_ptr<Asset> Owned;  // until its group takes it
        // Set by Adopt before any reference in the file is followed.
        Asset* Raw = nullptr;
        // Index is the order of first visit. Low is the smallest Index of a node on the stack
        // known to be reachable from here; the two are equal at the head of a group.
        int Index = 0;
        int Low = 0;
        bool OnStack = false;
        bool Built = false;
    };

    // Reading data-asset fields: asset keys only.
    class DataContext : public FieldContext {
    public:
        explicit DataContext(Session& session) : _session(session) {}
        std::shared_ptr<Asset> FindAsset(std::string_view key, const FieldPath& at) override {
            return _session.FindAsset(key, at);
        }

    private:
        Session& _session;
    };

    // Settles the pointers of a finished group: inside the group they keep nothing alive, outside it they do.
    class SettleContext : public FieldContext {
    public:
        explicit SettleContext(const std::unordered_set<const Asset*>& members) : _members(members) {}
        // Null stays null, a target in the same group gets a pointer without ownership, and a
        // target outside gets an owning one. The last case relies on that target's group being
        // closed earlier, so that its owner is already set.
        std::shared_ptr<Asset> MapAsset(const std::shared_ptr<Asset>& p) override {
            if (!p) return p;
            if (_members.contains(p.get())) return NonOwning(p.get());
            return Asset::IsOwning(p) ? p : p->Shared();
        }

    private:
        const std::unordered_set<const Asset*>& _members;
    };

    // Example: A gets Index 0 and refers to B with Index 1, which refers back to A. B's Low drops
    // to 0, so B stays on the stack; back in A, Low equals Index, and CloseGroup takes both as one
    // group.
    Asset* Resolve(const std::string& key) {
        if (auto found = _nodes.find(key); found != _nodes.end()) {
            Node& n = *found->second;
            // A node off the stack belongs to a group already closed, so it must not lower Low, or
            // separate groups would be merged.
            if (n.OnStack && _current) _current->Low = std::min(_current->Low, n.Index);
            return n.Raw;
        }
        if (auto live = FindLive(key)) {
            // The fields hold a pointer without ownership until their group is settled, so the
            // session itself must keep this asset alive.
            _external.push_back(live);
            return live.get();
        }
        auto owned = std::make_unique<Node>();
        Node& node = *owned;
        // The node is entered before its file is read, so a reference back to this key finds it
        // instead of reading the file again without end.
        _nodes.emplace(key, std::move(owned));
        node.Key = key;
        node.Index = node.Low = _counter++;
        node.OnStack = true;
        _stack.push_back(&node);

        Node* parent = _current;
        _current = &node;
        try {
            Read(node);
        } catch (const AssetLoadError&) {
            // This error already names the asset that failed, which may lie deeper than this one.
            throw;
        } catch (const std::exception& e) {
            throw AssetLoadError(key, e.what());
        }
        node.Built = true;
        _current = parent;
        if (parent) parent->Low = std::min(parent->Low, node.Low);
        // Nothing read below this node reached an earlier open one, so the stack from here to its
        // top is one complete group.
        if (node.Low == node.Index) CloseGroup(node);
        return node.Raw;
    }

    void Read(Node& node) {
        const std::string& key = node.Key;
        std::filesystem::path file = AssetKeys::FileOf(key);
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::status(file, ec);
        if (std::filesystem::is_directory(status))
            throw AssetLoadError(key, "it is a folder (a load of many assets takes every file in it)");
        // A status call that fails ends here too, since its result is not a regular file.
        if (!std::filesystem::is_regular_file(status)) throw AssetLoadError(key, "no such asset");
        std::string bytes = ReadFileBytes(file, key);
        const AssetKind kind = KindOf(key);
        // Text is used as it is, so there is no decoding to save and the bytes go straight to the
        // asset.
        if (kind == AssetKind::Text) {
            Adopt(node, std::make_unique<TextAsset>(std::move(bytes)));
            return;
        }
        const std::string path = file.string();
        const DecodedFiles::Entry* decoded = Decoded().Find(path, bytes);
        switch (kind) {
            case AssetKind::Text:
                break;
            case AssetKind::Texture: {
                std::shared_ptr<const Image> picture = decoded ? decoded->Picture : nullptr;
                if (!picture) {
                    std::string problem;
                    auto image = ImageFile::Decode(
                        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), problem);
                    if (!image) throw AssetLoadError(key, problem);
                    picture = std::make_shared<const Image>(std::move(*image));
                    // Four bytes are counted per pixel: 256 by 256 gives 262144. The widening
                    // comes first so that the product is not computed in int.
                    const size_t cost = static_cast<size_t>(picture->Width()) * picture->Height() * 4;
                    Decoded().Keep(path, {std::move(bytes), picture, nullptr, cost});
                }
                Adopt(node, std::make_unique<TextureAsset>(Texture::FromImage(std::move(picture))));
                break;
            }
            case AssetKind::Prefab:
            case AssetKind::Scene:
            case AssetKind::Data: {
                // This copy keeps the tree alive during the reading below, where nested loads may
                // evict its entry from the table.
                std::shared_ptr<const Json> tree = decoded ? decoded->Tree : nullptr;
                if (!tree) {
                    tree = std::make_shared<const Json>(ParseJson(bytes, key));
                    // Computed before the bytes are moved away. A file of 1000 bytes counts 8000
                    // here, and Keep adds the 1000 and the length of the path.
                    const size_t cost = bytes.size() * TreeCostPerByte;
                    Decoded().Keep(path, {std::move(bytes), nullptr, tree, cost});
                }
                if (kind == AssetKind::Data) {
                    ReadData(node, *tree);
                } else {
                    // The prefab is adopted while still empty, so that objects inside it can refer
                    // to assets that refer back to it.
                    auto* prefab = Adopt(node, std::make_unique<PrefabAsset>(kind == AssetKind::Scene));
                    ObjectFile::Read(*tree, *prefab, *this);
                }
                break;
            }
        }
    }

    void ReadData(Node& node, const Json& json) {
        const std::string& key = node.Key;
        if (!json.is_object())
            throw AssetLoadError(key, "a data asset must be a JSON object with \"type\" and \"fields\"");
        // An unknown key fails the load, so a misspelt "fields" is reported instead of leaving the
        // asset with its initial values.
        for (const auto& [k, v] : json.items())
            if (k != "type" && k != "fields")
                throw AssetLoadError(key, "unknown key \"" + k + "\" (the keys are: type, fields)");
        auto type = json.find("type");
        if (type == json.end() || !type->is_string()) throw AssetLoadError(key, "a data asset needs a \"type\"");
        const std::string& typeName = type->get_ref<const std::string&>();
        if (!AssetTypes::IsDataType(typeName)) throw AssetLoadError(key, "unknown data asset type " + typeName);
        DataAsset* data = Adopt(node, AssetTypes::Create(typeName));
        auto fields = json.find("fields");
        // Without fields, or with null, the asset keeps the values it was created with.
        if (fields == json.end() || fields->is_null()) return;
        DataContext context(*this);
        try {
            Fields::Read(*fields, Fields::Of(*data), context);
        } catch (const RecordFormatError& e) {
            throw AssetLoadError(key, (e.Field().empty() ? std::string() : "field " + e.Field() + ": ") + e.Problem());
        }
    }

    // Must run before references are followed: it sets Raw, which Resolve hands out when a circle
    // comes back to this node.
    template <class T>
    T* Adopt(Node& node, std::unique_ptr<T> asset) {
        T* raw = asset.get();
        Stamp(*raw, node.Key);
        node.Raw = raw;
        node.Owned = std::move(asset);
        return raw;
    }

    // Pops the stack down to the head, settles the pointers of what it popped and gives these
    // assets one common owner.
    void CloseGroup(Node& head) {
        auto group = std::make_shared<AssetGroup>();
        std::unordered_set<const Asset*> members;
        std::vector<Node*> nodes;
        while (true) {
            Node* n = _stack.back();
            _stack.pop_back();
            n->OnStack = false;
            nodes.push_back(n);
            members.insert(n->Raw);
            if (n == &head) break;
        }
        // Popping gave the last visited first; turned round, the members are in the order they
        // were visited, which the group's destructor and _order build on.
        std::reverse(nodes.begin(), nodes.end());
        SettleContext settle(members);
        for (Node* n : nodes) {
            if (auto* data = dynamic_cast<DataAsset*>(n->Raw)) {
                Fields::Remap(Fields::Of(*data), settle);
            } else if (auto* prefab = dynamic_cast<PrefabAsset*>(n->Raw)) {
                for (SceneObject* root : prefab->Roots())
                    ForEachComponent(*root, [&](SceneComponent& c) { Fields::Remap(Fields::Of(c), settle); });
            }
            SetOwner(*n->Raw, group);
            group->Members.push_back(std::move(n->Owned));
            _order.push_back(n);
        }
        _groups.push_back(std::move(group));
    }

    std::map<std::string, std::unique_ptr<Node>> _nodes;
    // Nodes visited whose group is not complete yet, in order of Index.
    std::vector<Node*> _stack;
    // The node whose file is being read; null outside the walk. References found are counted for
    // it, and FindPrefab names it in errors.
    Node* _current = nullptr;
    int _counter = 0;
    std::vector<Node*> _order;  // groups in the order they were completed
    // Held until the load is over; afterwards whoever holds the asset holds them.
    std::vector<std::shared_ptr<AssetGroup>> _groups;
    // Assets that were alive before this load and that it refers to.
    std::vector<std::shared_ptr<Asset>> _external;
};

std::shared_ptr<Asset> AssetLoader::Load(const std::string& key) {
    Session session;
    return session.Run(key);
}

// An entry whose asset is gone is erased on the way, so the key counts as not loaded.
std::shared_ptr<Asset> AssetLoader::FindLive(const std::string& key) {
    auto& table = Live().ByKey;
    auto it = table.find(key);
    if (it == table.end()) return nullptr;
    if (auto asset = it->second.lock()) return asset;
    table.erase(it);
    return nullptr;
}

std::vector<std::string> AssetLoader::LiveKeys() {
    std::vector<std::string> out;
    for (auto& [key, weak] : Live().ByKey)
        if (!weak.expired()) out.push_back(key);
    return out;
}

std::vector<std::string> AssetLoader::KeysUnder(const std::string& key) {
    std::filesystem::path path = AssetKeys::FileOf(key);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return {key};
    if (!std::filesystem::is_directory(path, ec)) return {};
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.' || !entry.is_regular_file(ec)) continue;
        names.push_back(std::move(name));
    }
    // A directory is listed in no particular order; sorting makes the order of loading repeatable.
    std::sort(names.begin(), names.end());
    std::vector<std::string> keys;
    for (auto& name : names) {
        std::string child = key + "/" + name;
        // A file whose name cannot be part of a key is left out, as Load would refuse it.
        if (AssetKeys::IsValid(child)) keys.push_back(std::move(child));
    }
    return keys;
}

AssetKind AssetLoader::KindOf(std::string_view key) {
    auto slash = key.rfind('/');
    auto dot = key.rfind('.');
    // A dot before the last slash belongs to a folder: "Assets/v1.2/readme" has no extension and
    // is Text.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return AssetKind::Text;
    std::string ext(key.substr(dot + 1));
    // Case is ignored, so "Apple.PNG" is a texture. The cast matters because tolower is undefined
    // for negative values.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "png" || ext == "jpg" || ext == "jpeg") return AssetKind::Texture;
    if (ext == "prefab") return AssetKind::Prefab;
    if (ext == "scene") return AssetKind::Scene;
    if (ext == "asset") return AssetKind::Data;
    return AssetKind::Text;
}

// After this a key is read anew even while its former asset is still held, so two assets with one
// key can exist side by side.
void AssetLoader::Reset() {
    Live().ByKey.clear();
    Decoded().Clear();
    AssetKeys::ForgetResolvedFolders();
}

void AssetLoader::Stamp(Asset& asset, const std::string& key) { asset.SetKey(key); }

void AssetLoader::SetOwner(Asset& asset, const std::shared_ptr<void>& owner) { asset._owner = owner; }

void AssetLoader::Remember(const std::string& key, const std::shared_ptr<Asset>& asset) {
    auto& live = Live();
    live.ByKey[key] = asset;
    if (live.ByKey.size() < live.PruneAt) return;
    std::erase_if(live.ByKey, [](const auto& entry) { return entry.second.expired(); });
    // The next pruning waits until the table has doubled, which keeps its cost small per load. If
    // 40 of 64 entries are alive, it comes at 80; if 10 are, at 64 again.
    live.PruneAt = std::max<size_t>(64, live.ByKey.size() * 2);
}

}  // namespace Engine
