// The level checker's rules against small broken levels, the seeds it lays a file out with, and every level
// file of the game through the same checks the content tool runs.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_Game/Debug/Level/BoardPlaySeam.h"
#include "_Game/Debug/Level/CarefulPlayer.h"
#include "_Game/Debug/Level/LevelChecker.h"
#include "_Game/Scripts/Data/Global.h"
#include "_Game/Scripts/Loader/LevelLoader.h"
#include "_Game/Support/GameTest.h"

using LevelCheck::LayoutSeeds;
using LevelCheck::LevelChecker;

namespace {

class LevelCheckerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string problem;
        ASSERT_TRUE(checker.LoadMaster(problem)) << problem;
    }

    static Game::Data::Level Parse(const std::string& text) { return Game::LevelLoader::ParseLevelData(text); }

    // What the checker reports of a level file's text: what its reading refuses, else the content rules.
    static std::vector<std::string> ProblemsOf(const std::string& text) {
        try {
            return LevelChecker::ContentProblems(Parse(text));
        } catch (const std::exception& e) {
            return {e.what()};
        }
    }

    // Whether one of the problems holds `text`.
    static bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    }

    LevelChecker checker{driver};
};

}  // namespace

// Ids of the item master: 1 Apple, 5 Juice, 9 Soda (narrow), 3 Bread (0.6 wide).
TEST_F(LevelCheckerTest, BrokenLevelsAreToldWhatIsWrong) {
    struct Case {
        const char* level;
        std::vector<std::string> problems;
    } cases[] = {
        {R"({"Seed": 1, "Alignment": "Basic3", "InventoryIds": [1, 5, 9], "Goals": [{"Ids": [1, 5, 9]}]})", {}},
        {R"({"Seed": 1, "Alignment": "Basic3", "InventoryIds": [1, 1, 1, 1], "Goals": [{"Ids": [1, 1, 1, 1]}]})",
         {"a box takes at most 3 goals"}},
        {R"({"Seed": 1, "Alignment": "Basic3", "InventoryIds": [1, 5], "Goals": [{"Ids": [1, 9]}]})",
         {"box 1 wants Soda, which is not on the shelf", "the shelf holds 0 Soda and the boxes want 1",
          "the shelf holds 1 Juice and the boxes want 0"}},
        {R"({"Seed": 1, "Alignment": "Basic3", "InventoryIds": [1, 1, 5], "Goals": [{"Ids": [1, 5]}]})",
         {"the shelf holds 2 Apple and the boxes want 1"}},
        {R"({"Seed": 1, "Alignment": "Basic3", "InventoryIds": [1, 999], "Goals": [{"Ids": [1, 999]}]})",
         {"item id 999 is not in the item master"}},
        {R"({"Seed": 1, "Alignment": "Nowhere", "InventoryIds": [1], "Goals": [{"Ids": [1]}]})",
         {"the alignment \"Nowhere\" is unknown"}},
        {R"({"Seed": 1, "Alignment": "Basic3", "InventoryIds": [1], "Goals": [{"Ids": [1]}, {"Ids": []}]})",
         {"box 2 wants nothing"}},
        {R"({"Seed": 1, "Alignment": "Basic3", "InventoryIds": [], "Goals": []})",
         {"a level needs at least one item on the shelf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::vector<std::string> problems = ProblemsOf(c.level);
        for (const std::string& expected : c.problems) EXPECT_TRUE(Mentions(problems, expected)) << expected;
        if (c.problems.empty()) {
            EXPECT_EQ(problems, std::vector<std::string>{});
        }
    }
}

// A shelf too small for its items, or with places too narrow for them, is caught on the seed that shows it.
TEST_F(LevelCheckerTest, ShelvesThatCannotHoldTheirItemsAreCaught) {
    int rows = 0;
    // Forty apples on two bays of three places a row: seven rows deep, more than the board camera shows.
    const auto deep = checker.LayoutProblems(
        Parse(R"({"Seed": 3, "Alignment": "Twin2", "InventoryIds": [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                  1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1],
                  "Goals": [{"Ids": [1]}]})"),
        {3}, rows);
    EXPECT_TRUE(Mentions(deep, "seed 3: ")) << testing::PrintToString(deep);
    EXPECT_TRUE(Mentions(deep, "behind the last row the board shows"));
    EXPECT_GT(rows, LevelChecker::MaxRow + 1);

    // A loaf of bread is wider than any place of the narrow bays.
    const auto wide = checker.LayoutProblems(Parse(R"({"Seed": 7, "Alignment": "Basic4", "InventoryIds": [3, 1],
                                         "Goals": [{"Ids": [3, 1]}]})"),
                                             {7, 8}, rows);
    EXPECT_TRUE(Mentions(wide, "seed 7: Cannot find layout. 1_Bread")) << testing::PrintToString(wide);
    EXPECT_TRUE(Mentions(wide, "seed 8: Cannot layout inventory. 1_Bread"));
}

TEST(LayoutSeeds, RetriesAndTheLaterLevelsThatPlayAFile) {
    const std::vector<int32_t> five = LayoutSeeds::For(5, 5);
    ASSERT_EQ(five.size(), 21u);
    EXPECT_EQ(five.front(), 5);
    EXPECT_EQ(five.back(), 25);

    // File 33 is played by levels 41, 49, ..., 193, each shuffled by its own number.
    const std::vector<int32_t> tail = LayoutSeeds::For(33, 1000);
    ASSERT_EQ(tail.size(), 21u + 20u);
    EXPECT_EQ(tail[20], 1020);
    EXPECT_EQ(tail[21], 41);
    EXPECT_EQ(tail[22], 49);
    EXPECT_EQ(tail.back(), 193);
    // File 40 by 48 to 200.
    const std::vector<int32_t> last = LayoutSeeds::For(40, 40);
    EXPECT_EQ(last[21], 48);
    EXPECT_EQ(last.back(), 200);
}

class ShippedLevelTest : public LevelCheckerTest, public ::testing::WithParamInterface<int> {};

// Every level file keeps the content rules and lays out cleanly with every seed the game can give it.
TEST_P(ShippedLevelTest, KeepsTheRulesAndLaysOutWithEverySeed) {
    const LevelCheck::FileReport report = checker.CheckFile(GetParam());
    ASSERT_TRUE(report.Level);
    EXPECT_EQ(report.Problems, std::vector<std::string>{});
    EXPECT_EQ(report.Layouts, static_cast<int>(LayoutSeeds::For(GetParam(), report.Level->Seed).size()));
    EXPECT_LE(report.Rows, LevelChecker::MaxRow + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, ShippedLevelTest, ::testing::Range(1, Game::Global::Level::Max + 1),
                         [](const auto& info) { return "File" + std::to_string(info.param); });

// The careful player through the scene "Game": real taps, one per item (the tutorial's among them), and the level
// won with nothing parked.
TEST_F(LevelCheckerTest, TheCarefulPlayerWinsTheFirstLevelTapByTap) {
    LevelCheck::BoardPlaySeam seam;
    ASSERT_TRUE(seam.Open(1, 0));
    LevelCheck::CarefulPlayer player(seam, driver);
    const LevelCheck::PlayReport report = player.Play(60 * 60);
    seam.Close();
    EXPECT_TRUE(report.bWon) << report.Why;
    EXPECT_EQ(report.Taps, 9);
    EXPECT_FALSE(report.bExpanded);
    EXPECT_GT(report.Frames, 0);
}
