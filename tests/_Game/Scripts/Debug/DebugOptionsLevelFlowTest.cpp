// The debug options' level through the level flow of the scene "Game": the player record lives in memory across a
// reload of the scene, so the reload starts the chosen level while the file keeps the old one until something
// saves; a clear of the level being played raises the chosen level, not the played one, and saves that.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Debug/ConsoleOptions.h"
#include "GameSupport/GameFlow.h"
#include "_Game/Scripts/Debug/DebugOptions.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/SaveData/SaveData.h"
#include "_Game/UI/Scripts/UIResult.h"

namespace {

using Game::SaveData::PlayerData;
using Game::SaveData::PlayerDataSaver;

PlayerData Saved() { return Game::SaveData::SaveData::Load<PlayerData>(PlayerData::SaveKey, PlayerData{}); }

class DebugOptionsLevelFlowTest : public GameFlowTest {
protected:
    // Opens the scene "Game" on `level`, saved as the player's level, and waits until it can be played.
    void PlaySavedLevel(int level) {
        OpenGame(level);
        PlayerDataSaver::Instance().Save();
        Game::DebugOptions::Install();
        ASSERT_TRUE(RunUntilPlayable());
    }
    // The debug console's edit of the level, as the developer types it.
    static void TypeLevel(int level) {
        const Engine::ConsoleOption* option = Engine::ConsoleOptions::Find("Level");
        ASSERT_NE(option, nullptr);
        option->SetInt(level);
    }
    int FileSeed(int level) {
        auto data = Game::LevelLoader::LoadLevelData(level, {});
        driver.RunUntil([&] { return data.IsDone(); }, 10);
        return data.Result().Seed;
    }
};

TEST_F(DebugOptionsLevelFlowTest, ALevelSetThenAReloadStartsThatLevelAndTheFileKeepsTheOldOne) {
    PlaySavedLevel(3);
    TypeLevel(10);
    ASSERT_TRUE(Engine::ConsoleOptions::Invoke("Reload"));
    states.clear();
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(states, (std::vector<State>{State::LoadLevel, State::Game}));
    EXPECT_EQ(Flow()->GetLevelInfo().DisplayLevel(), 10);
    EXPECT_EQ(Flow()->GetLevelInfo().LoadedLevel(), 10);
    EXPECT_EQ(Flow()->LayoutSeed(), FileSeed(10));
    // Nothing saved the record: quitting now comes back to level 3.
    EXPECT_EQ(Saved().Level, 3);
}

TEST_F(DebugOptionsLevelFlowTest, ALevelSetDuringPlayIsRaisedAndSavedByTheClear) {
    PlaySavedLevel(3);
    TypeLevel(10);
    // The level on the board is still the one it was loaded as.
    EXPECT_EQ(Flow()->GetLevelInfo().DisplayLevel(), 3);
    ASSERT_TRUE(PlayUntilTheGameStateEnds());
    ASSERT_EQ(Flow()->CurrentState(), State::Result);
    EXPECT_EQ(Saved().Level, 11);
    EXPECT_EQ(Saved().RetryCountInLevel, 0);

    ASSERT_TRUE(RunUntil([] { return Game::UIResult::Instance()->Result() == Game::UIResult::ResultType::Show; }, 120));
    Step(30);
    Press(Button("UIResult/SafeArea/Window/NextButton"));
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(Flow()->GetLevelInfo().DisplayLevel(), 11);
}

}  // namespace
