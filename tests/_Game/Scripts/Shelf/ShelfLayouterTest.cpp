// The seeded shelf layout: slot order, item order, rows behind rows, and what happens to items that fit nowhere.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Log.h"
#include "_Game/Scripts/Inventory/InventoryTestItems.h"
#include "_Game/Scripts/Shelf/ShelfLayouter.h"
#include "_Game/Scripts/Shelf/ShelfTestAlignments.h"
#include "_Game/Scripts/Utils.h"
#include "_Game/Support/GameTest.h"

using namespace Engine;
using namespace BoardTest;
using Game::Inventory;
using Game::InventoryWidth;
using Game::Shelf::ShelfLayouter;

namespace {

class ShelfLayouterTest : public GameTest {
protected:
    // Items named in creation order ("1_W30", ...), standing far away until the layout moves them.
    std::vector<Ref<Inventory>> Items(std::vector<InventoryWidth> widths) {
        std::vector<Ref<Inventory>> items;
        for (size_t i = 0; i < widths.size(); ++i)
            items.push_back(
                MakeItem(std::to_string(i + 1) + "_" + Game::InventoryWidthName(widths[i]), widths[i], Unplaced));
        return items;
    }
    // The items in the order the layout's shuffle puts them.
    static std::vector<Ref<Inventory>> Shuffled(std::vector<Ref<Inventory>> items, int32_t seed) {
        Game::Utils::Shuffle(items, seed);
        return items;
    }
    static Vector3 At(const Ref<Inventory>& item) { return item->Transform().LocalPosition(); }

    static constexpr Vector3 Unplaced{9, 9, 9};
};

void ExpectAt(const Ref<Inventory>& item, Vector3 expected) {
    SCOPED_TRACE(item->Object().Name());
    const Vector3 p = item->Transform().LocalPosition();
    EXPECT_NEAR(p.x, expected.x, 1e-6f);
    EXPECT_NEAR(p.y, expected.y, 1e-6f);
    EXPECT_NEAR(p.z, expected.z, 1e-6f);
}

}  // namespace

// Two grids, G0 at the origin and G1 one unit to the right, both offering the layout A of two 0.3 places that
// also stands behind itself; slot order 1, 0; items P, Q, R (0.3) and S, T (0.2) after shuffle and sort.
TEST_F(ShelfLayouterTest, TheWorkedExample) {
    auto a = MakeLayout("A", {{-0.2f, 0.3f}, {0.2f, 0.3f}});
    a->Candidates = {Weak(a)};
    auto alignment = MakeAlignment({{0, 0, 0}, {1, 0, 0}}, MakeCandidates({a}));
    constexpr int32_t seed = 2;
    auto items = Items(
        {InventoryWidth::W20, InventoryWidth::W30, InventoryWidth::W30, InventoryWidth::W20, InventoryWidth::W30});

    ShelfLayouter layouter(*alignment, seed);
    ASSERT_EQ(layouter.RandomIndexList(), (std::vector<int32_t>{1, 0}));
    layouter.Layout(items);

    // Five items sort by insertion, which keeps the shuffled order among equal widths.
    std::vector<Ref<Inventory>> wide, narrow;
    for (auto& item : Shuffled(items, seed)) (item->Width() > 0.25f ? wide : narrow).push_back(item);
    ExpectAt(wide[0], {0.8f, 0, 0});       // P: slot 1, front row, first place
    ExpectAt(wide[1], {-0.2f, 0, 0});      // Q: slot 0
    ExpectAt(wide[2], {1.2f, 0, 0});       // R: slot 1, second place
    ExpectAt(narrow[0], {0.2f, 0, 0});     // S: slot 0, second place
    ExpectAt(narrow[1], {0.8f, 0, 0.4f});  // T: both front rows full, so a row behind; behind P
    EXPECT_EQ(layouter.RandomIndex(), 7);
    EXPECT_EQ(layouter.RowCount(0), 2);
    EXPECT_EQ(layouter.RowCount(1), 2);
    for (auto& item : items) EXPECT_EQ(item->Transform().LocalEulerAngles(), Vector3(0, 180, 0));
    EXPECT_TRUE(log.Entries().empty());
}

// Equal widths: three items reorder (the three-element steps), four to sixteen keep the shuffled order (insertion
// sort). One slot with a single row of 0.6 places, x = 0, 1, 2, ..., shows the order in which items were placed.
TEST_F(ShelfLayouterTest, TheWidestGoFirstAndEqualsFollowTheSortsSteps) {
    using W = InventoryWidth;
    struct Case {
        const char* name;
        std::vector<InventoryWidth> widths;
        std::vector<int> shuffled;  // creation indices after the shuffle of seed 5 (checked)
        std::vector<int> placed;    // creation indices in placing order
    } cases[] = {
        // After the shuffle: 0.2 (item 1), 0.2 (item 0), 0.4: the 0.4 item, then the second 0.2, then the first.
        {"three", {W::W20, W::W20, W::W40}, {1, 0, 2}, {2, 0, 1}},
        {"four", {W::W20, W::W20, W::W20, W::W40}, {1, 0, 2, 3}, {3, 1, 0, 2}},
        {"mixed five", {W::W20, W::W60, W::W30, W::W20, W::W60}, {1, 2, 0, 4, 3}, {1, 4, 2, 0, 3}},
    };
    constexpr int32_t seed = 5;
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Runtime::Reset();
        auto row = MakeLayout("Row", {{0, 0.6f}, {1, 0.6f}, {2, 0.6f}, {3, 0.6f}, {4, 0.6f}});
        auto alignment = MakeAlignment({{0, 0, 0}}, MakeCandidates({row}));
        auto items = Items(tc.widths);
        std::vector<int> shuffled;
        for (auto& item : Shuffled(items, seed)) shuffled.push_back(std::stoi(item->Object().Name()) - 1);
        ASSERT_EQ(shuffled, tc.shuffled);

        ShelfLayouter(*alignment, seed).Layout(items);
        for (size_t k = 0; k < tc.placed.size(); ++k)
            ExpectAt(items[static_cast<size_t>(tc.placed[k])], {static_cast<float>(k), 0, 0});
    }
}

// Four slots of one 0.6 place each, every row allowing another behind it. The first item tries the first entry of
// the slot order; each next item goes on after the entry that placed the one before, wrapping past the last.
TEST_F(ShelfLayouterTest, TheSlotCursorRunsOnAcrossItemsAndPassesAndWraps) {
    auto one = MakeLayout("One", {{0, 0.6f}});
    one->Candidates = {Weak(one)};
    auto alignment = MakeAlignment({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, MakeCandidates({one}));
    constexpr int32_t seed = 3;
    auto items = Items(std::vector<InventoryWidth>(6, InventoryWidth::W60));

    ShelfLayouter layouter(*alignment, seed);
    const std::vector<int32_t> order = layouter.RandomIndexList();
    ASSERT_EQ(order, (std::vector<int32_t>{1, 3, 0, 2}));
    layouter.Layout(items);

    const auto placed = Shuffled(items, seed);  // equal widths keep the shuffled order
    struct Expected {
        int orderEntry, row;
    } expected[] = {{0, 0},
                    {1, 0},
                    {2, 0},
                    {3, 0},
                    // The fifth finds every front row full (tries 5-8), a row is added, and try 9 takes order[0].
                    {0, 1},
                    // The sixth goes on with order[1]: its row behind is free.
                    {1, 1}};
    for (size_t k = 0; k < placed.size(); ++k)
        ExpectAt(placed[k], {static_cast<float>(order[static_cast<size_t>(expected[k].orderEntry)]), 0,
                             0.4f * static_cast<float>(expected[k].row)});
    EXPECT_EQ(layouter.RandomIndex(), 10);
    EXPECT_TRUE(log.Entries().empty());
}

// An item wider than every place: each try that meets a row without layout says so, each failed pass adds a row
// everywhere, and at the end the item stays where it was made. The next item still finds its place.
TEST_F(ShelfLayouterTest, AnItemThatFitsNowhereIsReportedAndLeftWhereItWasMade) {
    auto small = MakeLayout("Small", {{-0.2f, 0.4f}, {0.2f, 0.4f}});
    small->Candidates = {Weak(small)};
    auto alignment = MakeAlignment({{0, 0, 0}, {1, 0, 0}}, MakeCandidates({small}));
    auto items = Items({InventoryWidth::W20, InventoryWidth::W60});
    constexpr int32_t seed = 2;

    ShelfLayouter layouter(*alignment, seed);
    ASSERT_EQ(layouter.RandomIndexList(), (std::vector<int32_t>{1, 0}));
    layouter.Layout(items);

    using L = LogLevel;
    const std::vector<std::pair<L, std::string>> expected = {
        // First pass: one row per slot, neither gets a layout.
        {L::Error, "Cannot find layout. 2_W60"},
        {L::Warning, "FixedLayout is null"},
        {L::Error, "Cannot find layout. 2_W60"},
        {L::Warning, "FixedLayout is null"},
        // Second pass: two rows per slot, the front one still without layout.
        {L::Error, "Cannot find layout. 2_W60"},
        {L::Warning, "FixedLayout is null"},
        {L::Warning, "FixedLayout is null"},
        {L::Error, "Cannot find layout. 2_W60"},
        {L::Warning, "FixedLayout is null"},
        {L::Warning, "FixedLayout is null"},
        {L::Warning, "Cannot layout inventory. 2_W60"},
    };
    std::vector<std::pair<L, std::string>> lines;
    for (const LogEntry& e : log.Entries()) lines.emplace_back(e.Level, e.Text);
    EXPECT_EQ(lines, expected);
    ExpectAt(items[1], Unplaced);
    EXPECT_EQ(layouter.RowCount(0), 3);
    EXPECT_EQ(layouter.RowCount(1), 3);
    // The narrow one goes on with the cursor at 4 (order[0] = slot 1), whose front row now takes its layout.
    ExpectAt(items[0], {0.8f, 0, 0});
    EXPECT_EQ(layouter.RandomIndex(), 5);
}

// A front row takes the first candidate with a place as wide as the first item that tries it; narrower items
// then take the first free place that is wide enough, in element order.
TEST_F(ShelfLayouterTest, AFrontRowsLayoutIsChosenByTheFirstItemThatTriesIt) {
    auto narrow = MakeLayout("Narrow", {{0, 0.2f}, {1, 0.2f}});
    auto wide = MakeLayout("Wide", {{0, 0.2f}, {1, 0.6f}, {2, 0.3f}});
    auto alignment = MakeAlignment({{0, 0, 0}}, MakeCandidates({narrow, wide}));
    auto items = Items({InventoryWidth::W20, InventoryWidth::W30, InventoryWidth::W60});

    ShelfLayouter(*alignment, 1).Layout(items);
    ExpectAt(items[2], {1, 0, 0});  // 0.6 first: "Narrow" has no place for it, "Wide" does
    ExpectAt(items[1], {2, 0, 0});  // 0.3: the 0.2 place is too narrow
    ExpectAt(items[0], {0, 0, 0});
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ShelfLayouterTest, OneAlignmentItemListAndSeedAlwaysGiveOneShelf) {
    auto pair = MakeLayout("Pair", {{-0.15f, 0.3f}, {0.15f, 0.3f}});
    auto wideOne = MakeLayout("WideOne", {{0, 0.6f}});
    pair->Candidates = {Weak(pair), Weak(wideOne)};
    wideOne->Candidates = {Weak(pair), Weak(wideOne)};
    const std::vector<Vector3> anchors = {{-0.7f, 0, 0}, {0, 0, 0}, {0.7f, 0, 0}};
    using W = InventoryWidth;
    const std::vector<InventoryWidth> widths = {W::W20, W::W30, W::W60, W::W20, W::W30, W::W20,
                                                W::W60, W::W30, W::W20, W::W30, W::W20, W::W30};

    auto positions = [&](int32_t seed) {
        Runtime::Reset();
        auto alignment = MakeAlignment(anchors, MakeCandidates({pair, wideOne}));
        auto items = Items(widths);
        ShelfLayouter(*alignment, seed).Layout(items);
        std::vector<Vector3> out;
        for (auto& item : items) out.push_back(At(item));
        return out;
    };
    const auto first = positions(11);
    EXPECT_EQ(positions(11), first);
    EXPECT_NE(positions(12), first);
    for (Vector3 p : first) EXPECT_NE(p, Unplaced);
}

// The first level stands its first nine items in the front rows of slots 0, 1 and 2, whatever the seed.
TEST_F(ShelfLayouterTest, TheTutorialLayoutFillsTheFirstThreeSlotsInOrder) {
    auto row = MakeLayout("Row", {{-0.3f, 0.3f}, {0, 0.3f}, {0.3f, 0.3f}});
    row->Candidates = {Weak(row)};
    for (int32_t seed : {1, 2, 77}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Runtime::Reset();
        auto alignment = MakeAlignment({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, MakeCandidates({row}));
        auto items = Items(std::vector<InventoryWidth>(10, InventoryWidth::W30));
        ShelfLayouter(*alignment, seed).LayoutForTutorial(items);
        for (int i = 0; i < 9; ++i)
            ExpectAt(items[static_cast<size_t>(i)],
                     {static_cast<float>(i / 3 - 1) + 0.3f * static_cast<float>(i % 3 - 1), 0, 0});
        ExpectAt(items[9], Unplaced);
    }
}

TEST_F(ShelfLayouterTest, TheTutorialLayoutNeedsThreeGridsAndNineItems) {
    auto row = MakeLayout("Row", {{-0.3f, 0.3f}, {0, 0.3f}, {0.3f, 0.3f}});
    {
        auto twoGrids = MakeAlignment({{0, 0, 0}, {1, 0, 0}}, MakeCandidates({row}));
        EXPECT_THROW(
            ShelfLayouter(*twoGrids, 1).LayoutForTutorial(Items(std::vector<InventoryWidth>(9, InventoryWidth::W30))),
            std::out_of_range);
    }
    auto threeGrids = MakeAlignment({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, MakeCandidates({row}));
    EXPECT_THROW(
        ShelfLayouter(*threeGrids, 1).LayoutForTutorial(Items(std::vector<InventoryWidth>(8, InventoryWidth::W30))),
        std::out_of_range);
}
