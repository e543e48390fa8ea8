// The stock: booking the lowest free usable slot, occupying and freeing slots, when it counts as full or as all
// booked, and the one-time expansion.

#include "_Game/Scripts/Stock.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

using namespace Engine;
using Game::InventoryWidth;
using Game::Stock;

namespace {

// Gives each test a fresh stock, in which five slots are usable until it is expanded.
class StockTest : public BoardTest::BoardContentTest {
protected:
    void SetUp() override {
        BoardContentTest::SetUp();
        stock = MakeStock();
    }
    Vector3 Anchor(int slot) const { return stock->Positions()[static_cast<size_t>(slot)]->Position(); }
    // Puts an item into the slot without booking it. The tests call Reserve for that slot first,
    // as the game does when an item is sent there.
    Ref<Game::Inventory> Parked(int slot) {
        auto item = Item("Apple", InventoryWidth::W20, {});
        stock->Put(item, slot);
        return item;
    }

    Ref<Stock> stock;
};

TEST_F(StockTest, BooksTheLowestFreeUsableSlot) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(stock->IsAllReserved());
        auto booked = stock->Reserve();
        EXPECT_TRUE(booked.Ok);
        EXPECT_EQ(booked.Index, i);
        EXPECT_EQ(booked.Position, Anchor(i));
    }
    EXPECT_TRUE(stock->IsAllReserved());
    // A booking alone does not fill a slot: all five are booked here, but none holds an item yet.
    EXPECT_FALSE(stock->IsFull());
    auto none = stock->Reserve();
    // Ok is what marks a failed booking; the position is then just zero.
    EXPECT_FALSE(none.Ok);
    EXPECT_EQ(none.Position, Vector3(0, 0, 0));
    // Slot 5 opens only with the expansion. Asking about it earlier is allowed and gives false.
    EXPECT_FALSE(stock->IsReserved(5));
}

TEST_F(StockTest, IsFullOnceEveryUsableSlotHoldsAnItem) {
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(stock->Reserve().Index, i);
        EXPECT_FALSE(stock->IsFull());
        Parked(i);
    }
    EXPECT_TRUE(stock->IsFull());
    EXPECT_TRUE(stock->IsAllReserved());
    // Picking removes both the item and its booking, so slot 2 is the lowest free one again.
    stock->Pick(*stock->Inventories()[2]);
    EXPECT_FALSE(stock->IsFull());
    EXPECT_FALSE(stock->IsAllReserved());
    EXPECT_EQ(stock->Reserve().Index, 2);
}

// X parked in 0 and A flying to 1: X leaves, B books 0; neither lands on the other, nor does a later booking.
TEST_F(StockTest, ABookingNeverSendsAnItemOntoAnOccupiedOrBookedSlot) {
    ASSERT_EQ(stock->Reserve().Index, 0);
    auto x = Parked(0);
    ASSERT_EQ(stock->Reserve().Index, 1);  // A in flight
    // Slot 0 is free from here on while slot 1 is still booked and empty, so the next booking has
    // to give 0 and not 1.
    stock->Pick(*x);
    EXPECT_FALSE(stock->Inventories()[0]);
    EXPECT_FALSE(stock->IsReserved(0));
    EXPECT_EQ(stock->Reserve().Index, 0);  // B
    auto a = Parked(1);
    auto b = Parked(0);
    EXPECT_EQ(stock->Reserve().Index, 2);
    EXPECT_EQ(stock->Inventories()[0], b);
    EXPECT_EQ(stock->Inventories()[1], a);
}

TEST_F(StockTest, ExpandsOnceByTwoSlots) {
    for (const auto& extra : stock->Expands()) EXPECT_FALSE(extra->ActiveSelf());
    for (int i = 0; i < 5; ++i) Parked(stock->Reserve().Index);
    ASSERT_TRUE(stock->IsFull());

    stock->Expand();
    EXPECT_EQ(stock->MaxStockNum(), 7);
    for (const auto& extra : stock->Expands()) EXPECT_TRUE(extra->ActiveSelf());
    EXPECT_FALSE(stock->IsFull());
    // Slots 0 to 4 still hold their items, so the new bookings go to 5 and then 6, and the third
    // finds nothing.
    EXPECT_EQ(stock->Reserve().Index, 5);
    EXPECT_EQ(stock->Reserve().Index, 6);
    EXPECT_FALSE(stock->Reserve().Ok);

    try {
        stock->Expand();
        FAIL() << "expanded twice";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Can not expand");
    }
    // The refused call must not have added two more slots.
    EXPECT_EQ(stock->MaxStockNum(), 7);
}

TEST_F(StockTest, SetupEmptiesUnbooksAndShrinksTheStock) {
    for (int i = 0; i < 5; ++i) Parked(stock->Reserve().Index);
    stock->Expand();
    // Books slot 5 without filling it, so Setup has to clear filled slots as well as one that is
    // only booked.
    stock->Reserve();
    stock->Setup();
    EXPECT_EQ(stock->MaxStockNum(), 5);
    // Runs to SlotCount and not to MaxStockNum(), which is back at 5 and would miss the booking of
    // slot 5.
    for (int i = 0; i < Stock::SlotCount; ++i) {
        EXPECT_FALSE(stock->Inventories()[static_cast<size_t>(i)]) << i;
        EXPECT_FALSE(stock->IsReserved(i)) << i;
    }
    for (const auto& extra : stock->Expands()) EXPECT_FALSE(extra->ActiveSelf());
    EXPECT_EQ(stock->Reserve().Index, 0);
}

}  // namespace
