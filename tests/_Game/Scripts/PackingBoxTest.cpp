// The packing box: goal bookings and count-downs in goal order, the right-first variants that let a wrong item
// in, completion, and what its goal panels show.

#include "_Game/Scripts/PackingBox.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "_Game/PackingBoxGoalPanel.h"

using namespace Engine;
using BoardTest::Apple;
using BoardTest::Bread;
using BoardTest::Milk;
using Game::InventoryWidth;
using Game::PackingBox;
using Game::PackingBoxGoalPanel;

namespace {

// Shorthands over the shared board fixture, which supplies the items, the box template and the
// thumbnail loader.
class PackingBoxTest : public BoardTest::BoardContentTest {
protected:
    Ref<Game::Inventory> Of(const std::string& type) { return Item(type, InventoryWidth::W20, {0, 0, 0}); }

    // The point a successful booking of that panel's goal must return. Panels and goals share
    // their index.
    static Vector3 PickOf(const Ref<PackingBox>& box, int panel) {
        return box->GoalPanels()[static_cast<size_t>(panel)]->GetPickPosition();
    }
    // The triggers in the order they were set. Comparing the whole list also shows that no other
    // trigger was set.
    static std::vector<std::string> Triggers(const Ref<PackingBoxGoalPanel>& panel) {
        return panel->Animator()->TriggersSet();
    }
};

// Two equal goals stay two entries with a panel each; they are not merged into one with a count of
// 2. With goals Apple, Apple, Milk the first apple books panel 0, the second panel 1, and the
// third is refused.
TEST_F(PackingBoxTest, GoalsAreBookedAndFilledInGoalOrder) {
    auto box = Box({Apple, Apple, Milk});
    const auto& panels = box->GoalPanels();
    for (const auto& panel : panels) {
        EXPECT_TRUE(panel->Object().ActiveSelf());
        EXPECT_EQ(panel->NumText()->Text(), "1");
        EXPECT_FALSE(panel->CheckMark()->ActiveSelf());
        // The whole thumbnail, pivot at its corner.
        const Sprite& sprite = panel->Image()->GetSprite();
        ASSERT_TRUE(sprite.Image);
        EXPECT_EQ(sprite.Area, (Rect{0, 0, 8, 4}));
        EXPECT_EQ(sprite.Pivot, Vector2(0, 0));
    }
    // Compares pointers, so the panel must show the loader's own texture and not a copy of it.
    EXPECT_EQ(panels[0]->Image()->GetSprite().Image, thumbnailLoader.GetTexture(Game::InventoryType("Apple")));
    EXPECT_EQ(panels[2]->Image()->GetSprite().Image, thumbnailLoader.GetTexture(Game::InventoryType("Milk")));

    auto a1 = Of("Apple"), a2 = Of("Apple"), a3 = Of("Apple"), m = Of("Milk");
    auto r1 = box->Reserve(*a1);
    auto r2 = box->Reserve(*a2);
    auto r3 = box->Reserve(*a3);
    EXPECT_TRUE(r1.Ok);
    EXPECT_EQ(r1.Position, PickOf(box, 0));
    EXPECT_TRUE(r2.Ok);
    EXPECT_EQ(r2.Position, PickOf(box, 1));
    // The Milk goal is still free, but Reserve books only a goal of the item's own kind. A refusal
    // carries a zero position, so Ok has to be read before Position.
    EXPECT_FALSE(r3.Ok);
    EXPECT_EQ(r3.Position, Vector3(0, 0, 0));
    EXPECT_EQ(box->PackingInventories()[0].ReservedNum, 1);
    EXPECT_EQ(box->PackingInventories()[1].ReservedNum, 1);

    // Packing settles the booking: for both apples Num and ReservedNum go from 1 to 0, and the
    // panel swaps its number for the check mark.
    box->Pack(*a1);
    box->Pack(*a2);
    for (int i : {0, 1}) {
        EXPECT_EQ(panels[static_cast<size_t>(i)]->NumText()->Text(), "") << i;
        EXPECT_TRUE(panels[static_cast<size_t>(i)]->CheckMark()->ActiveSelf()) << i;
        EXPECT_EQ(Triggers(panels[static_cast<size_t>(i)]), std::vector<std::string>{"Close"}) << i;
        EXPECT_EQ(box->PackingInventories()[static_cast<size_t>(i)].Num, 0);
        EXPECT_EQ(box->PackingInventories()[static_cast<size_t>(i)].ReservedNum, 0);
    }
    EXPECT_FALSE(box->IsCompleted());
    // An item no goal wants anymore changes nothing.
    box->Pack(*a3);
    EXPECT_FALSE(box->IsCompleted());

    EXPECT_TRUE(box->Reserve(*m).Ok);
    box->Pack(*m);
    // Only now is the last of the three goals filled; the surplus apple packed above did not count
    // towards completion.
    EXPECT_TRUE(box->IsCompleted());
    EXPECT_FALSE(box->Reserve(*m).Ok);
}

TEST_F(PackingBoxTest, PanelsBeyondTheGoalsAreHiddenAndABoxWithoutGoalsIsCompleteAtOnce) {
    struct Case {
        std::vector<int32_t> goals;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {{}, {false, false, false}},
        {{Bread}, {true, false, false}},
        {{Bread, Milk}, {true, true, false}},
    };
    // The same cases tie completion to the goal list: a box is complete from the start exactly
    // when its list is empty.
    for (const Case& c : cases) {
        auto box = Box(c.goals);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(box->GoalPanels()[i]->Object().ActiveSelf(), c.shown[i]) << i;
        EXPECT_EQ(box->IsCompleted(), c.goals.empty());
    }
    auto empty = Box({});
    EXPECT_FALSE(empty->Reserve(*Of("Apple")).Ok);
}

TEST_F(PackingBoxTest, MoreThanThreeGoalsAreRefusedAndLeaveTheBoxUntouched) {
    // Instantiated by hand instead of through Box, so that the call to Setup sits inside the try
    // block.
    auto box = boxTemplate->Instantiate()->GetComponent<PackingBox>();
    try {
        box->Setup({Apple, Apple, Milk, Bread}, thumbnailLoader);
        FAIL() << "four goals were taken";
    } catch (const std::runtime_error& e) {
        // The text says that there are too many goals and ends with the number given.
        EXPECT_EQ(std::string(e.what()), "ゴールの数が多すぎます: 4");
    }
    // The count must be checked before anything changes: no goal is recorded, the panels are still
    // active and their sprites still empty.
    EXPECT_TRUE(box->PackingInventories().empty());
    for (const auto& panel : box->GoalPanels()) {
        EXPECT_TRUE(panel->Object().ActiveSelf());
        EXPECT_TRUE(panel->Image()->GetSprite().IsEmpty());
    }
}

TEST_F(PackingBoxTest, TheRightFirstVariantsLetAWrongItemInAsAMiss) {
    auto box = Box({Apple, Milk});
    auto apple = Of("Apple");
    // The right-first variant takes the rightmost open goal whatever the item is: the apple books
    // panel 1, the Milk goal.
    auto wrong = box->ReserveFromRight(*apple);
    EXPECT_TRUE(wrong.Ok);
    EXPECT_EQ(wrong.Position, PickOf(box, 1));
    // False reports the miss. The panel plays Miss and keeps its 1 without a check mark.
    EXPECT_FALSE(box->PackFromRight(*apple));
    const auto& panel1 = box->GoalPanels()[1];
    EXPECT_EQ(Triggers(panel1), std::vector<std::string>{"Miss"});
    EXPECT_EQ(panel1->NumText()->Text(), "1");
    EXPECT_FALSE(panel1->CheckMark()->ActiveSelf());
    EXPECT_FALSE(box->IsCompleted());

    // The missed goal is spent all the same: the second apple gets panel 0, matches it, and the
    // box is complete although panel 1 still shows 1. Completion therefore cannot be read off the
    // panels.
    auto next = Of("Apple");
    auto right = box->ReserveFromRight(*next);
    EXPECT_EQ(right.Position, PickOf(box, 0));
    EXPECT_TRUE(box->PackFromRight(*next));
    EXPECT_TRUE(box->IsCompleted());
    // With no goal left open, even the variants that accept a wrong item refuse.
    EXPECT_FALSE(box->ReserveFromRight(*next).Ok);
    EXPECT_FALSE(box->PackFromRight(*next));
}

TEST_F(PackingBoxTest, APanelShowsItsCountOrItsCheckMark) {
    struct Case {
        int num;
        const char* trigger;
        const char* text;
        bool checked;
    };
    // The switch lies between 1 and 0: positive counts pop and show their number, while zero and
    // below close the panel. A negative count must never appear as text.
    const Case cases[] = {
        {2, "Pop", "2", false}, {1, "Pop", "1", false}, {0, "Close", "", true}, {-1, "Close", "", true}};
    for (const Case& c : cases) {
        // A new box for each case, so the trigger list starts empty; a single entry afterwards
        // also shows that setting up the box triggers nothing on the panel.
        auto panel = Box({Apple})->GoalPanels()[0];
        panel->SetNum(c.num);
        EXPECT_EQ(Triggers(panel), std::vector<std::string>{c.trigger}) << c.num;
        EXPECT_EQ(panel->NumText()->Text(), c.text) << c.num;
        EXPECT_EQ(panel->CheckMark()->ActiveSelf(), c.checked) << c.num;
    }
}

TEST_F(PackingBoxTest, TheBoxPlaysItsTriggers) {
    auto box = Box({Apple});
    box->PlayIn();
    box->PlayClose();
    box->PlayCloseMiss();
    // One list in call order: each call sets its own trigger, and a later one does not replace
    // those before it.
    EXPECT_EQ(box->Animator()->TriggersSet(), (std::vector<std::string>{"In", "Close", "CloseMiss"}));
}

}  // namespace
