#pragma once

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "_Game/Scripts/Data/Level.h"
#include "_Game/Scripts/Loader/AlignmentLoader.h"
#include "_Game/Scripts/Loader/InventoryLoader.h"
#include "_Game/Scripts/Loader/InventoryThumbnailLoader.h"

namespace Game {

// Turns the three loaders over to a level: what they held is let go, then the models and thumbnails of the level's
// kinds and its shelf alignment are preloaded, one after the other.
Engine::Task<void> PreloadLevelContent(InventoryLoader& inventories, InventoryThumbnailLoader& thumbnails,
                                       AlignmentLoader& alignments, const Data::Level& level,
                                       Engine::CancellationToken ct);

}  // namespace Game
