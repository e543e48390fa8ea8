#include "_Game/Scripts/Loader/LevelLoader.h"

#include "Engine/Assets/AssetKeys.h"
#include "_Game/Scripts/JsonData/ContentJson.h"
#include "_Game/Scripts/Loader/ContentTextLoader.h"

namespace Game {

Engine::Task<Data::Level> LevelLoader::LoadLevelData(int level, Engine::CancellationToken token) {
    return LoadByPath(Engine::AssetKeys::Format(LevelPath, level), std::move(token));
}

Engine::Task<Data::Level> LevelLoader::LoadByPath(std::string path, Engine::CancellationToken token) {
    const std::string text = co_await ContentTextLoader::LoadText(path, std::move(token));
    co_return ParseLevelData(text, path);
}

Data::Level LevelLoader::ParseLevelData(std::string_view levelText, std::string_view source) {
    return Data::Level(JsonData::ContentJson::Read<JsonData::Level>(levelText, source));
}

}  // namespace Game
