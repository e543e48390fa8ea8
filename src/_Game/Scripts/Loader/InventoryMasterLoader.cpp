/*
 * Fetches the item master text, parses it and turns it into the Data::InventoryMaster model. Load
 * supplies the standard path, LoadByPath waits for the text, and ParseLevelData reads and checks
 * it without waiting, so it also works on text already in hand. The path travels along as the
 * source that errors name.
 */
#include "_Game/Scripts/Loader/InventoryMasterLoader.h"

#include <fmt/format.h>

#include "Engine/Assets/AssetKeyError.h"
#include "Engine/Assets/AssetKeys.h"
#include "Engine/Serialization/RecordFormatError.h"
#include "_Game/Scripts/Data/Global.h"
#include "_Game/Scripts/JsonData/ContentJson.h"
#include "_Game/Scripts/Loader/ContentTextLoader.h"

namespace Game {

Engine::Task<Data::InventoryMaster> InventoryMasterLoader::Load(Engine::CancellationToken token) {
    return LoadByPath(std::string(Global::Inventory::AddressableIdPath), std::move(token));
}

Engine::Task<Data::InventoryMaster> InventoryMasterLoader::LoadByPath(std::string path,
                                                                      Engine::CancellationToken token) {
    // The coroutine owns its path, so the name is still there after the wait for ParseLevelData to
    // report.
    const std::string text = co_await ContentTextLoader::LoadText(path, std::move(token));
    co_return ParseLevelData(text, path);
}

Data::InventoryMaster InventoryMasterLoader::ParseLevelData(std::string_view levelText, std::string_view source) {
    JsonData::InventoryMaster master = JsonData::ContentJson::Read<JsonData::InventoryMaster>(levelText, source);
    // Type names become part of the model and thumbnail keys: one that could not be is a broken file.
    for (std::size_t i = 0; i < master.Inventories.size(); ++i) {
        try {
            Engine::AssetKeys::ValidateName(master.Inventories[i].Type);
        } catch (const Engine::AssetKeyError& e) {
            // The index counts from zero: a bad name in the third entry is reported as
            // Inventories[2].Type.
            throw Engine::RecordFormatError(std::string(source), fmt::format("Inventories[{0}].Type", i), e.what());
        }
    }
    return Data::InventoryMaster(master);
}

}  // namespace Game
