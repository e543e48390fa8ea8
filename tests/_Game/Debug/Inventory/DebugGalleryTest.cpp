// The content tools' scene "DebugGallery": every kind's thumbnail in a cell with its name, laid out in rows, the
// goal lists of a level in rows of three pictures as a box holds them, and the kinds' widths in the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/ComponentRegistry.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/LayoutRect.h"
#include "_Game/Debug/Inventory/DebugInventory.h"
#include "_Game/Debug/Ko7/DebugKo7Goal.h"
#include "_Game/Debug/Ko7/DebugKo7Tools.h"
#include "_Game/Support/GameTest.h"

namespace {

using Game::DebugInventory;
using Game::DebugInventoryCell;
using Game::DebugKo7Goal;
using Game::DebugKo7GoalCell;

class DebugGalleryTest : public GameTest {
protected:
    void Open() {
        Engine::SceneManager::LoadNow(std::string(DebugInventory::SceneName));
        gallery = Engine::ComponentRegistry::FindFirst<DebugInventory>();
        goals = Engine::ComponentRegistry::FindFirst<DebugKo7Goal>();
        ASSERT_TRUE(gallery && goals);
        ASSERT_TRUE(driver.RunUntil([&] { return gallery->IsFinished() && goals->IsFinished(); }, 30));
    }
    // The kind a gallery cell is named after.
    Engine::Ref<DebugInventoryCell> CellOf(const std::string& name) const {
        for (const auto& cell : gallery->Cells())
            if (cell->Text()->Text() == name) return cell;
        return {};
    }
    Engine::Ref<DebugInventory> gallery;
    Engine::Ref<DebugKo7Goal> goals;
};

TEST_F(DebugGalleryTest, EveryKindGetsACellWithItsThumbnailAndNameInRows) {
    Open();
    const std::vector<std::string> names = Game::DebugKo7Tools::SplitNames(
        "Apple Milk Bread Cheese Juice Cereal Soap Tea Soda Water Jam Mug Cake Watermelon Eggs Pumpkin Pepper "
        "Lollipop Honey Chocolate Pineapple Grapes Fish Sausage");
    ASSERT_EQ(gallery->Cells().size(), names.size());
    const auto first = gallery->Cells()[0]->GetComponent<Engine::LayoutRect>();
    const Engine::Vector2 origin = first->AnchoredPosition(), size = first->SizeDelta();
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const auto& cell = gallery->Cells()[i];
        EXPECT_TRUE(cell->Object().ActiveInHierarchy());
        EXPECT_EQ(cell->Text()->Text(), names[i]);
        const Engine::Sprite& sprite = cell->Image()->GetSprite();
        ASSERT_FALSE(sprite.IsEmpty());
        EXPECT_EQ(sprite.Pivot, (Engine::Vector2{0, 0}));
        EXPECT_EQ(sprite.Area.width, static_cast<float>(sprite.Image->Width()));
        // Six to a row, left to right, then down; one cell and the gap apart.
        const Engine::Vector2 at = cell->GetComponent<Engine::LayoutRect>()->AnchoredPosition() - origin;
        EXPECT_NEAR(at.x, static_cast<float>(i % 6) * (size.x + 8), 0.01f);
        EXPECT_NEAR(at.y, -static_cast<float>(i / 6) * (size.y + 8), 0.01f);
    }
    // Two kinds never share a picture; the template itself stays hidden.
    EXPECT_NE(CellOf("Apple")->Image()->GetSprite().Image, CellOf("Milk")->Image()->GetSprite().Image);
    EXPECT_FALSE(gallery->Cells()[0]->Object().Parent()->Child(0)->ActiveSelf());
    EXPECT_TRUE(log.Contains("Soda 0.2"));
    EXPECT_TRUE(log.Contains("Bread 0.6"));
}

TEST_F(DebugGalleryTest, EachGoalListIsARowOfTheKindsItsIdsName) {
    Open();
    // Level 12's first six boxes.
    const std::vector<std::vector<std::string>> expected = {{"Soda", "Water", "Pepper"}, {"Water", "Soda", "Pepper"},
                                                            {"Soda", "Soda", "Bread"},   {"Soda", "Pepper", "Pepper"},
                                                            {"Soda", "Water", "Honey"},  {"Soap", "Soap", "Water"}};
    ASSERT_EQ(goals->Cells().size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) {
        const auto& images = goals->Cells()[r]->Images();
        ASSERT_EQ(images.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE("row " + std::to_string(r) + ", goal " + std::to_string(i));
            EXPECT_TRUE(images[i]->Object().ActiveInHierarchy());
            // The same shared picture as the gallery's cell of that kind.
            EXPECT_EQ(images[i]->GetSprite().Image, CellOf(expected[r][i])->Image()->GetSprite().Image);
        }
    }
    // Two to a row of boxes.
    const auto rowRect = [&](size_t r) { return goals->Cells()[r]->GetComponent<Engine::LayoutRect>(); };
    EXPECT_FLOAT_EQ(rowRect(1)->AnchoredPosition().y, rowRect(0)->AnchoredPosition().y);
    EXPECT_GT(rowRect(1)->AnchoredPosition().x, rowRect(0)->AnchoredPosition().x);
    EXPECT_FLOAT_EQ(rowRect(2)->AnchoredPosition().x, rowRect(0)->AnchoredPosition().x);
    EXPECT_LT(rowRect(2)->AnchoredPosition().y, rowRect(0)->AnchoredPosition().y);
}

}  // namespace
