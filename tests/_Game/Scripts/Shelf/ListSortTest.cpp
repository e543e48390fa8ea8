/*
 * Checks the order ListSort::Sort leaves behind, above all among items that compare equal. The
 * comparison looks at widths alone, so the ids show where each of several equal items ended up.
 * Short lists are held to one exact order, because what happens to equals depends on the length;
 * long ones are checked for being sorted, complete and repeatable.
 */
#include "_Game/Scripts/Shelf/ListSort.h"

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

using Game::Shelf::ListSort;

namespace {

struct Item {
    int id;
    int width;
};

// Widest first, as the shelf sorts its items.
int WidestFirst(const Item& a, const Item& b) { return b.width < a.width ? -1 : (b.width > a.width ? 1 : 0); }

std::vector<int> Ids(const std::vector<Item>& items) {
    std::vector<int> out;
    for (auto& i : items) out.push_back(i.id);
    return out;
}

}  // namespace

TEST(ListSort, ThreeItemsReorderEquals) {
    std::vector<Item> items{{1, 20}, {2, 20}, {3, 40}};
    ListSort::Sort(items, WidestFirst);
    // Id 3 is widest and goes first; ids 1 and 2 are equal but come out swapped, where a stable
    // sort would give 3, 1, 2.
    EXPECT_EQ(Ids(items), (std::vector<int>{3, 2, 1}));
}

TEST(ListSort, ShortListsKeepTheOrderOfEquals) {
    std::vector<Item> items{{1, 20}, {2, 30}, {3, 20}, {4, 60}, {5, 30}, {6, 20}};
    ListSort::Sort(items, WidestFirst);
    // Width 60 is id 4, width 30 is ids 2 and 5, width 20 is ids 1, 3 and 6, each group in input
    // order.
    EXPECT_EQ(Ids(items), (std::vector<int>{4, 2, 5, 1, 3, 6}));
}

TEST(ListSort, TwoItemsSwapOnlyWhenOutOfOrder) {
    std::vector<Item> same{{1, 20}, {2, 20}};
    ListSort::Sort(same, WidestFirst);
    EXPECT_EQ(Ids(same), (std::vector<int>{1, 2}));
    std::vector<Item> swapped{{1, 20}, {2, 40}};
    ListSort::Sort(swapped, WidestFirst);
    EXPECT_EQ(Ids(swapped), (std::vector<int>{2, 1}));
}

TEST(ListSort, LongListsComeOutSortedAndWhole) {
    // The fixed seed makes every run sort the same lists.
    std::mt19937 rng(7);
    for (int n : {17, 40, 100, 1000}) {
        std::vector<Item> items;
        const int widths[] = {20, 30, 40, 60};
        // Four widths for up to 1000 items give long runs of equals.
        for (int i = 0; i < n; ++i) items.push_back({i, widths[rng() % 4]});
        auto sorted = items;
        ListSort::Sort(sorted, WidestFirst);
        // Equal neighbours pass this check, so any order among equal widths is accepted.
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](const Item& a, const Item& b) {
            return WidestFirst(a, b) < 0;
        })) << n;
        // Once sorted, the ids must read 0 to n - 1, which exposes an item lost or doubled by the
        // sort.
        auto ids = Ids(sorted);
        std::sort(ids.begin(), ids.end());
        for (int i = 0; i < n; ++i) ASSERT_EQ(ids[i], i);
        // Deterministic: the same input always gives the same order.
        auto again = items;
        ListSort::Sort(again, WidestFirst);
        EXPECT_EQ(Ids(again), Ids(sorted));
    }
}

TEST(ListSort, AllEqualAndDescendingInputsTerminate) {
    std::vector<Item> equal(300, Item{0, 20});
    for (int i = 0; i < 300; ++i) equal[i].id = i;
    ListSort::Sort(equal, WidestFirst);
    std::vector<Item> rising;
    // Widths rise from 0 to 299, the exact reverse of the wanted order.
    for (int i = 0; i < 300; ++i) rising.push_back({i, i});
    ListSort::Sort(rising, WidestFirst);
    EXPECT_EQ(rising.front().width, 299);
    EXPECT_EQ(rising.back().width, 0);
}
