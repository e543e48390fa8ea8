#pragma once

#include <cstddef>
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
    // The file of this number is also the tutorial's (level 1) and must hold what its fixed layout places.
    // Reads a level's JSON text. A text that is not JSON, lacks a key, holds a value of the wrong kind or an
    // alignment name that cannot go into a content key, and a level that cannot be played (no item, no box, a box
    // with more goals than it has panels, more items or boxes than the limits below) throws
    // Engine::RecordFormatError naming `source` (the file, when known) and the field.
    static Data::Level ParseLevelData(std::string_view levelText, std::string_view source = {});
    // The tutorial's fixed layout places the first nine items; fewer throws Engine::RecordFormatError.
    static void CheckTutorialLevel(const Data::Level& level, std::string_view source);

    static constexpr std::string_view LevelPath = "Assets/_Game/Levels/Data/{0}.txt";
    // The level (and file) whose shelf the tutorial lays out.
    static constexpr int TutorialLevel = 1;
    static constexpr std::size_t TutorialInventories = 9;
    static constexpr std::size_t MaxGoalsPerBox = 3;
    // Far above any level of the game, low enough that a broken file cannot ask for unbounded work.
    static constexpr std::size_t MaxInventories = 500;
    static constexpr std::size_t MaxBoxes = 100;
};

}  // namespace Game
