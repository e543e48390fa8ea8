/*
 * Checks how a level number is mapped to the level file that gets loaded, and that the loaded,
 * saved and displayed numbers stay separate.
 */
#include "_Game/Scripts/Data/LevelInfo.h"

#include <gtest/gtest.h>

namespace {

using Game::GameMode;
using Game::LevelInfo;

TEST(LevelInfoTest, LevelsPastTheLastFileCycleOverTheTailFiles) {
    struct Case {
        int Level;
        int File;
    };
    // Past 40 the files 33 to 40 repeat, eight in a cycle: 100 gives 33 + (100 - 33) % 8 = 36.
    // Zero and negative levels pass through unchanged.
    const Case cases[] = {
        {1, 1}, {7, 7}, {40, 40}, {41, 33}, {48, 40}, {49, 33}, {57, 33}, {100, 36}, {0, 0}, {-3, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Level);
        EXPECT_EQ(LevelInfo::LevelFile(c.Level), c.File);
        // The loaded file follows the player's saved level, not the number on screen.
        const LevelInfo info(GameMode::Level, c.Level, 5);
        EXPECT_EQ(info.LoadedLevel(), c.File);
        EXPECT_EQ(info.PlayerLevel(), c.Level);
        EXPECT_EQ(info.DisplayLevel(), 5);
        EXPECT_EQ(info.GameMode(), GameMode::Level);
    }
}

TEST(LevelInfoTest, ModeNameIsTheMemberName) {
    EXPECT_EQ(Game::GameModeName(GameMode::Level), "Level");
    EXPECT_EQ(Game::GameModeName(GameMode::Tournament), "Tournament");
}

}  // namespace
