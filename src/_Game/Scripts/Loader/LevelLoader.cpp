#include "_Game/Scripts/Loader/LevelLoader.h"

#include "Engine/Assets/AssetKeyError.h"
#include "Engine/Assets/AssetKeys.h"
#include "Engine/Serialization/RecordFormatError.h"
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
    JsonData::Level level = JsonData::ContentJson::Read<JsonData::Level>(levelText, source);
    // The alignment's name becomes part of a content key: a name that could not be one is a broken file.
    try {
        Engine::AssetKeys::ValidateName(level.Alignment);
    } catch (const Engine::AssetKeyError& e) {
        throw Engine::RecordFormatError(std::string(source), "Alignment", e.what());
    }
    return Data::Level(level);
}

}  // namespace Game
