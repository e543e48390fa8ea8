// The capture tools' content checks: the name lists, the width list, the goal lists and their rows of pictures.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "_Game/Debug/Inventory/DebugInventory.h"
#include "_Game/Debug/Ko7/DebugKo7Tools.h"
#include "_Game/Support/GameTest.h"

namespace {

using Game::DebugInventory;
using Game::DebugKo7Goal;
using Game::DebugKo7GoalCell;
using Game::DebugKo7Tools;

class DebugKo7ToolsTest : public GameTest {
protected:
    template <class T>
    T Await(Engine::Task<T> task) {
        driver.RunUntil([&] { return task.IsDone(); }, 20);
        EXPECT_TRUE(task.IsDone());
        return task.Result();
    }
};

TEST(DebugKo7ToolsNames, SplitOnSingleSpacesKeepingEmptyNames) {
    EXPECT_EQ(DebugKo7Tools::SplitNames("Apple Milk"), (std::vector<std::string>{"Apple", "Milk"}));
    EXPECT_EQ(DebugKo7Tools::SplitNames("Apple  Milk"), (std::vector<std::string>{"Apple", "", "Milk"}));
    EXPECT_EQ(DebugKo7Tools::SplitNames(""), (std::vector<std::string>{""}));
}

TEST_F(DebugKo7ToolsTest, TheWidthListNamesEachKindWithItsWidthUnderTheLimit) {
    EXPECT_EQ(Await(DebugKo7Tools::ListInventory("Soda Bread", 1.2f, {})), "Soda 0.2\nBread 0.6");
    EXPECT_TRUE(log.Contains("Soda 0.2\nBread 0.6"));
    EXPECT_EQ(Await(DebugKo7Tools::ListInventory("Soda Bread", 0.4f, {})), "Soda 0.2");
}

TEST(DebugKo7GoalLists, TabsSeparateListsAndColonsIds) {
    EXPECT_EQ(DebugKo7Goal::ParseGoals("12:12:7\t3"), (std::vector<std::vector<int>>{{12, 12, 7}, {3}}));
    for (const char* broken : {"12::7", "", "1\t", "x", "1.5", "2 "}) {
        SCOPED_TRACE(broken);
        EXPECT_THROW(DebugKo7Goal::ParseGoals(broken), std::invalid_argument);
    }
}

// A list longer than the row stops at the row's end instead of reading past its slots.
TEST(DebugKo7GoalRow, FillsOnlyTheSlotsItHas) {
    struct Case {
        int Pictures, Shown;
        std::vector<bool> Filled;
    } cases[] = {{2, 2, {true, true, false}},
                 {3, 3, {true, true, true}},
                 {5, 3, {true, true, true}},
                 {0, 0, {false, false, false}}};
    for (const Case& c : cases) {
        DebugKo7GoalCell row(3);
        EXPECT_EQ(row.Setup(c.Pictures), c.Shown) << c.Pictures;
        EXPECT_EQ(row.Filled(), c.Filled) << c.Pictures;
    }
}

TEST_F(DebugKo7ToolsTest, GoalRowsAreOneRowOfSlotsPerList) {
    // Five goals in a row of three, and one alone.
    const Engine::Image image = Await(DebugInventory::GoalRowsAsync("1:2:3:4:5\t9", 3, 32, {}));
    EXPECT_EQ(image.Width(), 3 * 32);
    EXPECT_EQ(image.Height(), 2 * 32);
    const Engine::Rgba8 background = image.Pixel(0, 0);
    auto drawn = [&](int row, int slot) {
        for (int y = row * 32; y < row * 32 + 32; ++y)
            for (int x = slot * 32; x < slot * 32 + 32; ++x)
                if (!(image.Pixel(x, y) == background)) return true;
        return false;
    };
    EXPECT_TRUE(drawn(0, 2));
    EXPECT_TRUE(drawn(1, 0));
    EXPECT_FALSE(drawn(1, 1));
}

TEST_F(DebugKo7ToolsTest, TheGalleryWrapsItsKindsIntoRows) {
    const Engine::Image image = Await(DebugInventory::GalleryAsync("Apple Milk Soda", 40, 2, {}));
    EXPECT_EQ(image.Width(), 80);
    EXPECT_EQ(image.Height(), 80);
}

}  // namespace
