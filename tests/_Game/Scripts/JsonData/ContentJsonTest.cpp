/*
 * Reads JSON text into level and master records and checks both outcomes. A good level must come
 * back with its values and list order intact; broken text must throw RecordFormatError carrying
 * the source label and the path of the offending field. The texts are passed in directly, and the
 * failing ones stand in tables with the expected error beside them.
 */
#include "_Game/Scripts/JsonData/ContentJson.h"

#include <gtest/gtest.h>

#include <string>

#include "_Game/Scripts/JsonData/InventoryMaster.h"
#include "_Game/Scripts/JsonData/Level.h"

namespace {

using Engine::RecordFormatError;
using Game::JsonData::ContentJson;

// Only a label handed to Read for its errors. The expected messages below spell the same path out,
// so the two must change together.
const char* const kFile = "Assets/_Game/Levels/Data/7.txt";

TEST(ContentJsonTest, ReadsALevelFileWithItsOrderKept) {
    const auto level = ContentJson::Read<Game::JsonData::Level>(
        R"({"Seed":-12,"Alignment":"Basic3","InventoryIds":[3,1,2,1],)"
        R"("Goals":[{"Ids":[1,1]},{"Ids":[]},{"Ids":[3,2]}],"Comment":"extra keys are allowed"})",
        kFile);
    EXPECT_EQ(level.Seed, -12);
    EXPECT_EQ(level.Alignment, "Basic3");
    // Id 1 appears twice and the ids are unsorted, so a reader that sorted or dropped duplicates
    // would fail here.
    EXPECT_EQ(level.InventoryIds, (std::vector<int32_t>{3, 1, 2, 1}));
    ASSERT_EQ(level.Goals.size(), 3u);
    EXPECT_EQ(level.Goals[0].Ids, (std::vector<int32_t>{1, 1}));
    // An empty Ids list is valid and keeps its place, so the third goal stays at index 2.
    EXPECT_TRUE(level.Goals[1].Ids.empty());
    EXPECT_EQ(level.Goals[2].Ids, (std::vector<int32_t>{3, 2}));
}

// Every broken level names the file and the field (or the byte, for text that is not JSON).
TEST(ContentJsonTest, BrokenLevelFilesNameTheFileAndTheField) {
    struct Case {
        const char* Text;
        const char* Field;
        const char* Message;
    };
    // Field is empty when the fault concerns the whole text; otherwise it is a path with
    // zero-based indexes, so a second goal without Ids gives Goals[1].Ids. The out-of-range Seed,
    // 2147483648, is one above the largest signed 32-bit value, 2147483647.
    const Case cases[] = {
        {"", "", "Assets/_Game/Levels/Data/7.txt: not readable as JSON at byte 1"},
        {R"({"Seed":1,)", "", "Assets/_Game/Levels/Data/7.txt: not readable as JSON"},
        {"[1,2]", "", "Assets/_Game/Levels/Data/7.txt: expected an object, found an array"},
        {R"({"Alignment":"A","InventoryIds":[1],"Goals":[]})", "Seed",
         "Assets/_Game/Levels/Data/7.txt: field Seed: missing"},
        {R"({"Seed":null,"Alignment":"A","InventoryIds":[1],"Goals":[]})", "Seed",
         "Assets/_Game/Levels/Data/7.txt: field Seed: expected a value, found null"},
        {R"({"Seed":1,"Alignment":"A","InventoryIds":[1],"Goals":[{"Ids":[1]},{}]})", "Goals[1].Ids",
         "Assets/_Game/Levels/Data/7.txt: field Goals[1].Ids: missing"},
        {R"({"Seed":1,"Alignment":"A","InventoryIds":[1,null],"Goals":[]})", "InventoryIds[1]",
         "Assets/_Game/Levels/Data/7.txt: field InventoryIds[1]: expected a value, found null"},
        {R"({"Seed":1,"Alignment":"A","InventoryIds":[1],"Goals":[null]})", "Goals[0]",
         "Assets/_Game/Levels/Data/7.txt: field Goals[0]: expected a value, found null"},
        {R"({"Seed":1,"Alignment":7,"InventoryIds":[1],"Goals":[]})", "Alignment",
         "Assets/_Game/Levels/Data/7.txt: field Alignment: expected a string, found an integer"},
        {R"({"Seed":1,"Alignment":"A","InventoryIds":[1,"2"],"Goals":[]})", "InventoryIds[1]",
         "Assets/_Game/Levels/Data/7.txt: field InventoryIds[1]: expected an integer, found a string"},
        {R"({"Seed":1.5,"Alignment":"A","InventoryIds":[],"Goals":[]})", "Seed",
         "Assets/_Game/Levels/Data/7.txt: field Seed: expected an integer, found a number with a fraction"},
        {R"({"Seed":2147483648,"Alignment":"A","InventoryIds":[],"Goals":[]})", "Seed",
         "Assets/_Game/Levels/Data/7.txt: field Seed: the value 2147483648 is out of range of a 32-bit integer"},
        {R"({"Seed":1,"Alignment":"A","InventoryIds":[],"Goals":{"Ids":[1]}})", "Goals",
         "Assets/_Game/Levels/Data/7.txt: field Goals: expected an array, found an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            (void)ContentJson::Read<Game::JsonData::Level>(c.Text, kFile);
            // ADD_FAILURE records the failure without throwing, so the handler below does not see
            // it and the loop goes on.
            ADD_FAILURE() << "read without error";
        } catch (const RecordFormatError& e) {
            EXPECT_EQ(e.Source(), kFile);
            EXPECT_EQ(e.Field(), c.Field);
            // rfind with position 0 matches only at the start, so this is a prefix test; the row
            // with the cut-off object can leave the byte position open.
            EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
        }
    }
}

TEST(ContentJsonTest, BrokenMasterRowsNameTheRow) {
    struct Case {
        const char* Text;
        const char* Field;
    };
    // In the second text the first row is complete and the second lacks Id, hence
    // Inventories[1].Id. An Id written as a string is refused, not converted.
    const Case cases[] = {
        {R"({})", "Inventories"},
        {R"({"Inventories":[{"Id":1,"Type":"Apple"},{"Type":"Milk"}]})", "Inventories[1].Id"},
        {R"({"Inventories":[{"Id":1,"Type":"Apple"},{"Id":2}]})", "Inventories[1].Type"},
        {R"({"Inventories":[{"Id":"1","Type":"Apple"}]})", "Inventories[0].Id"},
        {R"({"Inventories":[{"Id":1,"Type":["Apple"]}]})", "Inventories[0].Type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            (void)ContentJson::Read<Game::JsonData::InventoryMaster>(c.Text, "inventories.txt");
            ADD_FAILURE() << "read without error";
        } catch (const RecordFormatError& e) {
            EXPECT_EQ(e.Source(), "inventories.txt");
            EXPECT_EQ(e.Field(), c.Field);
        }
    }
}

}  // namespace
