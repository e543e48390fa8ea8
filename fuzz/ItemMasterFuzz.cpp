// The item master file: any bytes either read as a table of item ids and type names that can go into content
// keys, or are refused with a record error.

#include "Engine/Assets/AssetKeys.h"
#include "Engine/Serialization/RecordFormatError.h"
#include "FuzzSupport.h"
#include "_Game/Scripts/Loader/InventoryMasterLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const Game::Data::InventoryMaster master =
            Game::InventoryMasterLoader::ParseLevelData(FuzzSupport::Text(data, size), "inventories.txt");
        // Every type name read must make a valid model key.
        for (const auto& row : master.Inventories)
            (void)Engine::AssetKeys::Format("Assets/_Game/Inventory/Prefabs/{0}.prefab", row.Type.Name());
    } catch (const Engine::RecordFormatError& e) {
        FuzzSupport::RequireClearError(e);
    }
    return 0;
}
