#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "Engine/Assets/AssetKeys.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Log.h"
#include "Engine/Ref.h"
#include "_Game/Scripts/Data/Global.h"
#include "_Game/Scripts/Inventory/InventoryType.h"

namespace Game {

class Inventory;

// The item models of the level being built, one per item type, looked up without waiting while the shelf and the
// stock-full dialog make their copies. Its owner preloads before building a level and disposes before the next.
// The models belong to the asset store and stay valid while their load is held, that is until Dispose.
//
// Written over the item component's type so that it does not depend on the board item's header; the game uses
// it as InventoryLoader, and the files that preload or look up include the board item's header.
template <class TInventory>
class BasicInventoryLoader {
public:
    BasicInventoryLoader() = default;
    BasicInventoryLoader(const BasicInventoryLoader&) = delete;
    BasicInventoryLoader& operator=(const BasicInventoryLoader&) = delete;
    // The loads still running would deliver into a cache that is gone: let go of them.
    ~BasicInventoryLoader() { Dispose(); }

    // Loads the model of every type in one batch. A type without a model logs "Missing inventory prefab for
    // {type}" and the preload still completes; a type already cached fails the load (dispose between levels). A
    // type name that could reach outside the content folder fails at once with Engine::AssetKeyError.
    Engine::Task<void> Preload(std::vector<InventoryType> inventoryTypes, Engine::CancellationToken token) {
        std::vector<InventoryType> types = Distinct(std::move(inventoryTypes));
        if (types.empty()) co_return;
        std::vector<std::string> keys;
        keys.reserve(types.size());
        for (const InventoryType& type : types) {
            keys.push_back(Engine::AssetKeys::Format(Global::Inventory::AddressablePath, type.Name()));
        }
        Engine::AssetHandle handle = Engine::AssetStore::LoadUnion<Engine::PrefabAsset>(
            std::move(keys), [this](const std::shared_ptr<Engine::PrefabAsset>& prefab) { Add(*prefab); });
        // Kept before the wait so that Dispose lets go of it whatever becomes of the load.
        _loadHandles.push_back(handle);
        co_await handle.Wait(token);
        for (const InventoryType& type : types) {
            if (!_templates.contains(type)) Engine::Log::Warning(fmt::format("Missing inventory prefab for {0}", type));
        }
    }

    Engine::Ref<TInventory> GetInventoryTemplate(const InventoryType& inventoryType) const {
        const auto found = _templates.find(inventoryType);
        if (found == _templates.end()) {
            throw std::runtime_error(fmt::format("No inventory prefab found for {0}", inventoryType));
        }
        return found->second;
    }

    // Empties the cache and lets go of every load; the cache can be filled again.
    void Dispose() {
        _templates.clear();
        for (Engine::AssetHandle& handle : _loadHandles) handle.Release();
        _loadHandles.clear();
    }

private:
    static std::vector<InventoryType> Distinct(std::vector<InventoryType> types) {
        std::unordered_set<InventoryType> seen;
        std::vector<InventoryType> out;
        for (InventoryType& type : types)
            if (seen.insert(type).second) out.push_back(std::move(type));
        return out;
    }

    // A model is keyed by its own object's name, which the content names after its type.
    void Add(const Engine::PrefabAsset& prefab) {
        Engine::Ref<Engine::SceneObject> root = prefab.Root();
        Engine::Ref<TInventory> inventory = root->GetComponent<TInventory>();
        if (!inventory)
            throw std::runtime_error(fmt::format("{0} has no item component on its top object", prefab.Key()));
        InventoryType type(root->Name());
        if (_templates.contains(type)) {
            throw std::runtime_error(fmt::format("The inventory prefab for {0} is already cached", type));
        }
        _templates.emplace(std::move(type), std::move(inventory));
    }

    std::vector<Engine::AssetHandle> _loadHandles;
    std::unordered_map<InventoryType, Engine::Ref<TInventory>> _templates;
};

using InventoryLoader = BasicInventoryLoader<Inventory>;

}  // namespace Game
