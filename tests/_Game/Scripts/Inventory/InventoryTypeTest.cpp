/*
 * Pins an item kind to its name: equality and hashing follow the exact text, printing gives the
 * bare name through ToString, fmt and streams, and a copy finds the same map entry. The map test
 * relies on the agreement of equality and hash checked in the first test.
 */
#include "_Game/Scripts/Inventory/InventoryType.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>
#include <unordered_map>

namespace {

using Game::InventoryType;

TEST(InventoryType, KindsAreEqualWhenTheirNamesMatchExactly) {
    struct Case {
        const char* A;
        const char* B;
        bool Equal;
    };
    // Case, a trailing space and a different byte spelling each make another kind, so names are
    // compared without trimming or normalising.
    const Case cases[] = {
        {"Cola", "Cola", true}, {"Cola", "cola", false}, {"Cola", "Cola ", false},
        {"None", "None", true}, {"", "", true},          {"\xC3\xA9", "e\xCC\x81", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.A) + " / " + c.B);
        const InventoryType a(c.A), b(c.B);
        EXPECT_EQ(a == b, c.Equal);
        EXPECT_EQ(a != b, !c.Equal);
        if (c.Equal) {
            // Unequal names may still share a hash, so only equal pairs are compared.
            EXPECT_EQ(std::hash<InventoryType>{}(a), std::hash<InventoryType>{}(b));
        }
    }
}

TEST(InventoryType, NoneIsTheKindNamedNone) {
    EXPECT_EQ(InventoryType::None().Name(), "None");
    EXPECT_EQ(InventoryType::None(), InventoryType("None"));
    EXPECT_EQ(&InventoryType::None(), &InventoryType::None());
}

TEST(InventoryType, PrintsAsItsBareName) {
    const InventoryType cola("Cola");
    EXPECT_EQ(cola.ToString(), "Cola");
    EXPECT_EQ(fmt::format(fmt::runtime("Assets/_Game/Inventory/Prefabs/{0}.prefab"), cola),
              "Assets/_Game/Inventory/Prefabs/Cola.prefab");
    std::ostringstream out;
    out << cola;
    EXPECT_EQ(out.str(), "Cola");
}

TEST(InventoryType, ACopyIsAnEqualKindThatKeysTheSameEntry) {
    const InventoryType cola("Cola");
    const InventoryType copy = cola.Copy();
    EXPECT_EQ(copy, cola);
    std::unordered_map<InventoryType, int> counts{{cola, 1}, {InventoryType("Jam"), 2}};
    // The copy must land on Cola's entry: 1 + 10 gives 11.
    counts[copy] += 10;
    EXPECT_EQ(counts.at(InventoryType("Cola")), 11);
    EXPECT_EQ(counts.count(InventoryType("cola")), 0u);
}

}  // namespace
