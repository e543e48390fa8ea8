#pragma once

#include <string>
#include <string_view>

#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "_Game/Scripts/Data/Level.h"

namespace Game {

// Loads level files ("Assets/_Game/Levels/Data/7.txt") and turns their text into the level the board is built from.
class LevelLoader {
public:
    // The level file with this number (plain decimal, no leading zeros).
    static Engine::Task<Data::Level> LoadLevelData(int level, Engine::CancellationToken token);
    static Engine::Task<Data::Level> LoadByPath(std::string path, Engine::CancellationToken token);
    // Reads a level's JSON text. A text that is not JSON, lacks a key, holds a value of the wrong kind or an
    // alignment name that cannot go into a content key throws Engine::RecordFormatError naming `source` (the file,
    // when known) and the field.
    static Data::Level ParseLevelData(std::string_view levelText, std::string_view source = {});

    static constexpr std::string_view LevelPath = "Assets/_Game/Levels/Data/{0}.txt";
};

}  // namespace Game
