// The tap rules and the flights they start: into the current box when a goal of the item's kind is free, else
// into the stock; the refusal of an item still behind another; the refusal of every tap while the stock is all
// booked; and the automatic packing of stocked items. Frames are 1/64 s, so a flight lasts exactly 32 frames.

#include "_Game/Scripts/PickingController.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "BoardTestSupport.h"
#include "Engine/Animation/StateAnimator.h"
#include "Engine/Tween/Easing.h"
#include "Services/Haptics/Haptics.h"

using namespace Engine;
using BoardTest::Apple;
using BoardTest::Bread;
using BoardTest::Milk;
using Game::InventoryWidth;
using Game::PickingController;
using Services::Haptics::HapticPreset;
using Services::Haptics::Haptics;
using Status = Game::Inventory::Status;

namespace {

constexpr float Dt = 1.0f / 64;
constexpr int FlightFrames = 32;  // 0.5 s

// The point a fraction of the way along a path of straight segments.
Vector3 Along(const std::vector<Vector3>& path, float fraction) {
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
    float left = fraction * total;
    for (size_t i = 1; i < path.size(); ++i) {
        const float length = glm::length(path[i] - path[i - 1]);
        if (left <= length && length > 0) return path[i - 1] + (path[i] - path[i - 1]) * (left / length);
        left -= length;
    }
    return path.back();
}

class PickingControllerTest : public BoardTest::BoardContentTest {
protected:
    void SetUp() override {
        BoardContentTest::SetUp();
        driver.SetFrameTime(Dt);
        stock = MakeStock();
        picking = std::make_unique<PickingController>(stock);
    }

    // A front item (nothing before it) of a kind, with the refusal animator the templates carry.
    Ref<Game::Inventory> Front(const std::string& type, InventoryWidth width = InventoryWidth::W20) {
        auto item = Item(type, width, {static_cast<float>(items.size()) * 0.7f, 0, 0});
        item->Object().AddComponent<StateAnimator>();
        return item;
    }
    // Steps the board until the shelf loops have decided.
    void Settle() {
        StartBoard();
        Step(4);
    }
    void UseBox(std::vector<int32_t> goals) {
        box = Box(goals);
        box->Transform().SetPosition({0.5f, 0.4f, -1.6f});
        picking->SetPackingBox(box);
    }
    std::vector<HapticPreset> Haptic() {
        Step();  // haptics play at the end of the frame
        return haptics->Presets();
    }

    Ref<Game::Stock> stock;
    Ref<Game::PackingBox> box;
    std::unique_ptr<PickingController> picking;
};

TEST_F(PickingControllerTest, AFrontItemAGoalWantsFliesIntoTheBox) {
    auto apple = Front("Apple");
    UseBox({Milk, Apple});
    Settle();
    ASSERT_EQ(apple->CurrentStatus(), Status::ShelfFront);
    const Vector3 p0 = apple->Transform().Position();
    const Vector3 t = box->GoalPanels()[1]->GetPickPosition();
    const std::vector<Vector3> path{p0, {p0.x, p0.y, t.z}, {t.x, t.y + 0.5f, t.z}, t};

    picking->Pick(apple);
    EXPECT_EQ(box->PackingInventories()[1].ReservedNum, 1);
    EXPECT_TRUE(apple->IsMoving());
    EXPECT_EQ(Haptic(), std::vector<HapticPreset>{HapticPreset::Selection});
    // Out of the shelf along z, across to above the goal, down into it, eased out over 0.5 s.
    for (int frame = 1; frame < FlightFrames; ++frame) {
        const float eased = ApplyEasing(Easing::QuadOut, frame * Dt / 0.5f);
        const Vector3 at = apple->Transform().Position();
        const Vector3 expected = Along(path, eased);
        EXPECT_NEAR(glm::length(at - expected), 0, 1e-4f) << "frame " << frame;
        EXPECT_EQ(apple->CurrentStatus(), Status::ShelfFront);
        if (frame < FlightFrames - 1) Step();
    }
    EXPECT_TRUE(box->Animator()->TriggersSet().empty());

    Step();
    EXPECT_EQ(apple->CurrentStatus(), Status::Pack);
    EXPECT_FALSE(apple->IsMoving());
    EXPECT_FALSE(apple->Object().ActiveSelf());
    EXPECT_EQ(box->Animator()->TriggersSet(), std::vector<std::string>{"In"});
    EXPECT_EQ(box->PackingInventories()[1].Num, 0);
    EXPECT_TRUE(box->GoalPanels()[1]->CheckMark()->ActiveSelf());
    EXPECT_NEAR(apple->Transform().LocalScale().x, 1, 1e-6f);
}

TEST_F(PickingControllerTest, AFrontItemNoGoalWantsIsParkedShrunkToAtMostAQuarterWide) {
    struct Case {
        InventoryWidth width;
        float scale;
    };
    const Case cases[] = {{InventoryWidth::W20, 1.0f},
                          {InventoryWidth::W30, 0.25f / 0.3f},
                          {InventoryWidth::W40, 0.625f},
                          {InventoryWidth::W60, 0.25f / 0.6f}};
    std::vector<Ref<Game::Inventory>> parked;
    for (const Case& c : cases) parked.push_back(Front("Bread", c.width));
    UseBox({Apple});
    Settle();
    for (size_t i = 0; i < parked.size(); ++i) {
        const Vector3 p0 = parked[i]->Transform().Position();
        const Vector3 s = stock->Positions()[i]->Position();
        picking->Pick(parked[i]);
        Step(16);
        // Out along z to the stock's depth, then across into the slot.
        const float eased = ApplyEasing(Easing::QuadOut, 16 * Dt / 0.5f);
        EXPECT_NEAR(glm::length(parked[i]->Transform().Position() - Along({p0, {p0.x, p0.y, s.z}, s}, eased)), 0,
                    1e-4f);
        Step(FlightFrames - 16);
        EXPECT_EQ(parked[i]->CurrentStatus(), Status::Stock);
        EXPECT_EQ(stock->Inventories()[i], parked[i]);
        EXPECT_EQ(parked[i]->Transform().Position(), s);
        EXPECT_NEAR(parked[i]->Transform().LocalScale().x, cases[i].scale, 1e-5f) << i;
    }
    EXPECT_EQ(box->PackingInventories()[0].ReservedNum, 0);
}

TEST_F(PickingControllerTest, AnItemStillBehindAnotherShakesItsRefusal) {
    auto front = Front("Apple");
    auto behind = Item("Apple", InventoryWidth::W20, front->Transform().Position() + Vector3(0, 0, 0.4f));
    behind->Object().AddComponent<StateAnimator>();
    UseBox({Apple, Apple});
    Settle();
    ASSERT_EQ(behind->CurrentStatus(), Status::Shelf);
    picking->Pick(behind);
    EXPECT_EQ(behind->Animator()->TriggersSet(), std::vector<std::string>{"Cancel"});
    EXPECT_FALSE(behind->IsMoving());
    EXPECT_EQ(box->PackingInventories()[0].ReservedNum, 0);
    EXPECT_EQ(Haptic(), std::vector<HapticPreset>{HapticPreset::Selection});
}

TEST_F(PickingControllerTest, TapsNoRuleTakesAreDroppedSilently) {
    auto moving = Front("Apple");
    auto packed = Front("Apple");
    auto stocked = Front("Bread");
    UseBox({Apple, Apple, Apple});
    Settle();
    picking->Pick(packed);
    picking->Pick(stocked);
    Step(FlightFrames + 1);
    ASSERT_EQ(packed->CurrentStatus(), Status::Pack);
    ASSERT_EQ(stocked->CurrentStatus(), Status::Stock);
    picking->Pick(moving);
    Step();
    haptics->Clear();
    log.Clear();

    for (const auto& item : {moving, packed, stocked}) picking->Pick(item);
    EXPECT_EQ(box->PackingInventories()[1].ReservedNum, 1);  // only the first tap on `moving` booked
    EXPECT_EQ(box->PackingInventories()[2].ReservedNum, 0);
    EXPECT_EQ(stock->Inventories()[0], stocked);
    EXPECT_FALSE(stock->IsReserved(1));
    EXPECT_TRUE(Haptic().empty());
    EXPECT_TRUE(log.Lines().empty());
}

// Four parked, a fifth on its way: every slot is booked, and every tap is refused until one frees or the fifth
// lands, even the tap on an item the box wants.
TEST_F(PickingControllerTest, EveryTapIsRefusedWhileEveryUsableSlotIsBooked) {
    std::vector<Ref<Game::Inventory>> breads;
    for (int i = 0; i < 5; ++i) breads.push_back(Front("Bread"));
    auto apple = Front("Apple");
    UseBox({Apple});
    Settle();
    for (int i = 0; i < 4; ++i) picking->Pick(breads[static_cast<size_t>(i)]);
    Step(FlightFrames + 1);
    picking->Pick(breads[4]);
    Step(5);
    ASSERT_TRUE(stock->IsAllReserved());
    ASSERT_FALSE(stock->IsFull());
    haptics->Clear();
    log.Clear();

    picking->Pick(apple);
    EXPECT_EQ(log.Lines(LogLevel::Info), std::vector<std::string>{"Stock is all reserved."});
    EXPECT_FALSE(apple->IsMoving());
    EXPECT_EQ(box->PackingInventories()[0].ReservedNum, 0);
    EXPECT_TRUE(Haptic().empty());

    Step(FlightFrames);
    EXPECT_TRUE(stock->IsFull());
}

TEST_F(PickingControllerTest, AStockedItemLeavesForTheBoxAsSoonAsItIsWanted) {
    auto bread = Front("Bread", InventoryWidth::W40);
    UseBox({Apple});
    Settle();
    picking->Pick(bread);
    Step(FlightFrames + 1);
    ASSERT_EQ(stock->Inventories()[0], bread);
    picking->PackFromStockIfPossible(bread);  // the box does not want it
    EXPECT_EQ(stock->Inventories()[0], bread);
    haptics->Clear();

    UseBox({Milk, Bread});
    picking->PackFromStockIfPossible(bread);
    // The slot is free at departure and can be booked again at once.
    EXPECT_FALSE(stock->Inventories()[0]);
    EXPECT_FALSE(stock->IsReserved(0));
    EXPECT_EQ(stock->Reserve().Index, 0);
    EXPECT_TRUE(bread->IsMoving());
    picking->PackFromStockIfPossible(bread);  // already on its way: not in the stock's record any more
    EXPECT_EQ(box->PackingInventories()[1].ReservedNum, 1);

    Step(FlightFrames);
    EXPECT_EQ(bread->CurrentStatus(), Status::Pack);
    EXPECT_NEAR(bread->Transform().LocalScale().x, 1, 1e-5f);
    EXPECT_EQ(bread->Transform().Position(), box->GoalPanels()[1]->GetPickPosition());
    EXPECT_TRUE(box->IsCompleted() == false);
    EXPECT_TRUE(Haptic().empty());
}

// A full stock is not full for long when the box wants one of its items: the slot frees as the flight starts.
TEST_F(PickingControllerTest, AFullStockHoldingAWantedItemFreesItsSlotAtOnce) {
    std::vector<Ref<Game::Inventory>> parked;
    for (const char* type : {"Bread", "Bread", "Milk", "Bread", "Bread"}) parked.push_back(Front(type));
    UseBox({Apple});
    Settle();
    for (const auto& item : parked) picking->Pick(item);
    Step(FlightFrames + 1);
    ASSERT_TRUE(stock->IsFull());

    UseBox({Milk});
    for (const auto& item : stock->Inventories())
        if (item) picking->PackFromStockIfPossible(item);
    EXPECT_FALSE(stock->IsFull());
    EXPECT_FALSE(stock->Inventories()[2]);
}

}  // namespace
