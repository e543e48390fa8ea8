// The level-capture scene "DebugLevel": each level of a range gets its file and the seed the game gives a first
// try of it (past the last file, the level number), a shelf without the first level's teaching layout, the header
// of that level, and one picture asked for beside the content folder.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/ScreenText.h"
#include "GameSupport/GameFlow.h"
#include "_Game/Debug/Level/DebugLevel.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/UI/Scripts/UIHeader.h"

namespace {

using Game::DebugLevel::DebugLevel;

class DebugLevelTest : public GameFlowTest {
protected:
    Engine::Ref<DebugLevel> Run(int begin, int end) {
        Engine::SceneManager::LoadNow(std::string(DebugLevel::SceneName));
        auto tool = Engine::ComponentRegistry::FindFirst<DebugLevel>();
        EXPECT_TRUE(tool);
        if (!tool) return tool;
        tool->SetRange(begin, end);
        EXPECT_TRUE(RunUntil([&] { return tool->IsFinished(); }, 120 * (end - begin + 1)));
        return tool;
    }
    int FileSeed(int file) {
        auto data = Game::LevelLoader::LoadLevelData(file, {});
        driver.RunUntil([&] { return data.IsDone(); }, 10);
        return data.Result().Seed;
    }
};

TEST_F(DebugLevelTest, EachLevelGetsItsFileAndFirstTrySeedAndOnePicture) {
    UseContentOverlay();
    // A saved retry count changes nothing: captures show first tries.
    Game::SaveData::PlayerDataSaver::Instance().Data().RetryCountInLevel = 4;
    auto tool = Run(40, 42);
    ASSERT_TRUE(tool);
    struct Expected {
        int Level, File, Seed;
    } expected[] = {{40, 40, FileSeed(40)}, {41, 33, 41}, {42, 34, 42}};
    ASSERT_EQ(tool->Shots().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("level " + std::to_string(expected[i].Level));
        const DebugLevel::Shot& shot = tool->Shots()[i];
        EXPECT_EQ(shot.Level, expected[i].Level);
        EXPECT_EQ(shot.File, expected[i].File);
        EXPECT_EQ(shot.Seed, expected[i].Seed);
        const std::string path = (contentDir.parent_path() / "Capture" / "Level").string() + "/" +
                                 std::to_string(expected[i].Level) + ".jpg";
        EXPECT_EQ(shot.Path, path);
        EXPECT_TRUE(log.Contains("Capture " + path));
    }
    EXPECT_TRUE(std::filesystem::is_directory(contentDir.parent_path() / "Capture" / "Level"));
}

// The first level is captured as its file seeds it, not in the teaching layout its play starts with, under the
// header of level 1.
TEST_F(DebugLevelTest, TheFirstLevelIsLaidOutByItsSeedUnderItsHeader) {
    UseContentOverlay();
    Engine::Application::SetSystemLanguage("en");
    auto where = [] {
        std::map<std::string, Engine::Vector3> at;
        for (const auto& item : Engine::ComponentRegistry::FindFirst<Game::Shelf::Shelf>()->Inventories())
            at[item->Object().Name()] = item->Object().Position();
        return at;
    };
    OpenGame(1);
    ASSERT_TRUE(RunUntilState(State::Tutorial));
    const auto taught = where();

    auto tool = Run(1, 1);
    ASSERT_TRUE(tool);
    ASSERT_EQ(tool->Shots().size(), 1u);
    EXPECT_EQ(tool->Shots()[0].Seed, FileSeed(1));
    const auto captured = where();
    ASSERT_EQ(captured.size(), taught.size());
    EXPECT_NE(captured, taught);
    const auto level = Game::UIHeader::Instance()->Object().Find("SafeArea/Bar/LevelPill/LevelText");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetComponent<Engine::ScreenText>()->Text(), "Level 1");
}

}  // namespace
