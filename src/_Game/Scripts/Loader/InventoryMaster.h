#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "_Game/Scripts/Inventory/InventoryType.h"

namespace Game {

// The process-wide table from item id to item type, read once from the item master file. Until a read has
// succeeded there is no table: a read that fails or is cancelled leaves nothing behind, and the next Load reads
// the file again. Callers that ask while a read is running share it.
class InventoryMaster {
public:
    // Completes at once when the table is there; otherwise waits for the (shared) read under the caller's token.
    // Cancelling one caller's token ends that caller's wait only, never the read the others wait for.
    static Engine::Task<void> Load(Engine::CancellationToken token);
    // Throws std::out_of_range for an id the master does not list, and before the table is loaded.
    static InventoryType GetInventoryType(int32_t id);
    // The kinds of these item ids, each once, in the order they first appear (what a level preloads).
    static std::vector<InventoryType> GetInventoryTypes(const std::vector<int32_t>& ids);
    static bool IsLoaded();
    // Forgets the table and stops a read still running: the process goes back to before the first scene.
    static void Reset();
};

}  // namespace Game
