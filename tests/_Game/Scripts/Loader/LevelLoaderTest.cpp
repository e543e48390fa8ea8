/*
 * Checks how level files are found, parsed and validated. Tests write JSON texts into the content
 * folder, start a load by number or by key, run frames until the task is done, and compare either
 * the parsed level or the error text. Result returns the level or rethrows the load's error, so
 * failing cases read it inside a try block. The last test calls the parser directly and needs
 * neither files nor frames.
 */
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

// Adds nothing to the base; it gives these tests their own suite name on top of the private
// content folder.
class LevelLoaderTest : public LoaderTests::ContentTest {};

TEST_F(LevelLoaderTest, LoadsTheFileOfTheNumberInPlainDecimalOnALaterFrame) {
    Write("Assets/_Game/Levels/Data/7.txt", R"({"Seed":70,"Alignment":"Basic3","InventoryIds":[4,2,9,2],)"
                                            R"("Goals":[{"Ids":[2,2]},{"Ids":[9]},{"Ids":[4]}]})");
    // A decoy: if the number were padded to two digits, this file would be read and the level
    // would come back with seed 0 and alignment Wrong.
    Write("Assets/_Game/Levels/Data/07.txt", R"({"Seed":0,"Alignment":"Wrong","InventoryIds":[],"Goals":[]})");

    auto task = LevelLoader::LoadLevelData(7, {});
    // No frame has run since the call, so even a file that is present must not be delivered yet.
    EXPECT_FALSE(task.IsDone());
    RunUntilDone(task);
    const Game::Data::Level& level = task.Result();
    EXPECT_EQ(level.Seed, 70);
    EXPECT_EQ(level.Alignment, "Basic3");
    // Order and duplicates both matter: id 2 stands on the shelf twice and must come back twice,
    // in its places.
    EXPECT_EQ(level.InventoryIds.Ids, (std::vector<int32_t>{4, 2, 9, 2}));
    EXPECT_EQ(level.Goals.Ids, (std::vector<std::vector<int32_t>>{{2, 2}, {9}, {4}}));
}

TEST_F(LevelLoaderTest, SeveralTextsUnderOneKeyLeaveTheLastDelivered) {
    Write("Assets/Levels/a.txt", R"({"Seed":1,"Alignment":"A","InventoryIds":[1],"Goals":[{"Ids":[1]}]})");
    Write("Assets/Levels/b.txt", R"({"Seed":2,"Alignment":"B","InventoryIds":[1],"Goals":[{"Ids":[1]}]})");
    // The key names the folder, not a file, so both texts belong to it. The level from b.txt, the
    // later name, is the one that remains.
    auto task = LevelLoader::LoadByPath("Assets/Levels", {});
    RunUntilDone(task);
    EXPECT_EQ(task.Result().Alignment, "B");
}

// A level that cannot be read fails the load with an error that says which file and, for broken text, which field.
TEST_F(LevelLoaderTest, UnreadableLevelsFailNamingTheFile) {
    // The four broken files differ in kind: a string where an array belongs, a missing field, text
    // that is not JSON, and an alignment name that contains a path.
    Write("Assets/_Game/Levels/Data/3.txt", R"({"Seed":3,"Alignment":"A","InventoryIds":[1],"Goals":[{"Ids":"1"}]})");
    Write("Assets/_Game/Levels/Data/4.txt", R"({"Seed":4,"InventoryIds":[1],"Goals":[]})");
    Write("Assets/_Game/Levels/Data/5.txt", "Seed: 5");
    Write("Assets/_Game/Levels/Data/8.txt", R"({"Seed":8,"Alignment":"../Basic3","InventoryIds":[1],"Goals":[]})");
    struct Case {
        int Level;
        std::string Message;
    };
    // Number 6 has no file on purpose, which covers the load error. The message for 8 stops after
    // the field name, so the wording of the reason is left open.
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
            // Reached only when Result did not throw. The failure is recorded without ending the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: the message may go on with more detail after the expected part.
            EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
        }
    }
}

// Files that read as JSON but describe a level the board cannot play, or hold a number no double can, fail the
// load naming the file and the field, before the shelf or the boxes trip over them.
TEST_F(LevelLoaderTest, UnplayableLevelsFailNamingTheFileAndTheField) {
    // Starts with one item and appends MaxInventories more, which gives one over the limit: 1 +
    // 500 = 501, the count in the expected message.
    std::string manyItems = "[1";
    for (size_t i = 1; i <= LevelLoader::MaxInventories; ++i) manyItems += ",1";
    manyItems += "]";
    // Built the same way for boxes: 1 + 100 = 101, again the smallest count that must be refused.
    std::string manyBoxes = "[{\"Ids\":[1]}";
    for (size_t i = 1; i <= LevelLoader::MaxBoxes; ++i) manyBoxes += ",{\"Ids\":[1]}";
    manyBoxes += "]";
    struct Case {
        int Level;
        std::string Text;
        std::string Message;
    };
    // Messages are compared whole here, so limits and counts are part of the contract. Indexes
    // count from zero: Goals[1] is the second box, whose four ids exceed the three a box takes.
    // 1e400 and -1e999 are valid JSON numbers, but a double ends near 1.8e308.
    const Case cases[] = {
        {2, R"({"Seed":1e400,"Alignment":"A","InventoryIds":[1],"Goals":[{"Ids":[1]}]})",
         "Assets/_Game/Levels/Data/2.txt: field Seed: the number is beyond the range of a double"},
        {3, R"({"Seed":3,"Alignment":"A","InventoryIds":[1,2],"Goals":[{"Ids":[1]},{"Ids":[1,2,2,1]}]})",
         "Assets/_Game/Levels/Data/3.txt: field Goals[1].Ids: a box takes at most 3 goals, this one 4"},
        {4, R"({"Seed":4,"Alignment":"A","InventoryIds":[1],"Goals":[]})",
         "Assets/_Game/Levels/Data/4.txt: field Goals: a level needs at least one box"},
        {5, R"({"Seed":5,"Alignment":"A","InventoryIds":[],"Goals":[{"Ids":[1]}]})",
         "Assets/_Game/Levels/Data/5.txt: field InventoryIds: a level needs at least one item on the shelf"},
        {1, R"({"Seed":1,"Alignment":"A","InventoryIds":[1,1,1,1],"Goals":[{"Ids":[1]}]})",
         "Assets/_Game/Levels/Data/1.txt: field InventoryIds: the tutorial level needs at least 9 items, this one has "
         "4"},
        {6, R"({"Seed":6,"Alignment":"A","InventoryIds":)" + manyItems + R"(,"Goals":[{"Ids":[1]}]})",
         "Assets/_Game/Levels/Data/6.txt: field InventoryIds: a level holds at most 500 items, this one 501"},
        {7, R"({"Seed":7,"Alignment":"A","InventoryIds":[1],"Goals":)" + manyBoxes + "}",
         "Assets/_Game/Levels/Data/7.txt: field Goals: a level holds at most 100 boxes, this one 101"},
        {8, R"({"Seed":8,"Alignment":"A","InventoryIds":[1],"Goals":[{"Ids":[-1e999]}]})",
         "Assets/_Game/Levels/Data/8.txt: field Goals[0].Ids[0]: the number is beyond the range of a double"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Level);
        Write("Assets/_Game/Levels/Data/" + std::to_string(c.Level) + ".txt", c.Text);
        auto task = LevelLoader::LoadLevelData(c.Level, {});
        RunUntilDone(task);
        try {
            (void)task.Result();
            ADD_FAILURE() << "loaded";
        } catch (const Engine::RecordFormatError& e) {
            // Only RecordFormatError is caught, so a load that fails with another type of error
            // escapes the loop and fails the test.
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
    // Only the tutorial's file needs nine items; another level of four loads.
    Write("Assets/_Game/Levels/Data/9.txt",
          R"({"Seed":9,"Alignment":"A","InventoryIds":[1,1,1,1],"Goals":[{"Ids":[1]}]})");
    auto task = LevelLoader::LoadLevelData(9, {});
    RunUntilDone(task);
    EXPECT_EQ(task.Result().InventoryIds.Ids.size(), 4u);
}

TEST_F(LevelLoaderTest, ACancelledLoadEndsCancelledAndLetsGoOfTheFile) {
    Write("Assets/_Game/Levels/Data/7.txt", R"({"Seed":7,"Alignment":"A","InventoryIds":[1],"Goals":[{"Ids":[1]}]})");
    Engine::CancellationSource cancel;
    auto task = LevelLoader::LoadLevelData(7, cancel.Token());
    // Cancelled before a frame has run, while the load is still pending; the frames after it let
    // the task reach its final state.
    cancel.Cancel();
    RunUntilDone(task);
    EXPECT_EQ(task.Status(), Engine::TaskStatus::Cancelled);
    // Asked of the store rather than the task, because a task could report Cancelled while its
    // file still counted as loading.
    EXPECT_EQ(Engine::AssetStore::LoadingCount(), 0);
}

// A plain TEST without the fixture, since the parser takes the text itself. The seed is negative
// to show that the sign survives, and the ids are unsorted so that a reordering would be noticed.
TEST(LevelLoaderParseTest, ParsedLevelKeepsTheFileOrder) {
    const Game::Data::Level level = LevelLoader::ParseLevelData(
        R"({"Seed":-5,"Alignment":"Wide","InventoryIds":[3,1,2],"Goals":[{"Ids":[1]},{"Ids":[3,2]},{"Ids":[2,1,3]}]})");
    EXPECT_EQ(level.Seed, -5);
    EXPECT_EQ(level.Alignment, "Wide");
    EXPECT_EQ(level.InventoryIds.Ids, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(level.Goals.Ids, (std::vector<std::vector<int32_t>>{{1}, {3, 2}, {2, 1, 3}}));
}

}  // namespace
