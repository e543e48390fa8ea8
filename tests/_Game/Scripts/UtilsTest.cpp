/*
 * Pins down a seeded random generator and a seeded shuffle by their exact results, so that a given
 * seed keeps giving the same numbers and the same order. Fixed tables hold the expected values,
 * and further tests cover value ranges, special seeds, the container kinds the shuffle takes and
 * elements that can only be moved.
 */
#include "_Game/Scripts/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "_Game/Scripts/SubtractiveRandom.h"

namespace {

using Game::SubtractiveRandom;
using Game::Utils;

std::vector<int> ZeroToNine() {
    std::vector<int> v(10);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

struct DrawCase {
    int32_t Seed;
    std::array<int32_t, 3> Draws;
};

TEST(SubtractiveRandomTest, FirstRawDrawsMatchTheFixedSequence) {
    const DrawCase cases[] = {
        {0, {1559595546, 1755192844, 1649316166}},
        {1, {534011718, 237820880, 1002897798}},
        {2147483647, {1559595546, 1755192844, 1649316172}},  // the seeding wraps for this seed
    };
    for (const auto& c : cases) {
        SubtractiveRandom random(c.Seed);
        // The order of the draws matters. Seeds 0 and 2147483647 agree on the first two and differ
        // only in the third, 1649316166 against 1649316172.
        for (int32_t expected : c.Draws) EXPECT_EQ(random.NextRaw(), expected) << "seed " << c.Seed;
    }
}

// The smallest int32 has no positive counterpart, so plain negation would overflow. It has to act
// like the largest one instead.
TEST(SubtractiveRandomTest, OnlyTheSeedsMagnitudeCounts) {
    const std::pair<int32_t, int32_t> pairs[] = {
        {42, -42},
        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
        {161803398, -161803398},
    };
    for (const auto& [a, b] : pairs) {
        SubtractiveRandom ra(a), rb(b);
        for (int i = 0; i < 200; ++i) ASSERT_EQ(ra.NextRaw(), rb.NextRaw()) << a << " vs " << b << " draw " << i;
    }
}

// The upper bound is exclusive. For i = 20 the call is Next(6, 14), which may give 6 to 13.
// Whenever i is a multiple of 13 the range holds a single value, and that value must come back.
TEST(SubtractiveRandomTest, BoundedDrawsStayInRange) {
    SubtractiveRandom random(987654321);
    for (int i = 0; i < 2000; ++i) {
        const int32_t lo = i % 7;
        const int32_t v = random.Next(lo, lo + 1 + i % 13);
        ASSERT_GE(v, lo);
        ASSERT_LT(v, lo + 1 + i % 13);
        const double s = random.Sample();
        ASSERT_GE(s, 0.0);
        ASSERT_LT(s, 1.0);
    }
}

struct ShuffleCase {
    int32_t Seed;
    std::vector<int> Order;
};

// Seeds 42 and -42 share one order, because the sign of the seed does not count.
TEST(UtilsTest, ShufflesZeroToNineIntoTheFixedOrders) {
    const ShuffleCase cases[] = {
        {0, {7, 8, 1, 6, 5, 0, 9, 2, 3, 4}},
        {1, {2, 1, 5, 8, 7, 4, 0, 9, 3, 6}},
        {42, {6, 2, 3, 0, 5, 1, 8, 4, 7, 9}},
        {-42, {6, 2, 3, 0, 5, 1, 8, 4, 7, 9}},
    };
    for (const auto& c : cases) {
        auto list = ZeroToNine();
        Utils::Shuffle(list, c.Seed);
        EXPECT_EQ(list, c.Order) << "seed " << c.Seed;
    }
}

TEST(UtilsTest, ArrayFormsGiveTheListOrder) {
    std::array<int, 10> stdArray{};
    int builtIn[10];
    std::iota(stdArray.begin(), stdArray.end(), 0);
    std::iota(std::begin(builtIn), std::end(builtIn), 0);
    Utils::Shuffle(stdArray, 0);
    Utils::Shuffle(builtIn, 0);
    // The same order as for seed 0 in the table above.
    const std::vector<int> expected = {7, 8, 1, 6, 5, 0, 9, 2, 3, 4};
    EXPECT_EQ(std::vector<int>(stdArray.begin(), stdArray.end()), expected);
    EXPECT_EQ(std::vector<int>(std::begin(builtIn), std::end(builtIn)), expected);
}

// With fewer than two elements there is nothing to swap, and the empty list must not lead to an
// index below zero.
TEST(UtilsTest, EmptyAndSingleListsStayAsTheyAre) {
    std::vector<int> empty;
    Utils::Shuffle(empty, 5);
    EXPECT_TRUE(empty.empty());
    std::vector<std::string> one = {"cup"};
    Utils::Shuffle(one, 5);
    EXPECT_EQ(one, std::vector<std::string>{"cup"});
}

TEST(UtilsTest, SameSeedRepeatsAndReshufflingKeepsPermuting) {
    auto a = ZeroToNine(), b = ZeroToNine();
    Utils::Shuffle(a, 1234);
    Utils::Shuffle(b, 1234);
    EXPECT_EQ(a, b);
    auto again = a;
    // The same seed moves the positions in the same way again, which changes the list once more.
    // The sorted copy then shows that no element was lost or doubled.
    Utils::Shuffle(again, 1234);
    EXPECT_NE(again, a);
    auto sorted = again;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, ZeroToNine());
}

// The shuffle has to compile without copying an element. Each value starts at the index equal to
// it, so the result reads as the order for seed 42.
TEST(UtilsTest, MovesElementsThatCannotBeCopied) {
    std::vector<std::unique_ptr<int>> items;
    for (int i = 0; i < 10; ++i) items.push_back(std::make_unique<int>(i));
    Utils::Shuffle(items, 42);
    std::vector<int> values;
    for (const auto& p : items) values.push_back(*p);
    EXPECT_EQ(values, (std::vector<int>{6, 2, 3, 0, 5, 1, 8, 4, 7, 9}));
}

}  // namespace
