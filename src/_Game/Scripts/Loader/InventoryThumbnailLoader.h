#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Assets/AssetHandle.h"
#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Render/Texture.h"
#include "_Game/Scripts/Inventory/InventoryType.h"

namespace Engine {
class TextureAsset;
}

namespace Game {

// The thumbnails of the level being built, one per item type, for the goal panels of the packing boxes. Its owner
// preloads before building a level and disposes before the next.
class InventoryThumbnailLoader {
public:
    InventoryThumbnailLoader() = default;
    InventoryThumbnailLoader(const InventoryThumbnailLoader&) = delete;
    InventoryThumbnailLoader& operator=(const InventoryThumbnailLoader&) = delete;
    ~InventoryThumbnailLoader() { Dispose(); }

    // Loads the thumbnail of every type in one batch. A type without one logs "Missing inventory texture for
    // {type}" and the preload still completes; a type already cached fails the load. A type name that could
    // reach outside the content folder fails at once with Engine::AssetKeyError.
    Engine::Task<void> Preload(std::vector<InventoryType> inventoryTypes, Engine::CancellationToken token);
    // The texture stays valid for whoever keeps it, also after Dispose.
    std::shared_ptr<Engine::Texture> GetTexture(const InventoryType& inventoryType) const;
    void Dispose();

private:
    void Add(const Engine::TextureAsset& texture);

    std::vector<Engine::AssetHandle> _loadHandles;
    std::unordered_map<InventoryType, std::shared_ptr<Engine::Texture>> _textures;
};

}  // namespace Game
