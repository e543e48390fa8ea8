// The recording scene with the shipped promo level: taps handed to the controller through the tap callback, the
// miss timings of pick-from-right mode, the plain close of the last box, and what taps do before the first box
// is there, on items behind others, on parked items and on a full stock.

#include "_Game/Creative/Creative.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/ComponentRegistry.h"
#include "Engine/Particles/ParticleEffect.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "Services/Haptics/Haptics.h"
#include "_Game/PackingBoxGoalPanel.h"
#include "_Game/Support/CreativeSceneTest.h"

using namespace Engine;
using Game::Creative;
using Game::Inventory;
using Game::InventoryType;
using Game::PackingBox;
using Status = Game::Inventory::Status;

namespace {

// The promo level's first box wants Apple, Soda and Water, from the left; its rightmost goal is the Water. Two of
// each kind stand at the front of the shelf.
const InventoryType Apple("Apple"), Soda("Soda"), Water("Water"), Juice("Juice");

class CreativeTest : public CreativeSceneTest {
protected:
    void Open(bool pickFromRight) {
        ASSERT_NO_FATAL_FAILURE(OpenScene(pickFromRight));
        input = creative->GetComponent<Game::InputController>();
        ASSERT_TRUE(input);
    }
    // Opens the scene and runs until the first box stands at the packing point and taps count.
    void OpenPlaying(bool pickFromRight) {
        Open(pickFromRight);
        ASSERT_TRUE(driver.RunUntil(
            [&] { return creative->Picking() && static_cast<bool>(creative->Picking()->CurrentPackingBox()); }, 600));
        Step();
    }

    // A tap as the input controller reports it; the controller takes it in the next frame.
    void Tap(const Ref<Inventory>& item) {
        ASSERT_TRUE(item);
        input->OnClickInventory(item);
        Step();
    }
    std::vector<Ref<Inventory>> Items(Status status, std::optional<InventoryType> type = {}) const {
        std::vector<Ref<Inventory>> found;
        for (const auto& item : creative->Board()->Inventories())
            if (item && item->CurrentStatus() == status && !item->IsMoving() &&
                (!type || item->InventoryType() == *type))
                found.push_back(item);
        return found;
    }
    Ref<Inventory> Front(const InventoryType& type) const {
        auto items = Items(Status::ShelfFront, type);
        return items.empty() ? Ref<Inventory>() : items.front();
    }
    Ref<Inventory> AnyFront() const {
        auto items = Items(Status::ShelfFront);
        return items.empty() ? Ref<Inventory>() : items.front();
    }
    // Waits for every flight and slide to end.
    void Settle() {
        driver.RunUntil(
            [&] {
                for (const auto& item : creative->Board()->Inventories())
                    if (item && item->IsMoving() && item->Object().ActiveInHierarchy()) return false;
                return true;
            },
            300);
    }
    Ref<PackingBox> Box() const { return creative->Line()->CurrentPackingBox(); }
    static int Count(const std::vector<std::string>& list, const std::string& name) {
        return static_cast<int>(std::count(list.begin(), list.end(), name));
    }
    static int AngryEffects(const PackingBox& box) {
        int n = 0;
        for (int i = 0; i < box.Object().ChildCount(); ++i)
            if (box.Object().Child(i)->Name() == "AngryParticle") ++n;
        return n;
    }

    Ref<Game::InputController> input;
};

// Three wrong items (two Juices, then a Water into the Apple's goal) fill the box from the right; it closes once with
// the miss animation 0.5 s after it was found complete, its one angry puff comes 0.4 s later at the box's front, and
// the belt moves on 1.5 s after completion.
TEST_F(CreativeTest, AMissClosesLateWithOneAngryPuff) {
    OpenPlaying(true);
    const Ref<PackingBox> box = Box();
    for (const InventoryType& type : {Juice, Juice, Water}) {
        Tap(Front(type));
        Settle();
    }
    ASSERT_TRUE(box->IsCompleted());
    EXPECT_TRUE(creative->IsMiss());
    for (const auto& panel : box->GoalPanels()) EXPECT_TRUE(panel->Animator()->WasTriggerSet("Miss"));

    const int64_t complete = Time::FrameCount();
    int64_t closeMiss = -1, angry = -1, missCleared = -1, beltMoves = -1;
    for (int i = 0; i < 200 && beltMoves < 0; ++i) {
        Step();
        const int64_t now = Time::FrameCount();
        if (closeMiss < 0 && box->Animator()->WasTriggerSet("CloseMiss")) closeMiss = now;
        if (angry < 0 && AngryEffects(*box) > 0) angry = now;
        if (missCleared < 0 && !creative->IsMiss()) missCleared = now;
        if (beltMoves < 0 && creative->Line()->Belt()->IsMoving()) beltMoves = now;
    }
    // 60 frames a second; each wait also takes the frame it starts in.
    EXPECT_NEAR(static_cast<double>(closeMiss - complete), 30, 2);
    EXPECT_NEAR(static_cast<double>(angry - complete), 54, 2);
    EXPECT_EQ(missCleared, angry);
    EXPECT_NEAR(static_cast<double>(beltMoves - complete), 90, 2);
    EXPECT_EQ(Count(box->Animator()->TriggersSet(), "CloseMiss"), 1);
    EXPECT_EQ(Count(box->Animator()->TriggersSet(), "Close"), 0);
    ASSERT_EQ(AngryEffects(*box), 1);
    for (int i = 0; i < box->Object().ChildCount(); ++i) {
        SceneObject& child = *box->Object().Child(i);
        if (child.Name() != "AngryParticle") continue;
        EXPECT_EQ(child.LocalPosition(), Creative::AngryOffset);
        EXPECT_TRUE(child.GetComponentInChildren<ParticleEffect>()->IsPlaying());
    }
    // Nothing ever went to the stock.
    for (const auto& slot : creative->Slots()->Inventories()) EXPECT_FALSE(slot);
}

// Without a miss the box closes at once and the belt starts a second later.
TEST_F(CreativeTest, AFullBoxWithoutAMissClosesAtOnce) {
    OpenPlaying(true);
    const Ref<PackingBox> box = Box();
    // From the right: Water, Soda, Apple.
    for (const InventoryType& type : {Water, Soda, Apple}) {
        Tap(Front(type));
        Settle();
    }
    ASSERT_TRUE(box->IsCompleted());
    const int64_t complete = Time::FrameCount();
    int64_t close = -1, beltMoves = -1;
    for (int i = 0; i < 200 && beltMoves < 0; ++i) {
        Step();
        if (close < 0 && box->Animator()->WasTriggerSet("Close")) close = Time::FrameCount();
        if (creative->Line()->Belt()->IsMoving()) beltMoves = Time::FrameCount();
    }
    EXPECT_LE(close - complete, 2);
    EXPECT_NEAR(static_cast<double>(beltMoves - complete), 60, 2);
    EXPECT_FALSE(box->Animator()->WasTriggerSet("CloseMiss"));
    EXPECT_EQ(AngryEffects(*box), 0);
}

// Wrong items in every box: all but the last close with the miss; the last closes plainly, the belt carries it
// off and the recording ends with the board on screen.
TEST_F(CreativeTest, TheLastBoxClosesPlainEvenWithAWrongItem) {
    OpenPlaying(true);
    const auto& boxes = creative->Line()->PackingBoxes();
    auto hasRoom = [](const PackingBox& box) {
        for (const auto& goal : box.PackingInventories())
            if (goal.ReservedNum < goal.Num) return true;
        return false;
    };
    int idle = 0;
    while (creative->CurrentPhase() != Creative::Phase::Finished && idle < 1200) {
        Ref<Inventory> item = Front(Juice);
        if (!item) item = AnyFront();
        if (item && hasRoom(*Box())) {
            Tap(item);
            Settle();
            idle = 0;
        } else {
            Step();
            ++idle;
        }
    }
    ASSERT_EQ(creative->CurrentPhase(), Creative::Phase::Finished);
    for (size_t b = 0; b + 1 < boxes.size(); ++b) {
        EXPECT_EQ(Count(boxes[b]->Animator()->TriggersSet(), "CloseMiss"), 1) << "box " << b;
        EXPECT_EQ(Count(boxes[b]->Animator()->TriggersSet(), "Close"), 0) << "box " << b;
    }
    const Ref<PackingBox>& last = boxes.back();
    EXPECT_GT(last->PackingInventories().size(), 0u);
    EXPECT_EQ(Count(last->Animator()->TriggersSet(), "Close"), 1);
    EXPECT_FALSE(last->Animator()->WasTriggerSet("CloseMiss"));
    EXPECT_EQ(AngryEffects(*last), 0);
    EXPECT_NEAR(last->Transform().Position().x, 1.8f, 1e-3f);
    EXPECT_EQ(creative->Line()->PackedCount(), static_cast<int>(boxes.size()));
}

// A tap made while the shelf stands but the first box has not arrived is dropped, in both modes: the item stays,
// nothing is booked, and later taps work.
TEST_F(CreativeTest, TapsBeforeTheFirstBoxAreIgnored) {
    for (bool pickFromRight : {false, true}) {
        SCOPED_TRACE(pickFromRight ? "pick from right" : "normal");
        Open(pickFromRight);
        ASSERT_TRUE(driver.RunUntil([&] { return static_cast<bool>(AnyFront()); }, 120));
        ASSERT_FALSE(creative->Picking()->CurrentPackingBox());
        const Ref<Inventory> early = AnyFront();
        Tap(early);
        creative->PickFromRight(early);
        Step(2);
        EXPECT_EQ(early->CurrentStatus(), Status::ShelfFront);
        EXPECT_FALSE(early->IsMoving());
        EXPECT_FALSE(creative->Slots()->IsAllReserved() || creative->Slots()->IsReserved(0));
        for (const auto& goal : creative->Line()->PackingBoxes().front()->PackingInventories())
            EXPECT_EQ(goal.ReservedNum, 0);

        ASSERT_TRUE(driver.RunUntil([&] { return static_cast<bool>(creative->Picking()->CurrentPackingBox()); }, 600));
        Tap(Front(Water));
        Settle();
        EXPECT_EQ(Items(Status::Pack).size(), 1u);
    }
}

// A tap on an item behind another shakes it in both modes; only the picking rules of normal mode play a haptic.
TEST_F(CreativeTest, AnItemBehindAnotherRefuses) {
    for (bool pickFromRight : {false, true}) {
        SCOPED_TRACE(pickFromRight ? "pick from right" : "normal");
        OpenPlaying(pickFromRight);
        auto behind = Items(Status::Shelf);
        ASSERT_FALSE(behind.empty());
        haptics->Clear();
        Tap(behind.front());
        Step();
        EXPECT_TRUE(behind.front()->Animator()->WasTriggerSet("Cancel"));
        EXPECT_EQ(haptics->Presets().empty(), pickFromRight);
    }
}

// Normal mode: an unwanted item parks and stays parked, also when tapped, until it is tapped while a box wants it.
TEST_F(CreativeTest, NormalModeParksUntilTappedWhileWanted) {
    OpenPlaying(false);
    Tap(Front(Juice));
    Settle();
    ASSERT_EQ(Items(Status::Stock, Juice).size(), 1u);
    const Ref<Inventory> parked = Items(Status::Stock, Juice).front();
    Step(30);
    Tap(parked);
    Settle();
    EXPECT_EQ(parked->CurrentStatus(), Status::Stock);

    // The second box wants a Juice first.
    for (const InventoryType& type : {Apple, Soda, Water}) Tap(Front(type));
    Settle();
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            return creative->Line()->CurrentPackingBoxIndex() == 1 && creative->Picking()->CurrentPackingBox() == Box();
        },
        300));
    Step(30);
    EXPECT_EQ(parked->CurrentStatus(), Status::Stock);
    Tap(parked);
    Settle();
    EXPECT_EQ(parked->CurrentStatus(), Status::Pack);
    EXPECT_FALSE(creative->Slots()->IsReserved(0));
}

// Normal mode: once every usable slot is booked every tap is refused, one the box wants included, and the
// recording simply goes on.
TEST_F(CreativeTest, NormalModeFullStockEndsNothing) {
    OpenPlaying(false);
    // The front row, two of each kind: one Apple, one Soda and one Water go into the box, the rest parks.
    for (const InventoryType& type : {Juice, Juice, Apple, Apple, Soda, Soda, Water, Water}) {
        Tap(Front(type));
        Settle();
    }
    ASSERT_TRUE(creative->Slots()->IsAllReserved());
    log.Clear();
    const Ref<Inventory> wanted = AnyFront();
    ASSERT_TRUE(wanted);
    Tap(wanted);
    Step(60);
    EXPECT_EQ(wanted->CurrentStatus(), Status::ShelfFront);
    EXPECT_TRUE(log.Contains("Stock is all reserved."));
    EXPECT_EQ(creative->CurrentPhase(), Creative::Phase::Playing);
}

// Pick-from-right mode leaves parked items alone: a tap on one does nothing.
TEST_F(CreativeTest, PickFromRightIgnoresAParkedItem) {
    OpenPlaying(false);
    Tap(Front(Juice));
    Settle();
    const Ref<Inventory> parked = Items(Status::Stock, Juice).front();
    // The same board, now tapped by the pick-from-right rule.
    creative->PickFromRight(parked);
    Step(40);
    EXPECT_EQ(parked->CurrentStatus(), Status::Stock);
    for (const auto& goal : Box()->PackingInventories()) EXPECT_EQ(goal.ReservedNum, 0);
}

}  // namespace
