#pragma once

#include "_Game/Scripts/Data/GameMode.h"

namespace Game {

// The level being played: its mode, the saved level it came from, the number the player sees and the level file
// that holds its content. Levels past the last file replay the tail of files over and over.
class LevelInfo {
public:
    LevelInfo() = default;
    LevelInfo(Game::GameMode gameMode, int playerLevel, int displayLevel);

    // The level file a level number plays: its own up to the last file, then the tail files in turn.
    static int LevelFile(int level);

    Game::GameMode GameMode() const { return _gameMode; }
    void SetGameMode(Game::GameMode mode) { _gameMode = mode; }
    int PlayerLevel() const { return _playerLevel; }
    void SetPlayerLevel(int level) { _playerLevel = level; }
    int DisplayLevel() const { return _displayLevel; }
    void SetDisplayLevel(int level) { _displayLevel = level; }
    int LoadedLevel() const { return _loadedLevel; }
    void SetLoadedLevel(int level) { _loadedLevel = level; }

private:
    Game::GameMode _gameMode = Game::GameMode::Level;
    int _playerLevel = 0;
    int _displayLevel = 0;
    int _loadedLevel = 0;
};

}  // namespace Game
