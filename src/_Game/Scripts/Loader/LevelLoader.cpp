#include "_Game/Scripts/Loader/LevelLoader.h"

#include <fmt/format.h>

#include "Engine/Assets/AssetKeyError.h"
#include "Engine/Assets/AssetKeys.h"
#include "Engine/Serialization/RecordFormatError.h"
#include "_Game/Scripts/JsonData/ContentJson.h"
#include "_Game/Scripts/Loader/ContentTextLoader.h"

namespace Game {

Engine::Task<Data::Level> LevelLoader::LoadLevelData(int level, Engine::CancellationToken token) {
    const std::string path = Engine::AssetKeys::Format(LevelPath, level);
    Data::Level data = co_await LoadByPath(path, std::move(token));
    if (level == TutorialLevel) CheckTutorialLevel(data, path);
    co_return data;
}

void LevelLoader::CheckTutorialLevel(const Data::Level& level, std::string_view source) {
    if (level.InventoryIds.Ids.size() < TutorialInventories) {
        throw Engine::RecordFormatError(std::string(source), "InventoryIds",
                                        fmt::format("the tutorial level needs at least {0} items, this one has {1}",
                                                    TutorialInventories, level.InventoryIds.Ids.size()));
    }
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
    // A level the board cannot play is as broken as one it cannot read, and is better told here, by file and
    // field, than by whatever the shelf or the boxes would stumble over later.
    auto refuse = [&](std::string field, std::string problem) {
        throw Engine::RecordFormatError(std::string(source), std::move(field), std::move(problem));
    };
    if (level.InventoryIds.empty()) refuse("InventoryIds", "a level needs at least one item on the shelf");
    if (level.InventoryIds.size() > MaxInventories)
        refuse("InventoryIds",
               fmt::format("a level holds at most {0} items, this one {1}", MaxInventories, level.InventoryIds.size()));
    if (level.Goals.empty()) refuse("Goals", "a level needs at least one box");
    if (level.Goals.size() > MaxBoxes)
        refuse("Goals", fmt::format("a level holds at most {0} boxes, this one {1}", MaxBoxes, level.Goals.size()));
    for (std::size_t i = 0; i < level.Goals.size(); ++i) {
        const std::size_t goals = level.Goals[i].Ids.size();
        if (goals > MaxGoalsPerBox)
            refuse(fmt::format("Goals[{0}].Ids", i),
                   fmt::format("a box takes at most {0} goals, this one {1}", MaxGoalsPerBox, goals));
    }
    return Data::Level(level);
}

}  // namespace Game
