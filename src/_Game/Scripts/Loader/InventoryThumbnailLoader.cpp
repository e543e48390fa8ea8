/*
 * Loads thumbnail textures in one batch and hands them out by item type. Preload turns the types
 * into content keys, and the load passes each texture to Add, which fills the map that GetTexture
 * reads. The asset handles are held alongside the map until Dispose, so a new Preload of the same
 * types needs a Dispose first.
 */
#include "_Game/Scripts/Loader/InventoryThumbnailLoader.h"

#include <stdexcept>
#include <string>
#include <unordered_set>

#include <fmt/format.h>

#include "Engine/Assets/AssetKeys.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Log.h"
#include "_Game/Scripts/Data/Global.h"

namespace Game {

Engine::Task<void> InventoryThumbnailLoader::Preload(std::vector<InventoryType> inventoryTypes,
                                                     Engine::CancellationToken token) {
    std::vector<InventoryType> types;
    std::unordered_set<InventoryType> seen;
    // Drops repeats but keeps the first-seen order: A, B, A becomes A, B. The set takes its copy
    // before the type is moved on.
    for (InventoryType& type : inventoryTypes)
        if (seen.insert(type).second) types.push_back(std::move(type));
    if (types.empty()) co_return;
    std::vector<std::string> keys;
    keys.reserve(types.size());
    for (const InventoryType& type : types) {
        keys.push_back(Engine::AssetKeys::Format(Global::Inventory::ThumbnailAddressablePath, type.Name()));
    }
    Engine::AssetHandle handle = Engine::AssetStore::LoadUnion<Engine::TextureAsset>(
        std::move(keys), [this](const std::shared_ptr<Engine::TextureAsset>& texture) { Add(*texture); });
    // Kept before the wait so that Dispose lets go of it whatever becomes of the load.
    _loadHandles.push_back(handle);
    co_await handle.Wait(token);
    // Runs after the wait because the map is filled by the load's callback; a type still absent
    // here got no texture.
    for (const InventoryType& type : types) {
        if (!_textures.contains(type)) Engine::Log::Warning(fmt::format("Missing inventory texture for {0}", type));
    }
}

// Preload only warns about a missing thumbnail, so asking for that type is what throws.
std::shared_ptr<Engine::Texture> InventoryThumbnailLoader::GetTexture(const InventoryType& inventoryType) const {
    const auto found = _textures.find(inventoryType);
    if (found == _textures.end()) {
        throw std::runtime_error(fmt::format("No inventory thumbnail found for {0}", inventoryType));
    }
    return found->second;
}

// A repeated call finds both containers empty and does nothing, so the destructor may follow an
// explicit Dispose.
void InventoryThumbnailLoader::Dispose() {
    _textures.clear();
    for (Engine::AssetHandle& handle : _loadHandles) handle.Release();
    _loadHandles.clear();
}

// A thumbnail is keyed by its own file name, which the content names after its type.
void InventoryThumbnailLoader::Add(const Engine::TextureAsset& texture) {
    InventoryType type(texture.Name());
    if (_textures.contains(type)) {
        throw std::runtime_error(fmt::format("The inventory thumbnail for {0} is already cached", type));
    }
    _textures.emplace(std::move(type), texture.GetTexture());
}

}  // namespace Game
