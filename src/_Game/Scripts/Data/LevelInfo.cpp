#include "_Game/Scripts/Data/LevelInfo.h"

#include "_Game/Scripts/Data/Global.h"

namespace Game {

LevelInfo::LevelInfo(Game::GameMode gameMode, int playerLevel, int displayLevel)
    : _gameMode(gameMode),
      _playerLevel(playerLevel),
      _displayLevel(displayLevel),
      _loadedLevel(LevelFile(playerLevel)) {}

int LevelInfo::LevelFile(int level) {
    // No lower bound: a level of 0 or below names its own (missing) file, and the load reports it.
    if (level <= Global::Level::Max) return level;
    constexpr int tailLength = Global::Level::Max - Global::Level::LoopStart + 1;
    return (level - (Global::Level::Max + 1)) % tailLength + Global::Level::LoopStart;
}

}  // namespace Game
