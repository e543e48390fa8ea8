/*
 * Checks a box that hands out a list's elements in shuffled fillings, each element as often as the
 * box size says. Draws are counted rather than compared in order, because the order within a
 * filling is random.
 */
#include "_Game/Scripts/LotBox.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Game::LotBox;

std::map<std::string, int> Draw(LotBox<std::string>& box, int n) {
    std::map<std::string, int> counts;
    for (int i = 0; i < n; ++i) ++counts[box.Lot()];
    return counts;
}

TEST(LotBoxTest, EachFillingHandsOutEveryElementBoxSizeTimes) {
    std::vector<std::string> list = {"a", "b", "c"};
    LotBox<std::string> box(list, 2);
    for (int filling = 0; filling < 5; ++filling) {
        // Three elements times size 2 make 6 draws, exactly one filling, so each pass starts on a
        // fresh one.
        EXPECT_EQ(Draw(box, 6), (std::map<std::string, int>{{"a", 2}, {"b", 2}, {"c", 2}})) << "filling " << filling;
    }
}

TEST(LotBoxTest, ElementsAddedToTheListJoinTheNextFilling) {
    std::vector<std::string> list = {"a", "b"};
    LotBox<std::string> box(list, 1);
    // This draw makes the first filling from a and b, before c joins the list.
    box.Lot();
    list.push_back("c");
    // The filling under way is left as it was made.
    EXPECT_EQ(Draw(box, 1).count("c"), 0u);
    // The two draws above used that filling up, so these three come from a new one.
    EXPECT_EQ(Draw(box, 3), (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}}));
}

TEST(LotBoxTest, OrderVariesBetweenFillings) {
    std::vector<int> list;
    for (int i = 0; i < 32; ++i) list.push_back(i);
    LotBox<int> box(list, 1);
    std::vector<int> first, second;
    for (int i = 0; i < 32; ++i) first.push_back(box.Lot());
    for (int i = 0; i < 32; ++i) second.push_back(box.Lot());
    // 32! orders: two equal fillings in a row would mean the shuffle is not happening.
    EXPECT_NE(first, second);
}

TEST(LotBoxTest, NothingToDrawRaises) {
    std::vector<int> empty;
    std::vector<int> some = {1, 2};
    LotBox<int> fromEmpty(empty, 3);
    LotBox<int> sizeZero(some, 0);
    // A negative size gets past the constructor when the list is empty and fails only at the draw;
    // with elements present, construction itself throws length_error.
    LotBox<int> negativeOnEmpty(empty, -1);
    EXPECT_THROW(fromEmpty.Lot(), std::out_of_range);
    EXPECT_THROW(sizeZero.Lot(), std::out_of_range);
    EXPECT_THROW(negativeOnEmpty.Lot(), std::out_of_range);
    EXPECT_THROW(LotBox<int>(some, -1), std::length_error);
}

}  // namespace
