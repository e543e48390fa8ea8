// The capture tools' content checks: the name lists, the width list, the goal lists and their rows of pictures
// (a row of the goal tool's scene, and the command line's picture of the same rows).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/SceneObject.h"
#include "Engine/UI/ScreenImage.h"
#include "_Game/Debug/Inventory/DebugInventory.h"
#include "_Game/Debug/Ko7/DebugKo7Goal.h"
#include "_Game/Debug/Ko7/DebugKo7GoalCell.h"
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

// Image i shows picture i and is switched on; images past a shorter list stay as the template has them; a list
// longer than the row fills the row and then stops, the run ending there, instead of reading past its images.
TEST_F(DebugKo7ToolsTest, AGoalRowFillsItsImagesInOrderAndStopsAtItsEnd) {
    auto texture = [](int size) { return std::make_shared<Engine::Texture>(Engine::Image(size, size)); };
    struct Case {
        int Pictures;
        std::vector<bool> Shown;
        bool bThrows;
    } cases[] = {{2, {true, true, false}, false},
                 {3, {true, true, true}, false},
                 {5, {true, true, true}, true},
                 {0, {false, false, false}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Pictures) + " pictures");
        auto row = Engine::SceneObject::Create("Row")->AddComponent<DebugKo7GoalCell>();
        std::vector<Engine::Ref<Engine::ScreenImage>> images;
        for (int i = 0; i < 3; ++i) {
            auto slot = Engine::SceneObject::Create("Slot" + std::to_string(i), row->Object().Self());
            slot->SetActive(false);
            images.push_back(slot->AddComponent<Engine::ScreenImage>());
        }
        row->SetImages(images);
        std::vector<std::shared_ptr<Engine::Texture>> pictures;
        for (int i = 0; i < c.Pictures; ++i) pictures.push_back(texture(8 + i));
        if (c.bThrows)
            EXPECT_THROW(row->Setup(pictures), std::out_of_range);
        else
            row->Setup(pictures);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(images[i]->Object().ActiveSelf(), c.Shown[i]) << "image " << i;
            const Engine::Sprite& sprite = images[i]->GetSprite();
            EXPECT_EQ(!sprite.IsEmpty(), c.Shown[i]) << "image " << i;
            if (c.Shown[i]) {
                EXPECT_EQ(sprite.Image, pictures[i]);
                EXPECT_EQ(sprite.Area, (Engine::Rect{0, 0, 8.0f + i, 8.0f + i}));
                EXPECT_EQ(sprite.Pivot, (Engine::Vector2{0, 0}));
            }
        }
        row->Object().DestroyImmediate();
    }
}

TEST_F(DebugKo7ToolsTest, GoalRowsAreOneRowOfSlotsPerList) {
    // A full box, and one goal alone.
    const Engine::Image image = Await(DebugInventory::GoalRowsAsync("1:2:3\t9", 3, 32, {}));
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

    // Five goals do not fit a row of three: the picture is refused, not cut short.
    auto tooLong = DebugInventory::GoalRowsAsync("1:2:3:4:5\t9", 3, 32, {});
    driver.RunUntil([&] { return tooLong.IsDone(); }, 20);
    ASSERT_TRUE(tooLong.IsDone());
    EXPECT_THROW(tooLong.Result(), std::out_of_range);
}

TEST_F(DebugKo7ToolsTest, TheGalleryWrapsItsKindsIntoRows) {
    const Engine::Image image = Await(DebugInventory::GalleryAsync("Apple Milk Soda", 40, 2, {}));
    EXPECT_EQ(image.Width(), 80);
    EXPECT_EQ(image.Height(), 80);
}

}  // namespace
