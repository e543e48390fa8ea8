#include "_Game/Scripts/Loader/LevelLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Assets/AssetLoadError.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Async/Cancellation.h"
#include "Engine/Serialization/RecordFormatError.h"
#include "LoaderTestSupport.h"

namespace {

using Game::LevelLoader;

class LevelLoaderTest : public LoaderTests::ContentTest {};

TEST_F(LevelLoaderTest, LoadsTheFileOfTheNumberInPlainDecimalOnALaterFrame) {
    Write("Assets/_Game/Levels/Data/7.txt", R"({"Seed":70,"Alignment":"Basic3","InventoryIds":[4,2,9,2],)"
                                            R"("Goals":[{"Ids":[2,2]},{"Ids":[9]},{"Ids":[4]}]})");
    Write("Assets/_Game/Levels/Data/07.txt", R"({"Seed":0,"Alignment":"Wrong","InventoryIds":[],"Goals":[]})");

    auto task = LevelLoader::LoadLevelData(7, {});
    EXPECT_FALSE(task.IsDone());
    RunUntilDone(task);
    const Game::Data::Level& level = task.Result();
    EXPECT_EQ(level.Seed, 70);
    EXPECT_EQ(level.Alignment, "Basic3");
    EXPECT_EQ(level.InventoryIds.Ids, (std::vector<int32_t>{4, 2, 9, 2}));
    EXPECT_EQ(level.Goals.Ids, (std::vector<std::vector<int32_t>>{{2, 2}, {9}, {4}}));
}

TEST_F(LevelLoaderTest, SeveralTextsUnderOneKeyLeaveTheLastDelivered) {
    Write("Assets/Levels/a.txt", R"({"Seed":1,"Alignment":"A","InventoryIds":[],"Goals":[]})");
    Write("Assets/Levels/b.txt", R"({"Seed":2,"Alignment":"B","InventoryIds":[],"Goals":[]})");
    auto task = LevelLoader::LoadByPath("Assets/Levels", {});
    RunUntilDone(task);
    EXPECT_EQ(task.Result().Alignment, "B");
}

// A level that cannot be read fails the load with an error that says which file and, for broken text, which field.
TEST_F(LevelLoaderTest, UnreadableLevelsFailNamingTheFile) {
    Write("Assets/_Game/Levels/Data/3.txt", R"({"Seed":3,"Alignment":"A","InventoryIds":[1],"Goals":[{"Ids":"1"}]})");
    Write("Assets/_Game/Levels/Data/4.txt", R"({"Seed":4,"InventoryIds":[1],"Goals":[]})");
    Write("Assets/_Game/Levels/Data/5.txt", "Seed: 5");
    Write("Assets/_Game/Levels/Data/8.txt", R"({"Seed":8,"Alignment":"../Basic3","InventoryIds":[1],"Goals":[]})");
    struct Case {
        int Level;
        std::string Message;
    };
    const Case cases[] = {
        {3, "Assets/_Game/Levels/Data/3.txt: field Goals[0].Ids: expected an array, found a string"},
        {4, "Assets/_Game/Levels/Data/4.txt: field Alignment: missing"},
        {5, "Assets/_Game/Levels/Data/5.txt: not readable as JSON"},
        {6, "Could not load Assets/_Game/Levels/Data/6.txt"},
        {8, "Assets/_Game/Levels/Data/8.txt: field Alignment: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Level);
        auto task = LevelLoader::LoadLevelData(c.Level, {});
        RunUntilDone(task);
        try {
            (void)task.Result();
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
        }
    }
}

TEST_F(LevelLoaderTest, ACancelledLoadEndsCancelledAndLetsGoOfTheFile) {
    Write("Assets/_Game/Levels/Data/7.txt", R"({"Seed":7,"Alignment":"A","InventoryIds":[],"Goals":[]})");
    Engine::CancellationSource cancel;
    auto task = LevelLoader::LoadLevelData(7, cancel.Token());
    cancel.Cancel();
    RunUntilDone(task);
    EXPECT_EQ(task.Status(), Engine::TaskStatus::Cancelled);
    EXPECT_EQ(Engine::AssetStore::LoadingCount(), 0);
}

TEST(LevelLoaderParseTest, ParsedLevelKeepsTheFileOrder) {
    const Game::Data::Level level = LevelLoader::ParseLevelData(
        R"({"Seed":-5,"Alignment":"Wide","InventoryIds":[3,1,2],"Goals":[{"Ids":[1]},{"Ids":[3,2]},{"Ids":[2,1,3]}]})");
    EXPECT_EQ(level.Seed, -5);
    EXPECT_EQ(level.Alignment, "Wide");
    EXPECT_EQ(level.InventoryIds.Ids, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(level.Goals.Ids, (std::vector<std::vector<int32_t>>{{1}, {3, 2}, {2, 1, 3}}));
}

}  // namespace
