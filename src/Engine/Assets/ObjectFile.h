#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Fields.h"

namespace Engine {

class PrefabAsset;
class SceneObject;

// Reads and writes the object-tree files that prefabs and scenes share (docs/content.md):
//     {"objects": [{"name": "Apple", "layer": "Inventory", "position": [0, 0, 0], "rotation": [0, 180, 0],
//                   "components": [{"type": "Game.Inventory", "fields": {"_inventoryWidth": 30}}],
//                   "children": [...]}]}
// Objects are read in two passes: first every object and component of the file, then the fields, so a
// reference may point at any object of the file, before or after it.
class ObjectFile {
public:
    // Objects inside each other deeper than this (copies of other prefabs included) are refused: the game's
    // deepest object sits a handful of levels down, and every walk over a tree recurses once per level.
    static constexpr int MaxDepth = 64;

    // What the reader needs from the asset loader: shared assets for fields, and complete prefabs for objects
    // that are copies of another prefab.
    class AssetSource {
    public:
        virtual ~AssetSource() = default;
        virtual std::shared_ptr<Asset> FindAsset(std::string_view key, const FieldPath& at) = 0;
        virtual const PrefabAsset& FindPrefab(std::string_view key) = 0;
    };

    // Builds the file's top objects into `into` as templates. A prefab (not a scene) must hold exactly one.
    // Broken content raises std::runtime_error naming the object, the component and the field; failures of the
    // assets it refers to come through as they are.
    static void Read(const Json& file, PrefabAsset& into, AssetSource& assets);
    // The objects and their subtrees in the file format. References must stay inside them, assets need keys.
    static Json Write(const std::vector<SceneObject*>& roots);

    // Object paths: names from a top object down, "Shelf/Grid0"; "Item[1]" is the second of siblings that
    // share the name Item. Null when nothing is there.
    static SceneObject* FindPath(const std::vector<SceneObject*>& roots, std::string_view path);
    // The path of an object under one of `roots`; empty when it is under none of them.
    static std::string PathOf(const SceneObject& object, const std::vector<SceneObject*>& roots);
};

}  // namespace Engine
