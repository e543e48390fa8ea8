#pragma once

#include <string>
#include <string_view>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "_Game/Scripts/Data/InventoryMaster.h"

namespace Game {

// Loads the item master file, which names the type of every item id the levels use.
class InventoryMasterLoader {
public:
    static Engine::Task<Data::InventoryMaster> Load(Engine::CancellationToken token);
    static Engine::Task<Data::InventoryMaster> LoadByPath(std::string path, Engine::CancellationToken token);
    // Reads the master's JSON text; broken text, or a type name that cannot go into a content key, throws
    // Engine::RecordFormatError naming `source` and the field.
    static Data::InventoryMaster ParseLevelData(std::string_view levelText, std::string_view source = {});
};

}  // namespace Game
