/*
 * Switches the loaders from the previous level's content to the next one's, looking up the item
 * kinds in the item master, which must already be loaded.
 */
#include "_Game/Scripts/Loader/LevelContent.h"

#include <vector>

#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/Loader/InventoryMaster.h"
#include "_Game/Scripts/Shelf/Alignment.h"

namespace Game {

Engine::Task<void> PreloadLevelContent(InventoryLoader& inventories, InventoryThumbnailLoader& thumbnails,
                                       AlignmentLoader& alignments, const Data::Level& level,
                                       Engine::CancellationToken ct) {
    // Emptied before any preload, since the thumbnail loader refuses a type it still has cached.
    inventories.Dispose();
    thumbnails.Dispose();
    alignments.Dispose();
    const std::vector<InventoryType> kinds = InventoryMaster::GetInventoryTypes(level.InventoryIds.Ids);
    co_await inventories.Preload(kinds, ct);
    co_await thumbnails.Preload(kinds, ct);
    co_await alignments.Preload(level.Alignment, ct);
}

}  // namespace Game
