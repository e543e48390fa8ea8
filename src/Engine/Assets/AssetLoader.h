#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Asset.h"

namespace Engine {

// What a file is, by its extension.
enum class AssetKind {
    Text,     // .txt .json .tsv .csv .bytes and anything unknown: its bytes
    Texture,  // .png .jpg .jpeg
    Prefab,   // .prefab: an object tree with one top object
    Scene,    // .scene: an object tree with any number of top objects
    Data,     // .asset: a data asset of a registered type
};

// Reads assets from the content folder, now, with everything they refer to, and remembers which assets are alive
// so that one key gives one shared asset while anybody holds it. The asset store and the resources call it.
//
// Assets that refer to each other in a circle (a row layout that lists itself, two layouts that list each other)
// are loaded as one group: they point at each other without keeping each other alive, and a pointer from outside
// to any of them keeps the whole group. Pointers between groups keep their targets, and since a group only points
// at groups that were complete before it, nothing ever keeps itself alive.
class AssetLoader {
public:
    // The asset under `key`: the live one, or read now. A refused key throws AssetKeyError; a missing key or
    // broken content throws AssetLoadError naming the key.
    static std::shared_ptr<Asset> Load(const std::string& key);

    // The asset if somebody holds it, else null. Never reads a file.
    static std::shared_ptr<Asset> FindLive(const std::string& key);
    static std::vector<std::string> LiveKeys();

    // What a key stands for: itself for a file; for a folder, every file directly inside it (hidden ones aside)
    // sorted by name; nothing when nothing is there. Throws AssetKeyError for a refused key.
    static std::vector<std::string> KeysUnder(const std::string& key);
    static AssetKind KindOf(std::string_view key);

    // Forgets which assets are alive (the assets themselves stay with whoever holds them).
    static void Reset();

private:
    class Session;
    static void Stamp(Asset& asset, const std::string& key);
    static void SetOwner(Asset& asset, const std::shared_ptr<void>& owner);
    static void Remember(const std::string& key, const std::shared_ptr<Asset>& asset);
};

}  // namespace Engine
