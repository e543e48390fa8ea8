// The probe an item on the shelf sends ahead of itself, run against colliders shaped like the board's items:
// three rows 0.4 apart (the front row at the smallest z), every item turned half a turn to face the front,
// and items of other widths standing in the places to either side.

#include <array>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Layers.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

constexpr float RowSpacing = 0.4f;

// An item as its template builds it: the root on the shelf, the collider on a child part that covers the probe's
// height band, a little narrower than the item and less than a row deep.
Ref<SceneObject> MakeItem(const std::string& name, Vector3 position, float width) {
    auto root = SceneObject::Create(name);
    root->SetPosition(position);
    root->SetEulerAngles({0, 180, 0});
    auto part = SceneObject::Create("Model", root.Get());
    part->SetLayer(Layers::NameToLayer("Inventory"));
    part->SetLocalPosition({0, 0.1f, 0});
    auto collider = part->AddComponent<Collider>();
    collider->SetSize({width - 0.02f, 0.2f, 0.3f});
    return root;
}

// The names of the items whose colliders the probe of `item` (of width `width`) finds.
std::set<std::string> Probe(const SceneObject& item, float width) {
    Vector3 centre = item.Position() + 0.2f * item.Forward() + 0.1f * item.Up();
    std::array<Ref<Collider>, 10> buffer;
    int n = PhysicsWorld::CollidersInBox(centre, {width / 2, 0.05f, 0.2f}, buffer, Layers::Mask("Inventory"));
    std::set<std::string> names;
    for (int i = 0; i < n; ++i) names.insert(buffer[i]->Object().Parent()->Name());
    return names;
}

}  // namespace

class BoardProbe : public EngineTest, public ::testing::WithParamInterface<float> {};

TEST_P(BoardProbe, SeesOnlyTheItemInTheRowInFront) {
    const float width = GetParam();
    std::vector<Ref<SceneObject>> lane;
    for (int row = 0; row < 3; ++row) {
        float z = float(row) * RowSpacing;
        lane.push_back(MakeItem("row" + std::to_string(row), {0, 0, z}, width));
        // Neighbours packed against the lane on both sides, of the widest and the narrowest kind.
        MakeItem("left" + std::to_string(row), {-(width + 0.6f) / 2, 0, z}, 0.6f);
        MakeItem("right" + std::to_string(row), {(width + 0.2f) / 2, 0, z}, 0.2f);
    }
    PhysicsWorld::Step(Time::FixedStep);

    // The probe of a half-turned item reaches from its origin 0.4 towards the front, 0.05 to 0.15 above it.
    const SceneObject& back = *lane[2];
    EXPECT_TRUE(Math::Approximately(back.Position() + 0.2f * back.Forward() + 0.1f * back.Up(),
                                    back.Position() + Vector3{0, 0.1f, -0.2f}));

    // Each probe also meets the item's own collider, which the item itself passes over.
    EXPECT_EQ(Probe(*lane[0], width), (std::set<std::string>{"row0"}));
    EXPECT_EQ(Probe(*lane[1], width), (std::set<std::string>{"row1", "row0"}));
    EXPECT_EQ(Probe(*lane[2], width), (std::set<std::string>{"row2", "row1"}));

    // When the front item is packed away, the middle one finds nothing before it.
    lane[0]->SetActive(false);
    PhysicsWorld::Step(Time::FixedStep);
    EXPECT_EQ(Probe(*lane[1], width), (std::set<std::string>{"row1"}));
}

INSTANTIATE_TEST_SUITE_P(ItemWidths, BoardProbe, ::testing::Values(0.2f, 0.3f, 0.4f, 0.6f),
                         [](const auto& info) { return "W" + std::to_string(int(info.param * 100 + 0.5f)); });

// A sliding item is probed where it stood at the last step, not where its tween has put it since.
TEST_F(EngineTest, ProbeSeesTheSlidingItemWhereTheLastStepFoundIt) {
    auto front = MakeItem("front", {0, 0, 0}, 0.4f);
    auto behind = MakeItem("behind", {0, 0, RowSpacing}, 0.4f);
    PhysicsWorld::Step(Time::FixedStep);
    front->SetPosition({0, 0, -1});  // flown away, not yet stepped
    EXPECT_EQ(Probe(*behind, 0.4f), (std::set<std::string>{"behind", "front"}));
    PhysicsWorld::Step(Time::FixedStep);
    EXPECT_EQ(Probe(*behind, 0.4f), (std::set<std::string>{"behind"}));
}
