#include "_Game/Scripts/Loader/InventoryMasterLoader.h"

#include "_Game/Scripts/Data/Global.h"
#include "_Game/Scripts/JsonData/ContentJson.h"
#include "_Game/Scripts/Loader/ContentTextLoader.h"

namespace Game {

Engine::Task<Data::InventoryMaster> InventoryMasterLoader::Load(Engine::CancellationToken token) {
    return LoadByPath(std::string(Global::Inventory::AddressableIdPath), std::move(token));
}

Engine::Task<Data::InventoryMaster> InventoryMasterLoader::LoadByPath(std::string path,
                                                                      Engine::CancellationToken token) {
    const std::string text = co_await ContentTextLoader::LoadText(path, std::move(token));
    co_return ParseLevelData(text, path);
}

Data::InventoryMaster InventoryMasterLoader::ParseLevelData(std::string_view levelText, std::string_view source) {
    return Data::InventoryMaster(JsonData::ContentJson::Read<JsonData::InventoryMaster>(levelText, source));
}

}  // namespace Game
